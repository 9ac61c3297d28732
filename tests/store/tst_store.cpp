// The table store's behaviour, run once against the embedded engine and once against PostgreSQL:
// ordering, navigation, field conversion and cutting, native column types, editing, filters,
// transactions, locks between stations and between processes, a lost server session, the upgrade of
// an earlier database, and the failures a user can meet.
#include "tests/support/engineshell.h"
#include "tests/support/legacydatabase.h"
#include "tests/support/testdatabase.h"

#include "data/schema.h"
#include "data/schemaddl.h"
#include "data/schemaupgrade.h"
#include "data/schemaversion.h"
#include "data/store/collationkey.h"
#include "data/store/datasource.h"
#include "data/store/storeerror.h"
#include "data/store/table.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

using namespace kv;
using kv::store::StoreError;
using kv::store::Table;

namespace {

// Runs `f` and returns the kind of StoreError it threw; fails the test when it throws nothing.
template <typename F> std::optional<StoreError::Kind> errorKind(F f, QString* message = nullptr) {
    // An empty result means that f returned normally. Comparing the result with a wanted kind
    // therefore fails when nothing was thrown, and a negated result reads as "it worked". An
    // exception of another type is not caught here and passes on to the caller.
    try {
        f();
    } catch (const StoreError& e) {
        if (message)
            *message = e.message();
        return e.kind();
    }
    return std::nullopt;
}

// The walk goes through the current view, so an active filter limits the result. It moves the
// cursor and leaves it at eof on the last record; a test that needs a certain record afterwards
// has to locate it again.
QStringList column(Table& t, const QString& field) {
    QStringList out;
    t.first();
    while (!t.eof()) {
        out << t.fieldByName(field).asString();
        t.next();
    }
    return out;
}

// The time parts default to zero, so at(2027, 1, 1) is midnight at the start of that day, and the
// last argument is in milliseconds.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one. A test therefore starts with a newly made schema and one open station, and the
// rows it leaves behind do not reach the next test.
class TestStore : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> db_;
    // Declared after db_, so that it is also destroyed before the database it was built on, in the
    // same order that cleanup() keeps.
    std::unique_ptr<test::TestStation> station_;

    // Without a second argument the table belongs to the test's own station. Passing another
    // TestStation gives a second user of the same database, which the refresh and lock tests rely
    // on. Such a station has to outlive the table opened on it, so tests declare the station
    // first.
    std::unique_ptr<Table> table(const QString& name, test::TestStation* station = nullptr) {
        return (station ? station : station_.get())->openTable(name);
    }

    // 1,500 payment methods "Platba 0000".."Platba 1499": more than one read window of the cursor.
    std::unique_ptr<Table> longTable() {
        // The rows are inserted in ascending order of their names, so a record's position in the
        // sorted view equals the number in its name. The navigation tests depend on this when they
        // compare a position with name(i).
        auto t = table(QStringLiteral("Platba"));
        for (int i = 0; i < 1500; ++i)
            t->insertRecord({name(i)});
        return t;
    }
    // Four digits with leading zeros make text order equal to number order: without them "Platba
    // 10" would sort before "Platba 9".
    static QString name(int i) { return QStringLiteral("Platba %1").arg(i, 4, 10, QLatin1Char('0')); }

    // Starts the lock holder below on the test's database; it lets go after `releaseMs` when that is
    // not negative. True once it holds the lock.
    bool startLockHolder(QProcess& child, int releaseMs = -1) {
        // The variables are added to the inherited environment rather than replacing it, so the
        // child still finds its libraries and the system's settings.
        QStringList env = QProcess::systemEnvironment();
        // The child gets the same connection parameters as this process, with the protocol passed
        // as its integer value. lockHolder() casts it back to the enumeration, so both ends have
        // to be built from the same definition, which holds because they are one executable.
        const auto p = db_->params();
        env << QStringLiteral("KV_LOCK_HOLDER=1") << QStringLiteral("KV_LH_FOLDER=") + p.folder
            << QStringLiteral("KV_LH_SERVER=") + p.server << QStringLiteral("KV_LH_USER=") + p.user
            << QStringLiteral("KV_LH_DATABASE=") + p.database
            << QStringLiteral("KV_LH_PROTOCOL=%1").arg(int(p.protocol))
            << QStringLiteral("KV_LH_RELEASE_MS=%1").arg(releaseMs);
        child.setEnvironment(env);
        // The child is this same test program. main() sees KV_LOCK_HOLDER and goes to lockHolder()
        // instead of running the tests, so no arguments are needed.
        child.start(QCoreApplication::applicationFilePath(), {});
        // The wait ends with the child's first output or after 20 seconds. The child prints its
        // line after edit() has returned, so true means the lock is really held. trimmed() removes
        // the line end, whichever form the platform writes.
        return child.waitForReadyRead(20000) && child.readLine().trimmed() == QByteArray("editing");
    }

private Q_SLOTS:
    void init() {
        // The order matters: the database exists first, then its schema, and the station is built
        // on it last. currentEngine() decides which engine this pass of the whole class uses.
        db_ = std::make_unique<test::TestDatabase>(test::currentEngine());
        db_->createSchema();
        station_ = std::make_unique<test::TestStation>(*db_);
    }
    void cleanup() {
        // The station goes before the database it was opened on, so that no session of the test is
        // left on the database when that is disposed of.
        station_.reset();
        db_.reset();
    }

    void czechOrderIgnoresCaseAndKeepsStorageOrderForTies() {
        auto t = table(QStringLiteral("Obory"));
        // Stored in this order; "stavba" and "Stavba" tie, so storage order decides.
        for (const char16_t* s :
             {u"Zámečnictví", u"chemie", u"Čalounictví", u"stavba", u"Hutnictví", u"Cukrárny", u"Stavba",
              u"Řeznictví", u"Šperky", u"Rybářství", u"Železářství", u"Interiéry"})
            t->insertRecord({QString::fromUtf16(s)});
        // The list shows the rules that differ from plain code order: "Č" is a letter of its own
        // after "C", "ch" comes between "H" and "I", and "Ř", "Š" and "Ž" follow "R", "S" and "Z".
        // Lower-case "chemie" and "stavba" take their places among the capitalised names.
        const QStringList expected = {
            QStringLiteral("Cukrárny"),  QStringLiteral("Čalounictví"), QStringLiteral("Hutnictví"),
            QStringLiteral("chemie"),    QStringLiteral("Interiéry"),   QStringLiteral("Rybářství"),
            QStringLiteral("Řeznictví"), QStringLiteral("stavba"),      QStringLiteral("Stavba"),
            QStringLiteral("Šperky"),    QStringLiteral("Zámečnictví"), QStringLiteral("Železářství")};
        QCOMPARE(column(*t, QStringLiteral("Obor")), expected);
    }

    // The names are inserted against the alphabet, so a view sorted by Nazev would return Alfa
    // first and fail the comparison.
    void suppliersComeInStorageOrder() {
        auto t = table(QStringLiteral("Dodavatele"));
        t->insertRecord({QStringLiteral("Zeta s.r.o.")});
        t->insertRecord({QStringLiteral("Alfa a.s.")});
        QCOMPARE(column(*t, QStringLiteral("Nazev")),
                 (QStringList{QStringLiteral("Zeta s.r.o."), QStringLiteral("Alfa a.s.")}));
    }

    void navigationCrossesReadWindowsBothWays() {
        auto t = longTable();
        QCOMPARE(t->recordCount(), 1500);
        t->first();
        QVERIFY(t->bof());
        int steps = 0;
        // eof() turns true only when next() is called on the last record, not on arriving there.
        // The body therefore runs for record 1499 too, and steps ends at 1500.
        while (!t->eof()) {
            QCOMPARE(t->field(0).asString(), name(steps));
            t->next();
            ++steps;
        }
        QCOMPARE(steps, 1500);
        QCOMPARE(t->field(0).asString(), name(1499)); // eof stays on the last record
        t->last();
        int back = 1499;
        // The same rule holds backwards: bof() turns true when prior() is called on the first
        // record. The body still runs for record 0 and then lowers back from 0 to -1.
        while (!t->bof()) {
            QCOMPARE(t->field(0).asString(), name(back));
            t->prior();
            --back;
        }
        QCOMPARE(back, -1);
    }

