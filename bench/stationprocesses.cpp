// Starting station processes together and gathering what they print.
#include "stationprocesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <memory>
#include <vector>

namespace kv::bench {

void readyThenWait(const QString& go) {
    std::printf("ready\n");
    // Output to a pipe is buffered in full, so without the flush the parent would not see the line
    // while this process sleeps below.
    std::fflush(stdout);
    while (!QFile::exists(go))
        QThread::msleep(1);
}

QStringList runStations(int count, const QString& child, const QStringList& args, const QString& go,
                        int timeoutMs) {
    // A file left by an earlier run would release each station as soon as it was ready, before the
    // others.
    QFile::remove(go);
    // A runtime folder of their own keeps the toolkit from warning in every station.
    const QString runtime = QFileInfo(go).absolutePath() + QLatin1String("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Destroying a QProcess kills its process, so a station that overran its time does not outlive
    // this call.
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // Errors go straight to the parent's own stderr, which keeps them out of the returned
        // lines.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--child"), child} + args + QStringList{QStringLiteral("B%1").arg(i)});
        stations.push_back(std::move(p));
    }
    for (auto& p : stations) {
        if (!p->waitForReadyRead(60000) || p->readLine().trimmed() != "ready")
            std::printf("%s: a station did not start\n", qPrintable(child));
    }
    // The file stays empty, as its existence alone is the signal.
    QFile(go).open(QIODevice::WriteOnly);
    QStringList lines;
    for (auto& p : stations) {
        if (!p->waitForFinished(timeoutMs))
            std::printf("%s: a station did not finish in time\n", qPrintable(child));
        // The "ready" line was read above, so what remains is the station's results, grouped by
        // station from B0 on.
        lines << QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QFile::remove(go);
    return lines;
}

} // namespace kv::bench
