// Order numbering on both engines (PostgreSQL on the server KV_TEST_PG names, as tools/pgtemp.sh
// starts it): one number with nobody else asking, against the raw engine locking the settings row,
// reading, updating and committing through its C API; and 8 station processes taking numbers
// together for a fixed time, against 8 raw processes updating the same row, in numbers a second,
// with the duplicates and gaps found among the stations' numbers.
#include "benchcase.h"
#include "benchdatamodule.h"
#include "rawpostgres.h"
#include "rawsqlite.h"
#include "stationprocesses.h"

#include "base/clock.h"
#include "base/czechformat.h"
#include "data/ordernumber.h"
#include "data/schemaddl.h"
#include "data/store/backend.h"
#include "data/store/sqlitebackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <memory>

namespace kv::bench {
namespace {

constexpr int kNumberingStations = 8;
constexpr int kStormMs = 3000;
// One number is too short to time alone, so this many are taken in a run and the time is divided
// by it.
constexpr int kSingleNumbers = 200;

// A station's side of numbering without a window: no pointer, messages to stderr, real pauses.
class QuietUi : public data::OrderNumberUi {
public:
    void setBusy(bool) override {}
    void showError(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    // Really sleeps, so any pause the numbering asks for counts in the measured time.
    void pause(int milliseconds) override { QThread::msleep(milliseconds); }
};

// Both raw engines work out the number with the program's own rule, so the comparison is about
// locking, reading and writing. The result is cut to 17 characters, and no value becomes an empty
// string.
QString nextNumber(const QByteArray& stored, const QString& initials) {
    return data::nextOrderNumber(QString::fromUtf8(stored), shortDate(clock::today()), initials)
        .value_or(QString())
        .left(17);
}

// One number taken by the raw engine: the settings row locked, read, updated and committed.
class RawNumbers {
public:
    virtual ~RawNumbers() = default;
    // True only when the new number was committed.
    virtual bool next(const QString& initials) = 0;
};

class RawSqliteNumbers : public RawNumbers {
public:
    explicit RawSqliteNumbers(const QString& path)
        : raw_(path) {
        // The waiting and the durability of the store's own connections.
        RawSqlite::run(raw_.prepare("PRAGMA busy_timeout = 10000"));
        // With FULL, SQLite syncs to disk at its critical moments; a weaker setting would make the
        // baseline's commits cheaper than the ones it is compared with.
        RawSqlite::run(raw_.prepare("PRAGMA synchronous = FULL"));
        id_ = RawSqlite::texts(raw_.prepare("SELECT \"_id\" FROM \"System\" LIMIT 1"), 1)
                  .value(0)
                  .value(0)
                  .toLongLong();
        // IMMEDIATE takes the write lock before the row is read. With a plain BEGIN two processes
        // could read the same stored number, and one would then fail when it came to write.
        begin_ = raw_.prepare("BEGIN IMMEDIATE");
        select_ = raw_.prepare("SELECT \"PosledniObj\" FROM \"System\" WHERE \"_id\" = ?");
        update_ = raw_.prepare("UPDATE \"System\" SET \"PosledniObj\" = ? WHERE \"_id\" = ?");
        commit_ = raw_.prepare("COMMIT");
    }
    bool next(const QString& initials) override {
        // When the lock is not obtained no transaction is open, so there is nothing to end.
        if (step(begin_) != SQLITE_DONE)
            return false;
        sqlite3_bind_int64(select_, 1, id_);
        const QByteArray stored = RawSqlite::texts(select_, 1).value(0).value(0).toUtf8();
        const QByteArray number = nextNumber(stored, initials).toUtf8();
        // Bindings outlive sqlite3_reset, while number is gone when this method returns, so SQLite
        // is told to make its own copy.
        sqlite3_bind_text(update_, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update_, 2, id_);
        // The outcome is kept while COMMIT runs regardless, so that a failed update does not leave
        // the transaction open with the write lock held.
        const bool updated = step(update_) == SQLITE_DONE;
        return step(commit_) == SQLITE_DONE && updated;
    }

private:
    static int step(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        // Resetting at once makes the statement ready for the next number and ends its hold on the
        // database; the result code is saved first.
        sqlite3_reset(s);
        return rc;
    }
    RawSqlite raw_;
    qint64 id_ = 0;
    sqlite3_stmt* begin_;
    sqlite3_stmt* select_;
    sqlite3_stmt* update_;
    sqlite3_stmt* commit_;
};

class RawPgNumbers : public RawNumbers {
public:
    explicit RawPgNumbers(const QByteArray& conninfo)
        : raw_(conninfo) {
        raw_.prepare("id", "SELECT \"_id\" FROM \"System\" LIMIT 1", 0);
        id_ = raw_.execPrepared("id", {});
        // FOR UPDATE locks the row until COMMIT. A second process waits here and then reads the
        // number the first one stored, so the two do not continue from the same value.
        raw_.prepare("select", "SELECT \"PosledniObj\" FROM \"System\" WHERE \"_id\" = $1 FOR UPDATE", 1);
        raw_.prepare("update", "UPDATE \"System\" SET \"PosledniObj\" = $1 WHERE \"_id\" = $2", 2);
    }
    bool next(const QString& initials) override {
        bool failed = !raw_.exec("BEGIN");
        const QByteArray stored = raw_.execPrepared("select", {id_}, &failed);
        raw_.execPrepared("update", {nextNumber(stored, initials).toUtf8(), id_}, &failed);
        // COMMIT is sent even after a failed statement. PostgreSQL then rolls the aborted
        // transaction back and still answers without an error, which is why the flag is tested as
        // well.
        return raw_.exec("COMMIT") && !failed;
    }

private:
    RawPostgres raw_;
    QByteArray id_;
};

// Any engine name other than "sqlite" is taken as PostgreSQL, and target is then a connection
// string instead of a file path.
std::unique_ptr<RawNumbers> rawNumbers(const QString& engine, const QString& target) {
    if (engine == QLatin1String("sqlite"))
        return std::make_unique<RawSqliteNumbers>(target);
    return std::make_unique<RawPgNumbers>(target.toUtf8());
}

// "--child numbering-station FOLDER MS GO INITIALS": numbers through the data module for MS
// milliseconds from the moment GO exists, each printed.
const ChildRegistrar stationChild("numbering-station", [](const QStringList& args) {
    // Connecting comes before readyThenWait, so that the time it takes stays out of the measured
    // period.
    std::unique_ptr<data::TDM> dm = connectDataModule(args.value(0));
    const int ms = args.value(1).toInt();
    QuietUi ui;
    readyThenWait(args.value(2));
    QStringList numbers; // printed at the end, so that a full pipe never holds a station up
    QElapsedTimer t;
    t.start();
    // The clock is checked between numbers only: one begun just before the end is still finished
    // and counted.
    while (t.elapsed() < ms) {
        const QString number = dm->NextOrderNumber(args.value(3), ui);
        // A failed attempt keeps its own line, which lets measure count the numbers not issued.
        numbers << (number.isEmpty() ? QStringLiteral("(none)") : number);
    }
    std::printf("%s\n", qPrintable(numbers.join(QLatin1Char('\n'))));
    return 0;
});

// "--child numbering-raw ENGINE TARGET MS GO INITIALS": raw numbers for MS milliseconds; prints
// how many were committed.
const ChildRegistrar rawChild("numbering-raw", [](const QStringList& args) {
    std::unique_ptr<RawNumbers> raw = rawNumbers(args.value(0), args.value(1));
    const int ms = args.value(2).toInt();
    readyThenWait(args.value(3));
    int count = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        count += raw->next(args.value(4)) ? 1 : 0;
    std::printf("%d\n", count);
    return 0;
});

// rawTarget and params have to lead to the same database, because both sides update the same
// settings row.
struct NumberingEngine {
    QString name;
    QString folder;    // the program folder with SERVER.INI
    QString rawTarget; // the SQLite file or a libpq connection string
    store::ConnectParams params;
};

// The server of KV_TEST_PG ("host=127.0.0.1 port=5432 user=postgres dbname=postgres").
QHash<QString, QString> pgSettings() {
    QHash<QString, QString> out;
    // Everything after the first equals sign is the value, so "port=5432" gives port and 5432, and
    // a value with an equals sign in it stays whole.
    for (const QString& part : qEnvironmentVariable("KV_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.insert(part.section(QLatin1Char('='), 0, 0), part.section(QLatin1Char('='), 1));
    return out;
}

// The order matters: the database is created first, then SERVER.INI is written for the data module
// to connect by, and the raw side comes last because it reads the settings row's id as it opens.
void measure(const NumberingEngine& e) {
    QDir().mkpath(e.folder);
    store::ConnectParams create = e.params;
    create.createMissing = true;
    // The backend is a temporary, so this connection is gone before the measured ones are opened.
    data::createMissing(*store::openBackend(create));
    BenchServer server;
    server.protocol = int(e.params.protocol);
    server.server = e.params.server;
    server.login = e.params.user;
    server.database = e.params.database;
    writeServerIni(e.folder, server);
    std::unique_ptr<data::TDM> dm = connectDataModule(e.folder);
    std::unique_ptr<RawNumbers> raw = rawNumbers(e.name, e.rawTarget);

    QuietUi ui;
    // The fastest run of 200 numbers is divided by 200, so a run of 50 ms is reported as 0.25 ms a
    // number.
    const double ours = timeMs([&] {
        for (int i = 0; i < kSingleNumbers; ++i)
            dm->NextOrderNumber(QStringLiteral("BEN"), ui);
    });
    const double rawMs = timeMs([&] {
        for (int i = 0; i < kSingleNumbers; ++i)
            raw->next(QStringLiteral("RAW"));
    });
    report(QStringLiteral("numbering one number (%1)").arg(e.name), ours / kSingleNumbers,
           rawMs / kSingleNumbers);
    raw.reset();

    const QString go = e.folder + QLatin1String("go");
    const QStringList numbers =
        runStations(kNumberingStations, QStringLiteral("numbering-station"), {e.folder, QString::number(kStormMs), go}, go);
    // Keeps each sequence number once, however many stations received it. It is the third part
    // between slashes, so "A/B/15" gives 15.
    QSet<int> sequences;
    int issued = 0;
    for (const QString& n : numbers) {
        if (n == QLatin1String("(none)"))
            continue;
        ++issued;
        sequences.insert(n.section(QLatin1Char('/'), 2, 2).toInt());
    }
    // Ten numbers issued with nine different sequences make one duplicate.
    const int duplicates = issued - int(sequences.size());
    int gaps = 0;
    if (!sequences.isEmpty()) {
        // The set has no order, so its ends are searched for. Lowest 5, highest 9 and four
        // different values give 9 - 5 + 1 - 4 = 1 gap. An empty set has no ends to read, hence the
        // test above.
        const auto [low, high] = std::minmax_element(sequences.begin(), sequences.end());
        gaps = *high - *low + 1 - int(sequences.size());
    }
    // Starts after the stations' run has returned its numbers, so the two sides do not compete for
    // the row. Each raw process prints one count, and the counts are added up.
    const QStringList counts = runStations(kNumberingStations, QStringLiteral("numbering-raw"),
                                           {e.name, e.rawTarget, QString::number(kStormMs), go}, go);
    int rawIssued = 0;
    for (const QString& c : counts)
        rawIssued += c.toInt();
    // The nominal period is used for both sides: 2400 numbers in 3000 ms are 800 a second.
    const double seconds = kStormMs / 1000.0;
    report(QStringLiteral("numbering %1 stations together (%2), numbers a second").arg(kNumberingStations).arg(e.name),
           issued / seconds, rawIssued / seconds, "/s");
    std::printf("numbering %d stations together (%s): %d numbers, %d not issued, %d duplicates, %d gaps\n",
                kNumberingStations, qPrintable(e.name), issued, int(numbers.size()) - issued, duplicates, gaps);
    std::fflush(stdout);
}

} // namespace

KV_BENCH_CASE("numbering") {
    NumberingEngine sqlite;
    sqlite.name = QStringLiteral("sqlite");
    // The closing slash is needed, because measure appends the name of the go file directly to the
    // folder.
    sqlite.folder = options.workDir + QLatin1String("/numbering-sqlite/");
    sqlite.params.folder = sqlite.folder;
    sqlite.params.database = QStringLiteral("Kalmorvaty");
    sqlite.rawTarget = store::SqliteBackend::databasePath(sqlite.folder, sqlite.params.database);
    measure(sqlite);

    // Without a server the SQLite results still stand, and the case ends here.
    if (qEnvironmentVariableIsEmpty("KV_TEST_PG")) {
        std::printf(
            "numbering (postgres): skipped, KV_TEST_PG is not set (start a server with tools/pgtemp.sh)\n");
        return;
    }
    const QHash<QString, QString> pg = pgSettings();
    NumberingEngine postgres;
    postgres.name = QStringLiteral("postgres");
    postgres.folder = options.workDir + QLatin1String("/numbering-postgres/");
    postgres.params.protocol = store::ConnectParams::Protocol::TcpIp;
    postgres.params.server = pg.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")) +
                             QLatin1Char(':') + pg.value(QStringLiteral("port"), QStringLiteral("5432"));
    postgres.params.user = pg.value(QStringLiteral("user"), QStringLiteral("postgres"));
    // The process id keeps benches running at the same time on one server from sharing a database.
    postgres.params.database = QStringLiteral("kvbench_numbering_%1").arg(QCoreApplication::applicationPid());
    // Uses the same defaults as the store's parameters above, so that both sides reach one server
    // and database.
    postgres.rawTarget = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                             .arg(pg.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")),
                                  pg.value(QStringLiteral("port"), QStringLiteral("5432")),
                                  postgres.params.user, postgres.params.database);
    measure(postgres);
    // PostgreSQL refuses to drop the database a session is connected to, so this goes through
    // another one. FORCE ends sessions still open on the dropped database, which would otherwise
    // make the statement fail.
    store::ConnectParams admin = postgres.params;
    admin.database = QStringLiteral("postgres");
    store::openBackend(admin)->execute(
        QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(postgres.params.database), {});
}

} // namespace kv::bench