    void positionsFollowTheCursorsMovesAndJumps() {
        auto t = longTable();
        // moveTo() and recNo() count from zero, so position 1200 is the record "Platba 1200". The
        // jump lands far from both ends of the view, where the position cannot be told by counting
        // from a nearby edge.
        t->moveTo(1200);
        QCOMPARE(t->recNo(), 1200);
        QCOMPARE(t->field(0).asString(), name(1200));
        // From 1200 the moves go to 1201, back to 1200 and on to 1199. The change of direction
        // right after a jump checks that the record number follows the cursor in both directions.
        t->next();
        t->prior();
        t->prior();
        QCOMPARE(t->recNo(), 1199);
        t->last();
        QCOMPARE(t->recNo(), 1499);
    }

    void locatePositionCountsRecordsInsertedBefore() {
        auto t = longTable();
        QVERIFY(t->locate(QStringLiteral("Platba"), name(42)));
        QCOMPARE(t->recNo(), 42);
        // "Platba 0000a" sorts right after "Platba 0000" and before "Platba 0001". Each record
        // from number 1 upwards moves by one place, so number 42 is found at position 43.
        t->insertRecord({QStringLiteral("Platba 0000a")});
        QVERIFY(t->locate(QStringLiteral("Platba"), name(42)));
        QCOMPARE(t->recNo(), 43);
        // Once the extra record is deleted, positions and numbers agree again, and moveTo(1200)
        // has to land on "Platba 1200". A position count kept from before the deletion would be
        // one off.
        QVERIFY(t->locate(QStringLiteral("Platba"), QStringLiteral("Platba 0000a")));
        t->deleteRecord();
        t->moveTo(1200);
        QCOMPARE(t->field(0).asString(), name(1200));
    }

