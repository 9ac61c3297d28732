// Order numbers: the derivation's cases, issuing on both engines (stored under the lock, cut to the
// stored width, an out-of-date copy, a lock waited out or given up, failures that end at once, the
// edit never left behind), and a storm of station processes that never share a number.
#include "ordersdatabase.h"

#include "data/ordernumber.h"

#include "base/clock.h"
#include "base/programfolder.h"
#include "data/store/storeerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <thread>

using namespace kv;

namespace {

// Checks how an order number follows from the last one stored, and how it is issued while other
// stations want one too. The derivation is tested as a plain function over data rows; issuing runs
// against a real database, with RecordingUi noting what the window would be asked to do. Second
// connections play the other stations, holding the lock or reading back what was truly stored. For
// the storm the program starts itself several times with --station, and main sends those processes
// to runStation instead of the tests. Each test begins with an empty last number and the clock
// fixed by init.
const QDateTime kNow(QDate(2026, 12, 9), QTime(10, 30));

// Records what issuing asks of the window.
class RecordingUi : public data::OrderNumberUi {
public:
    // Busy, idle and error texts share one list, so a test can check their order as well as their
    // presence.
    void setBusy(bool on) override { events << (on ? QStringLiteral("busy") : QStringLiteral("idle")); }
    void showError(const QString& text) override { events << text; }
    // Counts the request and returns at once unless `sleep` is set, so tests can assert on pauses
    // without spending the time.
    void pause(int milliseconds) override {
        ++pauses;
        if (sleep)
            QThread::msleep(milliseconds);
    }
    QStringList events;
    int pauses = 0;
    bool sleep = false;
};

// The storm's station: connects through the SERVER.INI of `folder`, says "ready", waits for the
// file "go" there, then takes `count` numbers and prints each.
int runStation(const QString& folder, int count, const QString& initials) {
    // A failed connection ends the process before "ready", which the parent notices while waiting
    // for that line.
    std::unique_ptr<data::TDM> dm = test::connectStation(folder);
    if (!dm)
        return 1;
    std::printf("ready\n");
    // Output to a pipe is buffered; without the flush the parent would not see "ready" while this
    // process waits for "go".
    std::fflush(stdout);
    // The name is appended directly, so `folder` has to end with a separator.
    while (!QFile::exists(folder + QLatin1String("go")))
        QThread::msleep(2);
    RecordingUi ui;
    // Here a pause must really pass, as in the program, or a waiting station would retry in a
    // tight loop.
    ui.sleep = true;
    for (int i = 0; i < count; ++i) {
        const QString number = dm->NextOrderNumber(initials, ui);
        // A failure still prints a line. The parent skips empty lines, so a blank one would hide
        // what went wrong.
        std::printf("%s\n", qPrintable(number.isEmpty() ? QStringLiteral("(none)") : number));
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestOrderNumber : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrdersDatabase> db_;
    // Made per test and not per run, because the storm drops it early.
    std::unique_ptr<clock::FixedClock> clock_;

    store::Table& settings() { return db_->dm().tabSystem; }
    // PosledniObj as another station reads it from the database.
    QString storedNumber() {
        // A fresh connection each time, so the answer comes from the database and not from the
        // copy of the row that settings() holds.
        auto station = db_->otherStation();
        return station->openTable(QStringLiteral("System"))
            ->fieldByName(QStringLiteral("PosledniObj"))
            .asString();
    }
    // Writes through the program's own table, so its copy of the row is up to date afterwards.
    void store(const QString& number) {
        settings().edit();
        settings().fieldByName(QStringLiteral("PosledniObj")).setAsString(number);
        settings().post();
    }

private Q_SLOTS:
    void initTestCase() { db_ = std::make_unique<test::OrdersDatabase>(test::currentEngine()); }
    void init() {
        clock_ = std::make_unique<clock::FixedClock>(kNow);
        // An empty last number makes 00001 the next one, and removes what the previous test left.
        store(QString());
    }
    void cleanup() { clock_.reset(); }
    void cleanupTestCase() { db_.reset(); }

    void derivesTheNextNumber_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("number"); // "error": the sequence is not a number
        QTest::newRow("nothing stored: the first of the year") << ""
                                                               << "9.12.2026"
                                                               << "JNO"
                                                               << "2026/12/00001/JNO";
        QTest::newRow("the next of the year") << "2026/12/00041/AB"
                                              << "9.12.2026"
                                              << "XY"
                                              << "2026/12/00042/XY";
        // The years 2026 and 2027 differ, so the count of 41 is dropped and the sequence restarts
        // at 1.
        QTest::newRow("a new year starts again") << "2026/12/00041/AB"
                                                 << "2.1.2027"
                                                 << "XY"
                                                 << "2027/01/00001/XY";
        QTest::newRow("a new month does not") << "2026/11/00041/AB"
                                              << "1.12.2026"
                                              << "AB"
                                              << "2026/12/00042/AB";
        // The old initials play no part: 100 becomes 101 whatever stands after the third slash.
        QTest::newRow("the reset form of the settings") << "2026/03/00100/---"
                                                        << "9.12.2026"
                                                        << "AB"
                                                        << "2026/12/00101/AB";
        // Five digits are the least width, not a limit; the number grows by one character.
        QTest::newRow("99999 is followed by 100000") << "2026/12/99999/ABC"
                                                     << "9.12.2026"
                                                     << "ABC"
                                                     << "2026/12/100000/ABC";
        // The stored value of 100000 lost its last initial to the field's 17 characters.
        QTest::newRow("a six-digit sequence reads back") << "2026/12/100000/AB"
                                                         << "9.12.2026"
                                                         << "ABC"
                                                         << "2026/12/100001/ABC";
        QTest::newRow("one-letter initials: 15 characters") << ""
                                                            << "9.12.2026"
                                                            << "J"
                                                            << "2026/12/00001/J";
        QTest::newRow("blank initials stay as typed") << "2026/12/00007/AB"
                                                      << "9.12.2026"
                                                      << " J"
                                                      << "2026/12/00008/ J";
        // Blanks around the whole stored value are ignored, unlike the blank inside the initials
        // in the row above.
        QTest::newRow("blanks around the stored value") << "  2026/12/00041/AB "
                                                        << "9.12.2026"
                                                        << "AB"
                                                        << "2026/12/00042/AB";
        QTest::newRow("a one-digit month gets its 0") << "2026/02/00041/AB"
                                                      << "9.3.2026"
                                                      << "AB"
                                                      << "2026/03/00042/AB";
        QTest::newRow("letters in the sequence") << "2026/12/000A1/AB"
                                                 << "9.12.2026"
                                                 << "AB"
                                                 << "error";
        // The sequence has to be closed by a slash; a value ending after 00041 counts as damaged.
        QTest::newRow("no / after the sequence") << "2026/12/00041"
                                                 << "9.12.2026"
                                                 << "AB"
                                                 << "error";
        // The year is compared first: with 2025 stored and 2026 today the sequence is not read, so
        // its letters cause no error.
        QTest::newRow("last year's letters do not matter") << "2025/12/000A1/AB"
                                                           << "9.12.2026"
                                                           << "AB"
                                                           << "2026/12/00001/AB";
    }
    void derivesTheNextNumber() {
        QFETCH(QString, stored);
        QFETCH(QString, today);
        QFETCH(QString, initials);
        QFETCH(QString, number);
        // The function returns an empty optional for an unreadable sequence, shown here as "error"
        // to fit the data column.
        QCOMPARE(data::nextOrderNumber(stored, today, initials).value_or(QStringLiteral("error")), number);
    }

    void issuesTheNumberAndStoresItUnderTheLock() {
        store(QStringLiteral("2026/12/00041/AB"));
        RecordingUi ui;
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("JNO"), ui), QStringLiteral("2026/12/00042/JNO"));
        QCOMPARE(ui.events, (QStringList{"busy", "idle"}));
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00042/JNO"));
        // Browse means the edit was posted and is not left open on the shared table.
        QCOMPARE(settings().state(), store::Table::State::Browse);
    }

    // After 99999 the sequence has six digits, and the settings row keeps the number issued whole.
    void aSixDigitNumberIsStoredWhole() {
        store(QStringLiteral("2026/12/99999/ABC"));
        RecordingUi ui;
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("ABC"), ui), QStringLiteral("2026/12/100000/ABC"));
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/100000/ABC"));
        // The second call starts from what the first one stored. The number has 18 characters, and
        // its sequence must read back as 100000 to give 100001.
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("ABC"), ui), QStringLiteral("2026/12/100001/ABC"));
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/100001/ABC"));
    }

    // The count set back below numbers issued: the numbers stored are passed over, and the database
    // itself refuses a second order under one number.
    void aNumberStoredIsNeverIssuedAgain() {
        db_->clearOrders();
        store::Table& orders = db_->dm().tabKalmorvaty;
        // With 2, 3 and 5 taken and the count at 1, the first issue passes over 2 and 3 and gives
        // 4; the next passes over 5 and gives 6.
        for (const char* n : {"2026/12/00002/JNO", "2026/12/00003/JNO", "2026/12/00005/JNO"}) {
            orders.append();
            orders.fieldByName(QStringLiteral("Cislo")).setAsString(QLatin1String(n));
            orders.post();
        }
        store(QStringLiteral("2026/12/00001/---"));
        RecordingUi ui;
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("JNO"), ui), QStringLiteral("2026/12/00004/JNO"));
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00004/JNO"));
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("JNO"), ui), QStringLiteral("2026/12/00006/JNO"));
        orders.append();
        orders.fieldByName(QStringLiteral("Cislo")).setAsString(QStringLiteral("2026/12/00003/JNO"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, orders.post());
        // The refused record is still pending after the exception and has to be dropped before the
        // table is used again.
        orders.cancel();
        QCOMPARE(orders.countWhere(QStringLiteral("Cislo='2026/12/00003/JNO'")), 1);
        // init resets the count but not the orders, so the test clears its own.
        db_->clearOrders();
    }

    void aSequenceThatIsNotANumberIssuesNothing() {
        store(QStringLiteral("2026/12/000A1/AB"));
        RecordingUi ui;
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("AB"), ui), QString());
        // "idle" comes before the error text: the busy state has ended by the time the message
        // shows.
        QCOMPARE(ui.events, (QStringList{"busy", "idle", data::orderNumberErrorMessage()}));
        QCOMPARE(settings().state(), store::Table::State::Browse);
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/000A1/AB"));
        // The row's lock went with the edit.
        auto station = db_->otherStation();
        // This edit() is itself the check, as it needs the lock that the failed issue had taken.
        station->openTable(QStringLiteral("System"))->edit();
    }

    // Our copy of the row still shows 00005 when another station issues 00006.
    void anOutOfDateCopyNeverIssuesAnIssuedNumber() {
        store(QStringLiteral("2026/12/00005/AB"));
        {
            auto station = db_->otherStation();
            auto theirs = station->openTable(QStringLiteral("System"));
            RecordingUi ui;
            QCOMPARE(data::issueOrderNumber(*theirs, QStringLiteral("CD"), ui),
                     QStringLiteral("2026/12/00006/CD"));
        }
        // Proves the premise: our copy still says 5. A result of 7 below therefore needs the row
        // to be read again once the lock is held; counting from the copy would give 6 a second
        // time.
        QCOMPARE(settings().fieldByName(QStringLiteral("PosledniObj")).asString(),
                 QStringLiteral("2026/12/00005/AB"));
        RecordingUi ui;
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("AB"), ui), QStringLiteral("2026/12/00007/AB"));
    }

    // The lock is waited for in the engine and taken when the other station lets go, with no pause
    // of the program's own.
    void anotherStationsLockIsWaitedOut() {
        auto station = db_->otherStation();
        auto theirs = station->openTable(QStringLiteral("System"));
        theirs->edit();
        // The main thread is blocked in NextOrderNumber, so another one has to release the lock.
        // Until the join, `theirs` is left to that thread.
        std::thread lettingGo([&] {
            QThread::msleep(300);
            theirs->cancel();
        });
        RecordingUi ui;
        const QString number = db_->dm().NextOrderNumber(QStringLiteral("AB"), ui);
        // Joined before the first QCOMPARE: a failed check returns from the test, and destroying a
        // thread not yet joined would terminate the program.
        lettingGo.join();
        QCOMPARE(number, QStringLiteral("2026/12/00001/AB"));
        QCOMPARE(ui.pauses, 0);
    }

    // Every try waited its time for the lock before the last one gave up.
    void aLockHeldPastTheBoundGivesUpAndLeavesNoEdit() {
        auto station = db_->otherStation();
        auto theirs = station->openTable(QStringLiteral("System"));
        theirs->edit();
        RecordingUi ui;
        QElapsedTimer waited;
        waited.start();
        // Called directly to pass a short bound: 20 ms a try and 4 tries after the first, so 5 *
        // 20 = 100 ms at least.
        QCOMPARE(data::issueOrderNumber(settings(), QStringLiteral("AB"), ui, {20, 4}), QString());
        QVERIFY(waited.elapsed() >= 5 * 20);
        QCOMPARE(ui.pauses, 0);
        // Giving up adds no error text; the empty number is the caller's sign.
        QCOMPARE(ui.events, (QStringList{"busy", "idle"}));
        QCOMPARE(settings().state(), store::Table::State::Browse);
        theirs->cancel();
        QCOMPARE(storedNumber(), QString());
    }

    void aClosedSettingsTableEndsAtOnce() {
        settings().close();
        RecordingUi ui;
        QCOMPARE(db_->dm().NextOrderNumber(QStringLiteral("AB"), ui), QString());
        // Reopened before the checks, since a failed one returns and the next init needs this
        // table open.
        settings().open();
        QCOMPARE(ui.pauses, 0);
        QCOMPARE(ui.events, (QStringList{"busy", "idle"}));
    }

    // The write fails for a reason that is no lock: no waiting, and the edit is dropped so that a
    // later move of the cursor cannot store a number that was never issued.
    void aFailedWriteEndsAtOnceAndIsNotPostedLater() {
        store(QStringLiteral("2026/12/00041/AB"));
        auto& admin = db_->database().admin();
        // The table is renamed just as the record is being written, so the lock and the reading
        // succeed and the write alone finds no "System".
        const auto sabotage = connect(&settings(), &store::Table::updateRecord, this, [&] {
            admin.execute(QStringLiteral("ALTER TABLE \"System\" RENAME TO \"Odlozeno\""), {});
        });
        RecordingUi ui;
        const QString number = db_->dm().NextOrderNumber(QStringLiteral("AB"), ui);
        // Disconnected and renamed back before the first check, so a failure here cannot leave the
        // later tests without their table.
        disconnect(sabotage);
        admin.execute(QStringLiteral("ALTER TABLE \"Odlozeno\" RENAME TO \"System\""), {});
        QCOMPARE(number, QString());
        QCOMPARE(ui.pauses, 0);
        QCOMPARE(settings().state(), store::Table::State::Browse);
        // An edit still pending could be posted by this refresh; the stored 41 shows that none
        // was.
        settings().refresh();
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00041/AB"));
    }

    // Station processes take their numbers at the same moment; every number is issued once and the
    // sequence runs from 1 without a gap.
    void stationsTogetherNeverShareANumber() {
        clock_.reset(); // the stations read the real date
        constexpr int kStations = 4;
        constexpr int kEach = 25;
        // A "go" left by an earlier run would let the stations start one by one.
        QFile::remove(db_->folder() + QLatin1String("go"));
        std::vector<std::unique_ptr<QProcess>> stations;
        for (int i = 0; i < kStations; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Runs this same program in its station mode. The initials S0 to S3 tell the stations
            // apart.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--station"), db_->folder(), QString::number(kEach),
                      QStringLiteral("S%1").arg(i)});
            stations.push_back(std::move(p));
        }
        // Waits until each station is connected, so that connecting time does not spread out their
        // start. If a check returns early, the QProcess destructors kill the processes.
        for (auto& p : stations) {
            QVERIFY(p->waitForReadyRead(30000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
        }
        // Creating the empty file is the signal; its content does not matter.
        QFile go(db_->folder() + QLatin1String("go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QStringList numbers;
        for (auto& p : stations) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            // "ready" was already read above, so what remains is one line per number.
            numbers
                << QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        QCOMPARE(numbers.size(), kStations * kEach);
        // Distinct initials make two numbers differ even when they share a sequence, so this alone
        // would miss a clash between stations. The sorted sequences below catch it: 4 * 25 must
        // give exactly 1 to 100.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
        QList<int> sequences;
        for (const QString& n : numbers)
            sequences << n.section(QLatin1Char('/'), 2, 2).toInt();
        std::sort(sequences.begin(), sequences.end());
        QList<int> expected;
        for (int i = 1; i <= kStations * kEach; ++i)
            expected << i;
        QCOMPARE(sequences, expected);
        QCOMPARE(storedNumber().section(QLatin1Char('/'), 2, 2).toInt(), kStations * kEach);
    }
};

int main(int argc, char** argv) {
    // Decided before the test framework sees the arguments: program, --station, folder, count and
    // initials make five.
    if (argc == 5 && QByteArray(argv[1]) == "--station") {
        QCoreApplication app(argc, argv);
        return runStation(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                          QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestOrderNumber t;
    return kv::test::runPerEngine(t, argc, argv);
}

#include "tst_ordernumber.moc"
