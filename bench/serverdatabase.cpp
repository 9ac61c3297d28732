// The benchmark's PostgreSQL databases: named from KV_TEST_PG's host, port and user.
#include "serverdatabase.h"

#include <QCoreApplication>
#include <cstdio>

namespace kv::bench {

ServerDatabase::ServerDatabase(const QString& name) {
    const QString conninfo = qEnvironmentVariable("KV_TEST_PG");
    for (const QString& part : conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The value runs from the first '=' to the end, so it may itself contain '='.
        const QString key = part.section(QLatin1Char('='), 0, 0), value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            host_ = value;
        else if (key == QLatin1String("port"))
            port_ = value;
        else if (key == QLatin1String("user"))
            params.user = value;
    }
    if (host_.isEmpty())
        host_ = QStringLiteral("127.0.0.1");
    if (port_.isEmpty())
        port_ = QStringLiteral("5432");
    params.protocol = store::ConnectParams::Protocol::TcpIp;
    params.server = host_ + QLatin1Char(':') + port_;
    // The process id keeps simultaneous runs apart: name "load" in process 4242 gives
    // kvbench_load_4242.
    params.database = QStringLiteral("kvbench_%1_%2").arg(name).arg(QCoreApplication::applicationPid());
    params.createMissing = true;
}

ServerDatabase::~ServerDatabase() {
    // PostgreSQL can't drop the database a session is connected to, so the drop goes through a
    // copy pointing at "postgres".
    store::ConnectParams p = params;
    p.database = QStringLiteral("postgres");
    p.createMissing = false;
    // An exception leaving a destructor would terminate the program.
    try {
        // IF EXISTS covers a database that was never created; FORCE ends sessions still connected,
        // which would otherwise block the drop.
        store::openBackend(p)->execute(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(store::Backend::quote(params.database)));
    } catch (...) {
        // A database left on a throwaway server goes with the server.
    }
}

bool ServerDatabase::available(const char* group) {
    // A variable set to an empty string counts as unset.
    if (!qEnvironmentVariableIsEmpty("KV_TEST_PG"))
        return true;
    std::printf("%s (PostgreSQL): skipped, KV_TEST_PG is not set (source tools/pgtemp.sh and run pgtemp_start)\n",
                group);
    std::fflush(stdout);
    return false;
}

QByteArray ServerDatabase::conninfo() const {
    // The multi-argument arg() substitutes in one pass, so a '%1' inside a value stays untouched.
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(host_, port_, params.user, params.database).toUtf8();
}

BenchServer ServerDatabase::server() const {
    BenchServer s;
    s.protocol = 1;
    s.server = params.server;
    s.login = params.user;
    s.database = params.database;
    return s;
}

} // namespace kv::bench