    void rowsReadsARangeCutAtTheLastRecord() {
        auto t = longTable();
        // Ten records are asked for from position 1497, but only 1497, 1498 and 1499 exist. The
        // result is shorter and not padded, so a caller has to go by its size.
        const auto rows = t->rows(1497, 10);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].values[0].toString(), name(1497));
        // The second element of a range that starts at 5 is record 6: the index counts within the
        // range, not within the table.
        QCOMPARE(t->rows(5, 2)[1].values[0].toString(), name(6));
    }

    void emptyTableHasNoRecordAndEditStartsOne() {
        auto t = table(QStringLiteral("Doprava"));
        QVERIFY(t->isEmpty());
        // With no record the cursor is at both ends at once, so a loop running until eof() or
        // until bof() does not enter its body.
        QVERIFY(t->eof() && t->bof());
        QCOMPARE(t->recordCount(), 0);
        // With nothing to edit, edit() goes to the Insert state instead of failing. The post()
        // below then adds a record, and the count rises from 0 to 1.
        t->edit();
        QCOMPARE(t->state(), Table::State::Insert);
        t->fieldByName(QStringLiteral("doprava")).setAsString(QStringLiteral("Kurýr"));
        t->post();
        QCOMPARE(t->recordCount(), 1);
        QCOMPARE(t->field(0).asString(), QStringLiteral("Kurýr"));
    }

    void stringsAreCutToTheFieldSize_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        // The column holds six characters and the value has seven with its space, so the last
        // digit is dropped.
        QTest::newRow("seven-character postcode into Dod_PSC(6)") << "Dod_PSC"
                                                                  << "530 021"
                                                                  << "530 02";
        QTest::newRow("60-character name into Objednal(52)")
            << "Objednal" << QString(60, QLatin1Char('x')) << QString(52, QLatin1Char('x'));
        // Seven letters are cut to six. These letters take two bytes each in UTF-8, so a limit
        // counted in bytes would have kept three of them.
        QTest::newRow("Czech letters count as one character each")
            << "Dod_PSC" << QStringLiteral("ČŘŠŽÝÁÍ") << QStringLiteral("ČŘŠŽÝÁ");
        // Telefon takes 15 characters and the value has exactly 15. This row guards the border,
        // where a limit one too low would cut the last digit.
        QTest::newRow("exact size is kept") << "Telefon"
                                            << "123456789012345"
                                            << "123456789012345";
    }
    void stringsAreCutToTheFieldSize() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        auto t = table(QStringLiteral("Kalmorvaty"));
        t->append();
        t->fieldByName(field).setAsString(value);
        t->post();
        // The record is read again from the database before the comparison, so the checked text is
        // what was stored and not what the field still held from the assignment.
        t->refresh();
        QCOMPARE(t->fieldByName(field).asString(), stored);
    }

    void insertWithValuesUsesTheProgramsFieldOrder() {
        auto t = table(QStringLiteral("Uzivatele"));
        // The values are matched by place, with Email before Funkce. If they followed another
        // column order, the address and the job title could change places without an error, since
        // both are text.
        t->insertRecord({QStringLiteral("Ing."), QStringLiteral("Novák"), QStringLiteral("Jan"),
                         QStringLiteral("JNO"), QStringLiteral("jan@firma.cz"), QStringLiteral("nákupčí")});
        QCOMPARE(t->fieldByName(QStringLiteral("Email")).asString(), QStringLiteral("jan@firma.cz"));
        QCOMPARE(t->fieldByName(QStringLiteral("Funkce")).asString(), QStringLiteral("nákupčí"));
        QVERIFY(t->fieldByName(QStringLiteral("Telefon")).isNull()); // unlisted field stays empty
        // This reads the column by name over the other connection. It shows that the value is in
        // the right column of the database, and not merely that the table object reads it back by
        // the same mapping with which it wrote it.
        const auto rows =
            db_->admin().query(QStringLiteral("SELECT \"Funkce\", \"Email\" FROM \"Uzivatele\""), {});
        QCOMPARE(rows[0][0].toString(), QStringLiteral("nákupčí"));
    }

    void fieldsConvertTypedValues() {
        auto t = table(QStringLiteral("Kalmorvaty"));
        t->append();
        // The text is read as day, month, year, so this is 9 December. Without a time the value
        // stands for midnight, which the first comparison after the refresh confirms.
        t->fieldByName(QStringLiteral("Termin_Dod")).setAsString(QStringLiteral("9.12.2026"));
        t->fieldByName(QStringLiteral("Vyrizena_dne"))
            .setAsDateTime(QDateTime(QDate(2026, 12, 9), QTime(14, 5, 7)));
        t->fieldByName(QStringLiteral("Vyrizena")).setAsBoolean(true);
        t->post();
        t->refresh();
        // The field was written as Termin_Dod and is read as termin_dod: field names are found
        // without regard to case.
        QCOMPARE(t->fieldByName(QStringLiteral("termin_dod")).asDateTime(),
                 QDateTime(QDate(2026, 12, 9), QTime(0, 0)));
        QCOMPARE(t->fieldByName(QStringLiteral("Vyrizena_dne")).asString(),
                 QStringLiteral("9.12.2026 14:05:07"));
        QCOMPARE(t->fieldByName(QStringLiteral("Vyrizena")).asString(), QStringLiteral("True"));
        QVERIFY(t->fieldByName(QStringLiteral("Datum")).isNull());
        // The table has to be in an edit state for the assignment below, so that the refusal comes
        // from the unreadable date and not from the state.
        t->edit();
        QCOMPARE(
            errorKind([&] { t->fieldByName(QStringLiteral("Datum")).setAsString(QStringLiteral("zítra")); }),
            std::optional(StoreError::Kind::Value));
        // An unknown field name raises the same kind of error as an unreadable value, already at
        // the lookup and before anything is assigned.
        QCOMPARE(errorKind([&] { t->fieldByName(QStringLiteral("Neni")); }),
                 std::optional(StoreError::Kind::Value));
        t->cancel();
    }

    void settingsIntegerAndLogoRoundTrip() {
        auto t = table(QStringLiteral("System"));
        // The value 14 is there although the test has written nothing to this table.
        QCOMPARE(t->fieldByName(QStringLiteral("Std_Dod_Lhuta")).asInteger(), 14);
        // The length is given because the data contains zero bytes, at which a constructor without
        // it would stop. There are 8 bytes in the first part and 3 in the second. The literal is
        // split because "B" is a hexadecimal digit and would otherwise join the escape before it.
        const QByteArray logo("\x01\x00\x00\x01\x03\x00\x00\x00"
                              "BMx",
                              11);
        t->edit();
        t->fieldByName(QStringLiteral("Logo")).setAsBytes(logo);
        t->post();
        t->refresh();
        QCOMPARE(t->fieldByName(QStringLiteral("Logo")).asBytes(), logo);
    }

    void pendingEditIsPostedBeforeMovesRefreshAndFilter() {
        auto t = table(QStringLiteral("Platba"));
        t->insertRecord({QStringLiteral("A")});
        t->insertRecord({QStringLiteral("B")});
        t->first();
        t->edit();
        t->field(0).setAsString(QStringLiteral("A1"));
        // No post() is called: leaving the record stores "A1" and returns the table to Browse.
        t->next();
        QCOMPARE(t->state(), Table::State::Browse);
        t->edit();
        t->field(0).setAsString(QStringLiteral("B1"));
        // The refresh has to store "B1" first and then keep the cursor on that record. If the
        // cursor went back to the first record, the next edit would change "A1" and the final list
        // would be wrong.
        t->refresh();
        t->edit();
        t->field(0).setAsString(QStringLiteral("B2"));
        t->setFilter(QStringLiteral("Platba >= 'B'"));
        // The filter is switched off so that column() shows both records. "A1" is outside the
        // filter and would be missing from the list if the switch were on.
        t->setFiltered(false);
        QCOMPARE(column(*t, QStringLiteral("Platba")),
                 (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    }

    void cancelRestoresAndDeleteMovesOn() {
        auto t = table(QStringLiteral("Platba"));
        for (const char* s : {"Hotově", "Převodem", "Dobírkou"})
            t->insertRecord({QString::fromUtf8(s)});
        // The sorted view is Dobírkou, Hotově, Převodem, so the test starts on the middle record,
        // with a neighbour on either side.
        QVERIFY(t->locate(QStringLiteral("Platba"), QStringLiteral("Hotově")));
        t->edit();
        t->field(0).setAsString(QStringLiteral("Změněno"));
        t->cancel();
        QCOMPARE(t->field(0).asString(), QStringLiteral("Hotově"));
        // The cursor takes the record that followed the deleted one. When the last record is
        // deleted there is none, and it falls back to the one before; deleting that one as well
        // leaves the table empty.
        t->deleteRecord();
        QCOMPARE(t->field(0).asString(), QStringLiteral("Převodem"));
        t->last();
        t->deleteRecord();
        QCOMPARE(t->field(0).asString(), QStringLiteral("Dobírkou"));
        t->deleteRecord();
        QVERIFY(t->isEmpty());
        // locate() on an empty table answers false and raises no error.
        QVERIFY(!t->locate(QStringLiteral("Platba"), QStringLiteral("Hotově")));
    }

    void refreshSeesOtherStationsAndKeepsTheCurrentRecord() {
        auto t = table(QStringLiteral("Platba"));
        t->insertRecord({QStringLiteral("B")});
        test::TestStation other(*db_);
        auto otherTable = table(QStringLiteral("Platba"), &other);
        Table& o = *otherTable;
        o.insertRecord({QStringLiteral("A")});
        // The new record "A" sorts before "B", so the current record moves from position 0 to 1.
        // The refresh has to follow the record itself; keeping the position would show "A".
        t->refresh();
        QCOMPARE(t->recordCount(), 2);
        QCOMPARE(t->field(0).asString(), QStringLiteral("B"));
        o.locate(QStringLiteral("Platba"), QStringLiteral("B"));
        o.deleteRecord();
        t->refresh(); // the current record is gone: the cursor moves to what now stands there
        QCOMPARE(t->field(0).asString(), QStringLiteral("A"));
    }

    // Orders written with plain SQL, without the sort key only the program fills, by a second
    // connection or by the engine's own shell, before the table opens or while it is open: once the
    // table opens, refreshes or rebuilds its view they are walked both ways, counted, located, read in
    // the grid's window and ordered in Czech among the program's own orders.
    void rowsWrittenByOtherToolsTakeTheirPlaceInTheIndex_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("shell");
        QTest::newRow("second connection, before the table opens") << "open" << false;
        QTest::newRow("second connection, while open, then refresh") << "refresh" << false;
        // Switching the filter on has to rebuild the view and pick up the foreign rows in the same
        // way as a refresh. No filter text is set in this case, so the full list is still
        // expected.
        QTest::newRow("second connection, while open, then the filter switched") << "filter" << false;
        QTest::newRow("engine's shell, before the table opens") << "open" << true;
        QTest::newRow("engine's shell, while open, then refresh") << "refresh" << true;
    }
    void rowsWrittenByOtherToolsTakeTheirPlaceInTheIndex() {
        QFETCH(QString, when);
        QFETCH(bool, shell);
        auto t = table(QStringLiteral("Kalmorvaty"));
        for (const char16_t* s : {u"hrad", u"Cibulka", u"Dvořák"})
            t->insertRecord({QString::fromUtf16(s)});
        if (when == QLatin1String("open"))
            t->close();
        else
            QVERIFY(t->locate(QStringLiteral("Cislo"), QStringLiteral("Dvořák")));
        for (const char16_t* s : {u"chata", u"Čáp"}) {
            // The statement names only Cislo, so the hidden sort key column gets no value from it.
            const QString insert = QStringLiteral("INSERT INTO \"Kalmorvaty\" (\"Cislo\") VALUES ('%1')")
                                       .arg(QString::fromUtf16(s));
            if (shell)
                QVERIFY(shellRan(*db_, insert));
            else
                db_->admin().execute(insert);
        }
        if (when == QLatin1String("open")) {
            t->open();
        } else if (when == QLatin1String("refresh")) {
            t->refresh();
            QCOMPARE(t->field(0).asString(), QStringLiteral("Dvořák")); // the cursor stays where it was
            t->first();
        } else {
            t->setFiltered(true);
        }
        // Both foreign rows test a Czech rule: "Čáp" belongs after "Cibulka" and "chata" after
        // "hrad". Byte order would place them elsewhere.
        const QStringList expected{QStringLiteral("Cibulka"), QStringLiteral("Čáp"), QStringLiteral("Dvořák"),
                                   QStringLiteral("hrad"), QStringLiteral("chata")};
        QCOMPARE(t->recordCount(), 5);
        QCOMPARE(column(*t, QStringLiteral("Cislo")), expected);
        QStringList backwards;
        // The walk starts at the last record and prepends, so the list comes out in forward order
        // and can be compared with the same expectation.
        for (t->last(); !t->bof(); t->prior())
            backwards.prepend(t->field(0).asString());
        QCOMPARE(backwards, expected);
        QStringList window;
        for (const store::Record& r : t->rows(0, 10))
            window << r.values[0].toString();
        QCOMPARE(window, expected);
        // Each value is searched for and its position checked, so the foreign rows must be
        // reachable by key and counted in the right place, not merely present in a walk.
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(t->locate(QStringLiteral("Cislo"), expected[i]), qPrintable(expected[i]));
            QCOMPARE(t->recNo(), i);
        }
        // A jump to the last position followed by a step back checks that moving on from a foreign
        // row works as well.
        t->moveTo(4);
        QCOMPARE(t->field(0).asString(), QStringLiteral("chata"));
        t->prior();
        QCOMPARE(t->field(0).asString(), QStringLiteral("hrad"));
        // Another station, opening the table now, finds the keys already in place.
        test::TestStation other(*db_);
        QCOMPARE(column(*table(QStringLiteral("Kalmorvaty"), &other), QStringLiteral("Cislo")), expected);
    }

    // A key field changed with plain SQL leaves its sort key behind; the table's trigger drops it, so the
    // next refresh gives the row the key of its new value. A change of case alone, made by the program,
    // keeps the row's key (it sorts where it did) and the row stays in the walk.
    void keyFieldChangedByOtherToolsGetsItsKeyAnew() {
        auto t = table(QStringLiteral("Kalmorvaty"));
        for (const char16_t* s : {u"hrad", u"Cibulka", u"Dvořák"})
            t->insertRecord({QString::fromUtf16(s)});
        // "Cibulka" was first and becomes "Žába", which belongs last. If the old key stayed, the
        // row would still stand at the beginning of the walk.
        db_->admin().execute(
            QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Cislo\" = ? WHERE \"Cislo\" = 'Cibulka'"),
            {QStringLiteral("Žába")});
        // The second change goes through the engine's shell and sets another column in the same
        // statement, so the trigger has to work outside the program and when Cislo is not the only
        // column changed.
        QVERIFY(shellRan(*db_, QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Cislo\" = 'chata', \"Text\" = 'x' "
                                              "WHERE \"Cislo\" = 'Dvořák'")));
        t->refresh();
        QCOMPARE(column(*t, QStringLiteral("Cislo")),
                 (QStringList{QStringLiteral("hrad"), QStringLiteral("chata"), QStringLiteral("Žába")}));
        QVERIFY(t->locate(QStringLiteral("Cislo"), QStringLiteral("Žába")));
        QCOMPARE(t->recNo(), 2);
        QVERIFY(t->locate(QStringLiteral("Cislo"), QStringLiteral("hrad")));
        t->edit();
        // "hrad" and "Hrad" have equal sort keys, because the order ignores case. The step forward
        // and back has to find the same record again, now under its new spelling.
        t->field(0).setAsString(QStringLiteral("Hrad"));
        t->post();
        t->next();
        t->prior();
        QCOMPARE(t->field(0).asString(), QStringLiteral("Hrad"));
        QVERIFY(t->locate(QStringLiteral("Cislo"), QStringLiteral("Hrad")));
        QCOMPARE(column(*t, QStringLiteral("Cislo")),
                 (QStringList{QStringLiteral("Hrad"), QStringLiteral("chata"), QStringLiteral("Žába")}));
        // A tool that writes the key itself is trusted with it.
        db_->admin().execute(QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Cislo\" = ?, \"_k_Cislo\" = ? "
                                            "WHERE \"Cislo\" = 'chata'"),
                             {QStringLiteral("Adam"), store::collationKey(QStringLiteral("Adam"))});
        t->refresh();
        QCOMPARE(column(*t, QStringLiteral("Cislo")),
                 (QStringList{QStringLiteral("Adam"), QStringLiteral("Hrad"), QStringLiteral("Žába")}));
    }

    // The set-up program run again over a database made before the triggers adds them.
    void setupRunAgainAddsTheSortKeyTriggers() {
        const bool pg = db_->engine() == test::Engine::Postgres;
        // Each engine lists its triggers in its own catalogue. On PostgreSQL the internal
        // triggers, which the server makes for constraints, are left out of the count.
        const QString triggers =
            pg ? QStringLiteral(
                     "SELECT COUNT(*) FROM pg_trigger WHERE NOT tgisinternal AND tgname LIKE 'kv_k_%'")
               : QStringLiteral(
                     "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'kv_k_%'");
        const qint64 made = db_->admin().query(triggers, {})[0][0].toLongLong();
        QCOMPARE(made, 6); // one for each of the six tables with a sort key
        // PostgreSQL ties a trigger's name to its table and wants ON in the DROP statement,
        // whereas SQLite drops it by name alone. With two of the six removed, the count has to be
        // 4.
        for (auto [table, trigger] :
             {std::pair{"Kalmorvaty", "kv_k_Kalmorvaty_Cislo"}, std::pair{"Obory", "kv_k_Obory_Nazev"}})
            db_->admin().execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(QLatin1String(trigger)) +
                                 (pg ? QStringLiteral(" ON \"%1\"").arg(QLatin1String(table)) : QString()));
        QCOMPARE(db_->admin().query(triggers, {})[0][0].toLongLong(), made - 2);
        data::createMissing(db_->admin());
        QCOMPARE(db_->admin().query(triggers, {})[0][0].toLongLong(), made);
        data::createMissing(db_->admin()); // and a second run changes nothing
        QCOMPARE(db_->admin().query(triggers, {})[0][0].toLongLong(), made);
        auto t = table(QStringLiteral("Obory"));
        t->insertRecord({QStringLiteral("Cukrárny")});
        t->insertRecord({QStringLiteral("Hutnictví")});
        // The count alone would not show that a restored trigger works. "Cukrárny" becomes
        // "chemie", which sorts after "Hutnictví"; with its old key the row would stay first.
        db_->admin().execute(
            QStringLiteral("UPDATE \"Obory\" SET \"Obor\" = 'chemie' WHERE \"Obor\" = 'Cukrárny'"));
        t->refresh();
        QCOMPARE(column(*t, QStringLiteral("Obor")),
                 (QStringList{QStringLiteral("Hutnictví"), QStringLiteral("chemie")}));
    }

    void filtersSelectRowsByTypedLiterals_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("open orders") << "Vyrizena='False'" << QStringList{"1", "3", "4"};
        QTest::newRow("Boolean literal without case") << "vyrizena = 'true'" << QStringList{"2"};
        // 4 is issued at 23:59:59.999 on 1.3., 2 at midnight of 2.3., 3 one second later.
        QTest::newRow("date range is midnight to midnight")
            << "(Datum >= '1.3.2026') AND (Datum <= '2.3.2026')" << QStringList{"2", "4"};
        QTest::newRow("last millisecond of a day is before the next midnight")
            << "Datum < '2.3.2026'" << QStringList{"1", "4"};
        // The literal means midnight at the start of 5.3.2026, and order 2 was completed at 9:30
        // that day, so it falls outside. The other orders have no completion time, and an empty
        // value does not match either.
        QTest::newRow("completion time excludes the upper day")
            << "Vyrizena_dne <= '5.3.2026'" << QStringList{};
        QTest::newRow("apostrophe written twice") << "Dod_firma = 'O''Neil'" << QStringList{"3"};
        // "Alfa" is below "B", while "Beta" is already above it because it is longer with the same
        // first letter.
        QTest::newRow("string order") << "Dod_firma < 'B'" << QStringList{"1"};
    }
    void filtersSelectRowsByTypedLiterals() {
        QFETCH(QString, filter);
        QFETCH(QStringList, numbers);
        auto t = table(QStringLiteral("Kalmorvaty"));
        const QDateTime d1(QDate(2026, 2, 28), QTime(10, 0)), d2(QDate(2026, 3, 2), QTime(0, 0)),
            d3(QDate(2026, 3, 2), QTime(0, 0, 1));
        const QDateTime d4 = at(2026, 3, 1, 23, 59, 59, 999);
        const QDateTime done(QDate(2026, 3, 5), QTime(9, 30));
        // The four orders are made so that the rows above differ by one property each: order 2 is
        // the only completed one, order 3 has the apostrophe, and the dates lie close around
        // midnight of 2.3.2026.
        for (auto [num, date, firm, vyr] :
             {std::tuple{"1", d1, "Alfa", false}, std::tuple{"2", d2, "Beta", true},
              std::tuple{"3", d3, "O'Neil", false}, std::tuple{"4", d4, "Delta", false}}) {
            t->append();
            t->fieldByName(QStringLiteral("Cislo")).setAsString(QString::fromLatin1(num));
            t->fieldByName(QStringLiteral("Datum")).setAsDateTime(date);
            t->fieldByName(QStringLiteral("Dod_firma")).setAsString(QString::fromLatin1(firm));
            t->fieldByName(QStringLiteral("Vyrizena")).setAsBoolean(vyr);
            if (vyr)
                t->fieldByName(QStringLiteral("Vyrizena_dne")).setAsDateTime(done);
            t->post();
        }
        t->setFilter(filter);
        t->setFiltered(true);
        QCOMPARE(column(*t, QStringLiteral("Cislo")), numbers);
        // The count has to respect the filter as well, and not report the four stored orders.
        QCOMPARE(t->recordCount(), numbers.size());
    }

    void badFilterRaisesAndKeepsThePreviousView_data() {
        QTest::addColumn<QString>("filter");
        QTest::newRow("unknown field") << "Neexistuje = 'x'";
        QTest::newRow("no quotes") << "Vyrizena = False";
        QTest::newRow("unterminated literal") << "Dod_firma = 'abc";
        QTest::newRow("missing parenthesis") << "(Vyrizena = 'False'";
        QTest::newRow("Boolean literal") << "Vyrizena = 'ano'";
        QTest::newRow("date literal") << "Datum >= '2026-03-01'";
        QTest::newRow("dangling AND") << "Vyrizena = 'False' AND";
        QTest::newRow("SQL pasted in") << "Cislo = '1'; DROP TABLE Kalmorvaty";
    }
    void badFilterRaisesAndKeepsThePreviousView() {
        QFETCH(QString, filter);
        auto t = table(QStringLiteral("Kalmorvaty"));
        t->insertRecord({QStringLiteral("1")});
        t->insertRecord({QStringLiteral("2")});
        // A working filter is in force before the bad one is set, so the test can tell a view that
        // was kept from one that was cleared: it shows one of the two records.
        t->setFilter(QStringLiteral("Cislo = '2'"));
        t->setFiltered(true);
        QString message;
        // The text is checked as soon as it is set, so the error comes from setFilter() and not
        // from a later read.
        QCOMPARE(errorKind([&] { t->setFilter(filter); }, &message), std::optional(StoreError::Kind::Filter));
        QVERIFY2(message.contains(QStringLiteral("filtr")), qPrintable(message));
        // After the refusal the old filter text, the old rows and the old count all still agree
        // with one another.
        QCOMPARE(t->filter(), QStringLiteral("Cislo = '2'"));
        QCOMPARE(column(*t, QStringLiteral("Cislo")), QStringList{QStringLiteral("2")});
        QCOMPARE(t->recordCount(), 2 - 1);
    }

    void dataSourceFollowsCursorStateAndFields() {
        auto t = table(QStringLiteral("Platba"));
        t->insertRecord({QStringLiteral("A")});
        t->insertRecord({QStringLiteral("B")});
        // The source is attached after the inserts, so the signals counted below come from the
        // moves and the edit alone.
        store::DataSource ds(t.get());
        QSignalSpy data(&ds, &store::DataSource::dataChanged);
        QSignalSpy state(&ds, &store::DataSource::stateChanged);
        QSignalSpy update(&ds, &store::DataSource::updateData);
        t->first();
        t->next();
        QCOMPARE(data.size(), 2);
        // A move reports -1, meaning no single field, while the assignment below reports 0, the
        // index of the field that changed.
        QCOMPARE(data.last().at(0).toInt(), -1);
        t->edit();
        t->field(0).setAsString(QStringLiteral("B2"));
        QCOMPARE(data.last().at(0).toInt(), 0);
        t->post();
        // updateData comes once with the post.
        QCOMPARE(update.size(), 1);
        QCOMPARE(state.size(), 2); // browse -> edit -> browse
    }

    void lockedRecordRefusesAnotherStationUntilPostOrCancel() {
        auto t = table(QStringLiteral("Platba"));
        t->insertRecord({QStringLiteral("A")});
        test::TestStation other(*db_);
        auto otherTable = table(QStringLiteral("Platba"), &other);
        Table& o = *otherTable;
        t->edit();
        // The second station is refused at edit(), before it can type anything, and stays in
        // Browse. Deleting is refused for the same reason, since it would take the record away
        // from under the first station's edit.
        QCOMPARE(errorKind([&] { o.edit(); }), std::optional(StoreError::Kind::Locked));
        QCOMPARE(errorKind([&] { o.deleteRecord(); }), std::optional(StoreError::Kind::Locked));
        QCOMPARE(o.state(), Table::State::Browse);
        t->field(0).setAsString(QStringLiteral("A1"));
        t->post();
        o.edit(); // re-reads the record it locks
        QCOMPARE(o.field(0).asString(), QStringLiteral("A1"));
        // The roles are now exchanged: the first station gave up its lock with post() and is
        // refused like any other while the second one edits.
        QCOMPARE(errorKind([&] { t->edit(); }), std::optional(StoreError::Kind::Locked));
        o.cancel();
        // After the second station's cancel() the record can be locked again, so cancelling frees
        // it just as posting does.
        t->edit();
        t->cancel();
    }

    void lockDiesWithItsProcessAndUnpostedChangesAreLost() {
        auto t = table(QStringLiteral("Platba"));
        t->insertRecord({QStringLiteral("Původní")});
        QProcess child;
        QVERIFY(startLockHolder(child));
        QCOMPARE(errorKind([&] { t->edit(); }), std::optional(StoreError::Kind::Locked));
        // The child gets no chance to cancel or to close its session, so the lock can disappear
        // only through the end of the process itself.
        child.kill();
        child.waitForFinished();
        // The server notices a dead session a moment later; the embedded engine at once.
        QTRY_VERIFY_WITH_TIMEOUT(!errorKind([&] { t->edit(); }), 5000);
        // The child had changed the field but not posted it, so the stored text is still the one
        // from before.
        QCOMPARE(t->field(0).asString(), QStringLiteral("Původní"));
        t->cancel();
    }

    // A lock held by another station is waited for as long as asked and refused after that; the
    // session goes on as before (on the server its lock timeout is back to none). A longer wait takes
    // the lock once the holder lets go, the holder's unposted change gone with its edit.
    void aLockIsWaitedForAndTakenWhenItsHolderLetsGo() {
        // The station's lock timeout on the server; none for the embedded engine, which has none.
        auto lockTimeout = [&] {
            if (db_->engine() != test::Engine::Postgres)
                return QStringLiteral("0");
            // The setting is read over the station's own session, because another connection would
            // show its own value. value(0) gives an empty result instead of a failure when there
            // is no row, and the comparison then reports it.
            return station_->session.backend(station_->database)
                .query(QStringLiteral("SELECT current_setting('lock_timeout')"), {}, 1)
                .value(0)
                .value(0)
                .toString();
        };
        auto t = table(QStringLiteral("Platba"));
        t->insertRecord({QStringLiteral("Původní")});
        QProcess child;
        // The child keeps the lock for 1500 ms after reporting it. The first attempt waits 100 ms
        // and has to fail within that time; the second may wait 20 seconds and succeeds once the
        // child cancels.
        QVERIFY(startLockHolder(child, 1500));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(errorKind([&] { t->edit(100); }), std::optional(StoreError::Kind::Locked));
        // A refusal that came at once would have the right kind too, so the elapsed time shows
        // that the wait was really made.
        QVERIFY(waited.elapsed() >= 100);
        QCOMPARE(t->state(), Table::State::Browse);
        // A timeout left behind on the session would make later statements give up on their own
        // locks, so it is checked after the refusal and again after the successful wait.
        QCOMPARE(lockTimeout(), QStringLiteral("0"));
        t->edit(20000);
        QCOMPARE(t->state(), Table::State::Edit);
        QCOMPARE(t->field(0).asString(), QStringLiteral("Původní"));
        QCOMPARE(lockTimeout(), QStringLiteral("0"));
        t->cancel();
        // Cancelling the edit does not end the child, which goes on sleeping until it is killed.
        child.kill();
        child.waitForFinished();
    }

    // Setting the same text or the same switch again re-reads the view and moves into it.
    void settingTheSameFilterAgainReappliesTheView() {
        auto t = table(QStringLiteral("Platba"));
        for (const char* s : {"A", "B", "C"})
            t->insertRecord({QString::fromLatin1(s)});
        t->setFilter(QStringLiteral("Platba >= 'B'"));
        t->setFiltered(true);
        t->last();
        // The spy starts after the first filter and the move to "C", so the counts below begin
        // with the repeated setting.
        QSignalSpy scrolled(t.get(), &Table::afterScroll);
        t->setFilter(QStringLiteral("Platba >= 'B'"));
        QCOMPARE(t->field(0).asString(), QStringLiteral("B"));
        QCOMPARE(scrolled.size(), 1);
        test::TestStation other(*db_);
        // The table is a temporary that closes at the end of the statement; its row stays in the
        // database for the next reading of the view.
        table(QStringLiteral("Platba"), &other)->insertRecord({QStringLiteral("Bb")});
        t->last();
        t->setFiltered(true);
        QCOMPARE(t->field(0).asString(), QStringLiteral("B"));
        // The three signals are the repeated filter text, the move to the last record and the
        // repeated switch.
        QCOMPARE(scrolled.size(), 3);
        QCOMPARE(t->recordCount(), 3); // B, Bb, C: the other station's row is in the re-read view
    }

    // What a plain SQL tool finds: the engine's own types, with the declared lengths.
    void columnsHaveTheEnginesNativeTypes_data() {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sqliteType");
        QTest::addColumn<QString>("postgresType");
        QTest::newRow("date-time") << "Kalmorvaty"
                                   << "Datum"
                                   << "TIMESTAMP"
                                   << "timestamp without time zone";
        QTest::newRow("Boolean") << "Kalmorvaty"
                                 << "Vyrizena"
                                 << "BOOLEAN"
                                 << "boolean";
        QTest::newRow("string with its size") << "Kalmorvaty"
                                              << "Dod_PSC"
                                              << "VARCHAR(6)"
                                              << "character varying(6)";
        QTest::newRow("memo") << "Kalmorvaty"
                              << "Text"
                              << "TEXT"
                              << "text";
        QTest::newRow("integer") << "System"
                                 << "Std_dod_lhuta"
                                 << "INTEGER"
                                 << "integer";
        QTest::newRow("picture") << "System"
                                 << "Logo"
                                 << "BLOB"
                                 << "bytea";
        QTest::newRow("hidden sort key stays binary") << "Platba"
                                                      << "_k_Platba"
                                                      << "BLOB"
                                                      << "bytea";
    }
    void columnsHaveTheEnginesNativeTypes() {
        QFETCH(QString, tableName);
        QFETCH(QString, field);
        QFETCH(QString, sqliteType);
        QFETCH(QString, postgresType);
        const bool pg = db_->engine() == test::Engine::Postgres;
        // format_type() with the column's modifier includes the declared length, as in "character
        // varying(6)". SQLite returns the type just as it was declared.
        const QString sql = pg ? QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                                "WHERE attrelid = CAST(? AS regclass) AND attname = ?")
                               : QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?");
        const auto rows = db_->admin().query(
            sql, {pg ? QLatin1Char('"') + tableName + QLatin1Char('"') : tableName, field});
        // A column that does not exist gives no row, and value(0) turns that into an empty string,
        // which fails the comparison instead of reading past the end.
        QCOMPARE(rows.value(0).value(0).toString(), pg ? postgresType : sqliteType);
    }

    // Every type written through fields, seen in native form by plain SQL and read back unchanged:
    // milliseconds survive, a date before 1970 stays on its day, an empty date stays NULL.
    void everyTypeRoundTripsThroughItsNativeForm() {
        auto t = table(QStringLiteral("Kalmorvaty"));
        // The second date is one millisecond before 1970, so its distance from that point is -1.
        // Rounding towards zero would move it to the next day.
        const QDateTime issued = at(2026, 12, 9, 14, 5, 0, 123), due = at(1969, 12, 31, 23, 59, 59, 999);
        const QString text = QStringLiteral("Řádek 1\r\nŘádek 2");
        t->append();
        t->fieldByName(QStringLiteral("Cislo")).setAsString(QStringLiteral("2026/12/00042/JNO"));
        t->fieldByName(QStringLiteral("Datum")).setAsDateTime(issued);
        t->fieldByName(QStringLiteral("Termin_dod")).setAsDateTime(due);
        t->fieldByName(QStringLiteral("Vyrizena")).setAsBoolean(true);
        t->fieldByName(QStringLiteral("Text")).setAsString(text);
        t->post();
        // The conditions are joined by AND, so the count is 1 only if one row meets them together.
        // Stornovana was never assigned and has to be stored as FALSE, not NULL.
        const auto found = db_->admin().query(
            QStringLiteral(
                "SELECT COUNT(*) FROM \"Kalmorvaty\" WHERE \"Datum\" = '2026-12-09 14:05:00.123' AND "
                "\"Termin_dod\" = '1969-12-31 23:59:59.999' AND \"Vyrizena\" = TRUE AND "
                "\"Stornovana\" = FALSE AND \"Vyrizena_dne\" IS NULL AND \"Text\" = ?"),
            {text});
        QCOMPARE(found[0][0].toLongLong(), 1);
        t->refresh();
        QCOMPARE(t->fieldByName(QStringLiteral("Datum")).asDateTime(), issued);
        QCOMPARE(t->fieldByName(QStringLiteral("Termin_dod")).asDateTime(), due);
        // The text form leaves out the milliseconds, although the value read as a date-time still
        // has them.
        QCOMPARE(t->fieldByName(QStringLiteral("Datum")).asString(), QStringLiteral("9.12.2026 14:05:00"));
        QVERIFY(t->fieldByName(QStringLiteral("Vyrizena")).asBoolean());
        QVERIFY(!t->fieldByName(QStringLiteral("Stornovana")).asBoolean());
        QVERIFY(t->fieldByName(QStringLiteral("Vyrizena_dne")).isNull());
        QCOMPARE(t->fieldByName(QStringLiteral("Text")).asString(), text);
        // The search uses the full value with its 123 ms, so the date given to locate() must take
        // the same form as the stored one.
        QVERIFY(t->locate(QStringLiteral("Datum"), issued));
        // What plain SQL could write wrongly is refused by the columns themselves: a flag other than true
        // and false, a date that is none, and on SQLite a date-time not in the one form that sorts right.
        QStringList refused{QStringLiteral("\"Vyrizena\" = 2"), QStringLiteral("\"Datum\" = 'zítra'")};
        // PostgreSQL reads a date alone as midnight of that day, which is a valid timestamp, so
        // this case is limited to SQLite.
        if (db_->engine() == test::Engine::Sqlite)
            refused << QStringLiteral("\"Datum\" = '2026-12-09'");
        for (const QString& set : refused)
            QVERIFY2(errorKind([&] {
                         db_->admin().execute(QStringLiteral("UPDATE \"Kalmorvaty\" SET ") + set);
                     }) == StoreError::Kind::Engine,
                     qPrintable(set));
    }

    // The query an administrator would write, with the mixed-case names quoted and no conversion:
    // orders issued in December 2026 that are still open, in the engine's own shell.
    void plainSqlQueryReadsDatesAndFlagsInTheEnginesShell() {
        auto t = table(QStringLiteral("Kalmorvaty"));
        // Three of the four orders must drop out, for different reasons: the second is completed,
        // the third ends one millisecond before December, and the fourth stands exactly on the
        // excluded upper limit.
        for (auto [num, issued, done] :
             {std::tuple{"2026/12/00001/JNO", at(2026, 12, 9, 14, 5), false},
              std::tuple{"2026/12/00002/JNO", at(2026, 12, 10), true},
              std::tuple{"2026/11/00001/JNO", at(2026, 11, 30, 23, 59, 59, 999), false},
              std::tuple{"2027/01/00001/JNO", at(2027, 1, 1), false}}) {
            t->append();
            t->fieldByName(QStringLiteral("Cislo")).setAsString(QString::fromLatin1(num));
            t->fieldByName(QStringLiteral("Datum")).setAsDateTime(issued);
            t->fieldByName(QStringLiteral("Vyrizena")).setAsBoolean(done);
            t->post();
        }
        const QString query = QStringLiteral(
            "SELECT \"Cislo\", \"Datum\", \"Vyrizena\" FROM \"Kalmorvaty\" WHERE \"Datum\" >= '2026-12-01' "
            "AND \"Datum\" < '2027-01-01' AND \"Vyrizena\" = FALSE ORDER BY \"Datum\"");
        const bool pg = db_->engine() == test::Engine::Postgres;
        // The two shells print the same stored values differently: PostgreSQL leaves out a zero
        // fraction and writes false as "f", while SQLite shows the stored text with three decimals
        // and the number 0.
        QCOMPARE(shellLines(*db_, query),
                 QStringList{pg ? QStringLiteral("2026/12/00001/JNO|2026-12-09 14:05:00|f")
                                : QStringLiteral("2026/12/00001/JNO|2026-12-09 14:05:00.000|0")});
        // The shell's own date functions read the stored form.
        const QString month =
            pg ? QStringLiteral("SELECT DISTINCT date_trunc('month', \"Datum\")::date FROM \"Kalmorvaty\" "
                                "WHERE \"Cislo\" LIKE '2026/11/%'")
               : QStringLiteral("SELECT DISTINCT date(\"Datum\", 'start of month') FROM \"Kalmorvaty\" "
                                "WHERE \"Cislo\" LIKE '2026/11/%'");
        // The stored 30 November 23:59:59.999 must still count as November, so its month starts on
        // 2026-11-01. Rounding up to the second would give December.
        QCOMPARE(shellLines(*db_, month), QStringList{QStringLiteral("2026-11-01")});
    }

    // A rollback inside a transaction dooms the whole of it: the outer commit fails clearly and
    // keeps nothing, where committing would have kept the half written before the inner part.
    void innerRollbackMakesTheOuterCommitFailAndKeepsNothing() {
        auto t = table(QStringLiteral("Platba"));
        // The transactions have to be opened on the same backend the table works with; on another
        // connection they would not cover its inserts.
        store::Backend& backend = station_->session.backend(db_->params().database);
        {
            store::Transaction outer(backend);
            t->insertRecord({QStringLiteral("A")});
            {
                // The inner transaction is left without commit(), so its end rolls it back. From
                // then on the backend reports rollbackOnly(), while the outer transaction is still
                // open.
                store::Transaction inner(backend);
                t->insertRecord({QStringLiteral("B")});
            }
            QVERIFY(backend.rollbackOnly());
            QString message;
            QCOMPARE(errorKind([&] { outer.commit(); }, &message), std::optional(StoreError::Kind::State));
            QVERIFY2(message.contains(QStringLiteral("nebylo uloženo nic")), qPrintable(message));
        }
        // The outer object has been destroyed by now, so a failed commit followed by that
        // destruction must close the nesting exactly once.
        QCOMPARE(backend.transactionDepth(), 0);
        t->refresh();
        QVERIFY(t->isEmpty());
        t->insertRecord({QStringLiteral("C")}); // the connection goes on working
        // The count comes from another connection, which cannot see uncommitted rows. One row
        // therefore means that "C" was committed and that "A" and "B" were not.
        QCOMPARE(db_->admin().query(QStringLiteral("SELECT COUNT(*) FROM \"Platba\""), {})[0][0].toLongLong(),
                 1);
        // A commit with no transaction open is an error of state too, and does not pass silently.
        QCOMPARE(errorKind([&] { backend.commit(); }), std::optional(StoreError::Kind::State));
    }

    void engineErrorsCarryTheEnginesOwnCode() {
        try {
            db_->admin().query(QStringLiteral("SELECT * FROM \"Neni\""), {});
            QFAIL("no error");
        } catch (const StoreError& e) {
            QCOMPARE(e.kind(), StoreError::Kind::Engine);
            // A refused statement does not cost the session: the error says that the connection
            // can still be used, unlike the lost session in the test after this one.
            QVERIFY(e.connectionUsable());
            QCOMPARE(e.statement(), QStringLiteral("SELECT * FROM \"Neni\""));
            if (db_->engine() == test::Engine::Postgres) {
                QCOMPARE(e.sqlState(), QStringLiteral("42P01")); // undefined_table, as the server names it
                QVERIFY(QByteArray(e.what()).contains("[SQLSTATE 42P01]"));
            } else {
                QCOMPARE(e.engineCode(), 1); // SQLITE_ERROR
                QVERIFY(e.sqlState().isEmpty());
            }
        }
    }

    // The server ends station A's session while A edits: A's record lock is gone with it, and B
    // changes the record meanwhile. A must never post without its lock, not on the first attempt and
    // not after a silent reconnect; A keeps what it typed, and only after cancelling works again.
    void lostSessionNeverPostsWithoutItsLock() {
        if (db_->engine() != test::Engine::Postgres)
            QSKIP("only a server session can be lost");
        auto a = table(QStringLiteral("Platba"));
        a->insertRecord({QStringLiteral("Původní")});
        store::Backend& aBackend = station_->session.backend(db_->params().database);
        // The process number is asked for over the session that will hold the lock, and before the
        // edit, so it is that very session that the server is told to end.
        const qint64 pid = aBackend.query(QStringLiteral("SELECT pg_backend_pid()"), {})[0][0].toLongLong();
        a->edit();
        a->field(0).setAsString(QStringLiteral("Od stanice A"));
        db_->admin().query(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer))"), {pid});
        // pg_terminate_backend() only sends a signal, so the test waits until the server no longer
        // lists the process. Going on earlier could let B meet a lock that still exists.
        QTRY_COMPARE_WITH_TIMEOUT(
            db_->admin()
                .query(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = "
                                      "CAST(? AS integer)"),
                       {pid})[0][0]
                .toLongLong(),
            qint64(0), 5000);
        test::TestStation stationB(*db_);
        auto b = table(QStringLiteral("Platba"), &stationB);
        // That B can edit the record at all shows that A's lock has gone, although A's table still
        // believes it is editing.
        b->edit();
        b->field(0).setAsString(QStringLiteral("Od stanice B"));
        b->post();
        // The second attempt matters most: a post that quietly reconnected after the first failure
        // would now succeed and overwrite B's text.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QCOMPARE(errorKind([&] { a->post(); }), std::optional(StoreError::Kind::Connection));
            QCOMPARE(a->state(), Table::State::Edit);
            QCOMPARE(a->field(0).asString(), QStringLiteral("Od stanice A"));
        }
        // Nothing else on A's connection renews the session behind the editing table's back.
        QCOMPARE(errorKind([&] { aBackend.query(QStringLiteral("SELECT 1"), {}); }),
                 std::optional(StoreError::Kind::Connection));
        QCOMPARE(db_->admin().query(QStringLiteral("SELECT \"Platba\" FROM \"Platba\""), {})[0][0].toString(),
                 QStringLiteral("Od stanice B"));
        a->cancel();
        // The order is needed: with the edit cancelled nothing depends on the old lock any more,
        // so the session may be renewed and the record read with B's text.
        a->refresh(); // a clean point: the session is renewed
        QCOMPARE(a->field(0).asString(), QStringLiteral("Od stanice B"));
        a->edit(); // and a new edit takes the lock again
        QCOMPARE(errorKind([&] { b->edit(); }), std::optional(StoreError::Kind::Locked));
        a->cancel();
    }

    // A database written by the layout before native types (made here with that layout's DDL and
    // rows) is rebuilt in place: every row keeps its storage key, its sort keys and every value.
    void upgradeFromVersion1KeepsEveryRowAndValue() {
        // This database is separate from db_ and createSchema() is not called on it, so it holds
        // just the version 1 layout made below.
        test::TestDatabase old(db_->engine());
        store::Backend& admin = old.admin();
        test::createVersion1Schema(admin, old.engine());
        const QByteArray logo("\x01\x00\x00\x01\x03\x00\x00\x00"
                              "BM\x00\xff",
                              12);
        admin.execute(
            QStringLiteral("UPDATE \"System\" SET \"Firma\" = ?, \"Logo\" = ?, \"Std_dod_lhuta\" = ?"),
            {QStringLiteral("Žluťoučký kůň s.r.o."), logo, qint64(21)});
        // The storage keys are written by hand as 7 and 3. The gaps show whether the upgrade keeps
        // them, since renumbering would give other values.
        const QString insert =
            QStringLiteral("INSERT INTO \"Kalmorvaty\" (\"_id\", \"Cislo\", \"Datum\", \"Termin_dod\", "
                           "\"Vyrizena\", \"Stornovana\", "
                           "\"Text\", \"Vyrizena_dne\", \"_k_Cislo\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // 9.12.2026 14:05:00.123, 31.12.1969 23:59:59.999 (one millisecond before 1970), 10.12.2026 8:00.
        admin.execute(insert,
                      {qint64(7), QStringLiteral("2026/12/00042/JNO"), qint64(1796825100123), qint64(-1),
                       qint64(1), qint64(1), QStringLiteral("Řádek\r\nDalší"), qint64(1796889600000),
                       store::collationKey(QStringLiteral("2026/12/00042/JNO"))});
        // This row has empty dates and false flags, so that an empty value can be told from a zero
        // one after the conversion: a NULL must not turn into 1.1.1970.
        admin.execute(insert, {qint64(3), QStringLiteral("2026/12/00041/ABC"), qint64(1796774400000),
                               QVariant(), qint64(0), qint64(0), QString(), QVariant(),
                               store::collationKey(QStringLiteral("2026/12/00041/ABC"))});
        // The three values go in against the alphabet, so the sorted list checked at the end can
        // come only from the sort keys.
        for (const char16_t* p : {u"Převodem", u"Hotově", u"čekem"})
            admin.execute(QStringLiteral("INSERT INTO \"Platba\" (\"Platba\", \"_k_Platba\") VALUES (?, ?)"),
                          {QString::fromUtf16(p), store::collationKey(QString::fromUtf16(p))});
        QCOMPARE(data::databaseVersion(admin), 1);

        const data::UpgradeReport report = data::upgradeDatabase(admin);
        QCOMPARE(report.from, 1);
        QCOMPARE(report.to, data::kSchemaVersion);
        QCOMPARE(report.tables.size(), 7);
        QCOMPARE(data::databaseVersion(admin), data::kSchemaVersion);

        // The station is opened after the upgrade, so it reads the rebuilt tables through the
        // ordinary fields of the current layout.
        test::TestStation station(old);
        auto orders = station.openTable(QStringLiteral("Kalmorvaty"));
        QCOMPARE(orders->recordCount(), 2);
        QCOMPARE(orders->field(0).asString(), QStringLiteral("2026/12/00041/ABC")); // Cislo order kept
        QCOMPARE(orders->rowId(), qint64(3));
        QVERIFY(orders->fieldByName(QStringLiteral("Termin_dod")).isNull());
        QVERIFY(!orders->fieldByName(QStringLiteral("Vyrizena")).asBoolean());
        orders->next();
        QCOMPARE(orders->rowId(), qint64(7));
        QCOMPARE(orders->fieldByName(QStringLiteral("Datum")).asDateTime(), at(2026, 12, 9, 14, 5, 0, 123));
        QCOMPARE(orders->fieldByName(QStringLiteral("Termin_dod")).asDateTime(),
                 at(1969, 12, 31, 23, 59, 59, 999));
        QCOMPARE(orders->fieldByName(QStringLiteral("Vyrizena_dne")).asDateTime(), at(2026, 12, 10, 8, 0));
        QVERIFY(orders->fieldByName(QStringLiteral("Vyrizena")).asBoolean());
        QVERIFY(orders->fieldByName(QStringLiteral("Stornovana")).asBoolean());
        QCOMPARE(orders->fieldByName(QStringLiteral("Text")).asString(), QStringLiteral("Řádek\r\nDalší"));
        orders->insertRecord({QStringLiteral("2026/12/00043/JNO")});
        // A new key that started again from a low number could collide with the kept rows.
        QVERIFY(orders->rowId() > 7); // new rows get keys above the kept ones
        auto settings = station.openTable(QStringLiteral("System"));
        QCOMPARE(settings->fieldByName(QStringLiteral("Firma")).asString(),
                 QStringLiteral("Žluťoučký kůň s.r.o."));
        QCOMPARE(settings->fieldByName(QStringLiteral("Logo")).asBytes(), logo);
        QCOMPARE(settings->fieldByName(QStringLiteral("Std_dod_lhuta")).asInteger(), 21);
        auto payments = station.openTable(QStringLiteral("Platba"));
        QCOMPARE(
            column(*payments, QStringLiteral("Platba")),
            (QStringList{QStringLiteral("čekem"), QStringLiteral("Hotově"), QStringLiteral("Převodem")}));
        // An equality filter on the converted table checks that its rows can be selected as well
        // as walked.
        payments->setFilter(QStringLiteral("Platba = 'Hotově'"));
        payments->setFiltered(true);
        QCOMPARE(payments->recordCount(), 1);

        QCOMPARE(data::upgradeDatabase(admin).tables.size(), 0); // a second run finds nothing to do
    }

    // An empty version table is not a database this program may guess about.
    void unknownVersionIsRefusedByTheUpgrade() {
        db_->admin().execute(QStringLiteral("DELETE FROM \"_Verze\""));
        // Without a row the version is reported as unknown, not as 1 and not as the current one.
        // Either of those would let the upgrade convert the database or pass over it.
        QCOMPARE(data::databaseVersion(db_->admin()), data::kUnknownVersion);
        bool refused = false;
        try {
            data::upgradeDatabase(db_->admin());
        } catch (const data::SchemaVersionError& e) {
            // The error carries the version that was found. Had upgradeDatabase() returned
            // normally or reported another version, refused would stay false.
            refused = e.found() == data::kUnknownVersion;
        }
        QVERIFY(refused);
    }

    void missingTableFailsToOpenWithItsName() {
        db_->admin().execute(QStringLiteral("DROP TABLE \"Obory\""), {});
        // The table is put together by hand instead of through table(), so that open() is a call
        // of its own and its error can be caught and examined.
        Table t(station_->session, QStringLiteral("Obory"));
        t.setDefinition(data::tableDef(QStringLiteral("Obory")));
        t.setDatabaseName(db_->params().database);
        QString message;
        QCOMPARE(errorKind([&] { t.open(); }, &message), std::optional(StoreError::Kind::TableMissing));
        QVERIFY(message.contains(QStringLiteral("Obory")));
        // The failed opening leaves the table closed, and using it then gives an error of state
        // rather than the missing table again.
        QVERIFY(!t.isOpen());
        QCOMPARE(errorKind([&] { t.first(); }), std::optional(StoreError::Kind::State));
    }
};

