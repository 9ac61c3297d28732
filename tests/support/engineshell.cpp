// Running sqlite3 or psql on a test database.
#include "engineshell.h"

#include <QProcess>

namespace kv::test {
namespace {

// libpq keywords of KV_TEST_PG ("host=127.0.0.1 port=5432 user=postgres dbname=postgres").
QString pgSetting(const QString& key) {
    // Splitting at each blank means no value may itself hold one. The "=" is part of the match, so
    // "host" does not take "hostaddr=..."; "port=5432" gives "5432".
    for (const QString& part : QString::fromLocal8Bit(qgetenv("KV_TEST_PG")).split(QLatin1Char(' ')))
        if (part.startsWith(key + QLatin1Char('=')))
            return part.mid(key.size() + 1);
    // A key that is absent, or the variable unset, gives an empty text, which still goes to psql
    // as an argument of its own.
    return {};
}

} // namespace

QStringList shellLines(const TestDatabase& db, const QString& sql) {
    QProcess shell;
    if (db.engine() == Engine::Sqlite) {
        // The arguments reach the program as a list with no command shell between, so `sql` needs
        // no quoting.
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-batch"), QStringLiteral("-noheader"), QStringLiteral("-separator"),
                     QStringLiteral("|"), db.folder() + db.params().database + QLatin1String(".sqlite"),
                     sql});
    } else {
        // -X keeps a user's psqlrc out of the output; -A, -t and -F give bare "|" rows like those
        // of sqlite3.
        shell.start(QStringLiteral("psql"),
                    {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-F"),
                     QStringLiteral("|"), QStringLiteral("-h"), pgSetting(QStringLiteral("host")),
                     QStringLiteral("-p"), pgSetting(QStringLiteral("port")), QStringLiteral("-U"),
                     pgSetting(QStringLiteral("user")), QStringLiteral("-d"), db.params().database,
                     QStringLiteral("-c"), sql});
    }
    // A shell that never started also ends here, its error text empty.
    if (!shell.waitForFinished(20000) || shell.exitCode() != 0)
        return {QStringLiteral("shell failed: ") + QString::fromUtf8(shell.readAllStandardError())};
    // A row whose only column is empty leaves no line.
    return QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A statement that prints nothing gives no lines and counts as run, so emptiness is tested before
// lines[0] is read.
bool shellRan(const TestDatabase& db, const QString& sql) {
    const QStringList lines = shellLines(db, sql);
    return lines.isEmpty() || !lines[0].startsWith(QLatin1String("shell failed"));
}

} // namespace kv::test