// A second process for the lock tests: edits the first record of Platba, changes it without posting,
// says "editing", cancels the edit after KV_LH_RELEASE_MS milliseconds unless that is negative, and
// waits to be killed.
static int lockHolder() {
    // The objects are built in the order of their dependence: the client uses the transport, and
    // the session uses the client. The connection parameters come from the variables that
    // startLockHolder() sets.
    store::Transport transport;
    transport.setProtocol(store::ConnectParams::Protocol(qEnvironmentVariable("KV_LH_PROTOCOL").toInt()));
    transport.setServerName(qEnvironmentVariable("KV_LH_SERVER"));
    store::Client client(transport);
    client.setUserName(qEnvironmentVariable("KV_LH_USER"));
    store::Session session(QStringLiteral("Kalmorvaty"), client);
    session.setFolder(qEnvironmentVariable("KV_LH_FOLDER"));
    session.setDefaultDatabase(qEnvironmentVariable("KV_LH_DATABASE"));
    // The server name, user, folder and database are set before the client and the session are
    // activated, and the table is opened last.
    client.setActive(true);
    session.setActive(true);
    Table t(session, QStringLiteral("Platba"));
    t.setDefinition(data::tableDef(QStringLiteral("Platba")));
    t.setDatabaseName(session.defaultDatabase());
    t.open();
    t.edit();
    t.field(0).setAsString(QStringLiteral("Nedokončeno"));
    std::printf("editing\n");
    // Output to a pipe is buffered, so without the flush the line would stay in this process and
    // the parent would wait its full 20 seconds and give up.
    std::fflush(stdout);
    // An unset variable would read as 0 and release the lock at once, so startLockHolder() always
    // passes the value, with -1 for "keep it".
    const int releaseMs = qEnvironmentVariableIntValue("KV_LH_RELEASE_MS");
    if (releaseMs >= 0) {
        QThread::msleep(releaseMs);
        t.cancel();
    }
    // The process must not return from here by itself, because its end would free the lock and the
    // test could no longer tell who let it go.
    for (;;)
        QThread::sleep(1);
}

int main(int argc, char** argv) {
    // The application object comes first in both roles: the parent needs it for the path of the
    // executable it starts again as the child.
    QCoreApplication app(argc, argv);
    // The check stands before the test object is made, so a child does not run the tests and does
    // not start children of its own.
    if (qEnvironmentVariableIsSet("KV_LOCK_HOLDER"))
        return lockHolder();
    TestStore t;
    // The same object serves for the run against each engine, so whatever depends on the engine
    // has to be set up in init() and not in a constructor.
    return test::runPerEngine(t, argc, argv);
}

#include "tst_store.moc"
