// The orders' text search in the table store, once against the embedded engine and once against
// PostgreSQL: which orders a clerk's words find (case, diacritics, characters a query language would
// read as syntax), the search joined to the filter for the count, the pages and both directions,
// orders that other tools write, change and delete, and the upgrade of a database made before it.
#include "tests/support/engineshell.h"
#include "tests/support/testdatabase.h"
#include "tests/support/viewnumbers.h"

#include "data/schema.h"
#include "data/schemaupgrade.h"
#include "data/schemaversion.h"
#include "data/store/sqlitebackend.h"
#include "data/store/table.h"
#include "data/store/textsearch.h"

#include <QTest>

using namespace kv;
using kv::store::Table;
using kv::test::numbersBackward;
using kv::test::numbersForward;

namespace {

const QString kElektro = QStringLiteral("2026/12/00001/JNO");
const QString kCement = QStringLiteral("2026/12/00002/JNO");
const QString kVentil = QStringLiteral("2026/11/00003/ABC");
const QString kSrouby = QStringLiteral("2026/11/00004/ABC");
const QString kPlech = QStringLiteral("2025/01/00005/JNO");

struct Order {
    QString number;
    QDate created;
    QString orderer, firm, contact, town, text;
    bool completed = false, cancelled = false;
};

// Every search below is checked against all five, so each text holds only what its rows expect.
const QList<Order>& orders() {
    static const QList<Order> list{
        {kElektro, QDate(2026, 12, 1), QStringLiteral("Ing. Jan Novák"),
         QStringLiteral("Elektro Šťastný s.r.o."), QStringLiteral("Pavel Šťastný"),
         QStringLiteral("Hradec Králové"),
         QStringLiteral("Objednáváme kabel CYKY 3x2,5\r\ncelkem 100 m kabelu.")},
        {kCement, QDate(2026, 12, 5), QStringLiteral("Jana Malá"), QStringLiteral("Stavebniny Čížek"),
         QStringLiteral("Petr Čížek"), QStringLiteral("Pardubice"),
         QStringLiteral("20 ks cementu, 5 % sleva"), true},
        {kVentil, QDate(2026, 11, 20), QStringLiteral("Karel Říha"), QStringLiteral("Müller & Söhne GmbH"),
         QStringLiteral("Jürgen Müller"), QStringLiteral("Dresden"),
         QStringLiteral("Ventil 1/2\" \"DN15\" (mosaz) *akce* -10 %"), true, true},
        {kSrouby, QDate(2026, 11, 25), QStringLiteral("Jan Novák"), QStringLiteral("ŽELEZÁŘSTVÍ ŘÍHA"),
         QString(), QStringLiteral("Brno"),
         QStringLiteral("Šrouby M8_20; NEAR(x) AND OR NOT; cesta C:\\data")},
        {kPlech, QDate(2025, 1, 10), QStringLiteral("Eva Bílá"), QStringLiteral("Kovo Novák"),
         QStringLiteral("Josef Novák"), QStringLiteral("Kolín"),
         QStringLiteral("Plech 2 mm pro zelezarstvi, ulice Straße")},
    };
    return list;
}

} // namespace

class TestStoreSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::TestStation> station_;

    std::unique_ptr<Table> orderTable() { return station_->openTable(QStringLiteral("Kalmorvaty")); }

    // The program's own way in: values in the program's field order.
    void store(Table& t, const Order& o) {
        t.insertRecord({o.number,
                        o.created.startOfDay(),
                        o.created.addDays(14).startOfDay(),
                        QStringLiteral("Převodem"),
                        QStringLiteral("Kurýr"),
                        o.orderer,
                        QStringLiteral("referent"),
                        QStringLiteral("495 000 111"),
                        QStringLiteral("nakup@example.cz"),
                        o.firm,
                        o.contact,
                        QStringLiteral("Hlavní 1"),
                        o.town,
                        QStringLiteral("50002"),
                        QString(),
                        QString(),
                        o.completed,
                        o.cancelled,
                        o.text,
                        o.completed ? QVariant(o.created.addDays(3).startOfDay()) : QVariant()});
    }

    QStringList found(const QString& search, const QString& filter = {}) {
        auto t = orderTable();
        t->setFilterView(filter, true, search);
        return numbersForward(*t);
    }

    // The embedded engine keeps the entries of new orders apart until enough have come, then moves them
    // into the search's index together: as many orders stored and deleted again leave the five there.
    void moveIntoIndex() {
        auto t = orderTable();
        for (int i = 0; i < store::SqliteBackend::kNewSearchEntries; ++i)
            store(*t, {QStringLiteral("1999/01/%1/ZZZ").arg(i + 1, 5, 10, QLatin1Char('0')),
                       QDate(1999, 1, 1),
                       QStringLiteral("Q"),
                       QStringLiteral("Q"),
                       {},
                       QStringLiteral("Q"),
                       QStringLiteral("Q")});
        db_->admin().execute(QStringLiteral("DELETE FROM \"Kalmorvaty\" WHERE \"Cislo\" LIKE '1999/%'"));
    }
    // The embedded engine's entries of the search: those waiting beside the index, or those in it.
    qint64 searchEntries(bool waiting) {
        const QString table = waiting ? QStringLiteral("\"_Hledani_Kalmorvaty_Nove\"")
                                      : QStringLiteral("\"_Hledani_Kalmorvaty\"");
        return db_->admin()
            .query(QLatin1String("SELECT COUNT(*) FROM ") + table, {}, 1)
            .value(0)
            .value(0)
            .toLongLong();
    }

private Q_SLOTS:
    void init() {
        db_ = std::make_unique<test::TestDatabase>(test::currentEngine());
        db_->createSchema();
        station_ = std::make_unique<test::TestStation>(*db_);
        auto t = orderTable();
        for (const Order& o : orders())
            store(*t, o);
    }
    void cleanup() {
        station_.reset();
        db_.reset();
    }

    // Found in the order of the order numbers, as the list shows them; each search once with the five
    // orders' entries new, once with them moved into the index.
    void wordsFindTheOrdersHoldingAllOfThem_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("indexed");
        auto both = [](const char* name, const char* search, const QStringList& expected) {
            for (const bool indexed : {false, true})
                QTest::newRow(qPrintable(QLatin1String(name) +
                                         (indexed ? QLatin1String(", indexed") : QLatin1String(", new"))))
                    << QString::fromUtf8(search) << expected << indexed;
        };
        both("no diacritics typed, stored with them", "stastny kabel", QStringList{kElektro});
        both("capitals with diacritics, stored in small letters", "ŠŤASTNÝ KABELU", QStringList{kElektro});
        // Stored once with diacritics in capitals, once plain in small letters.
        both("diacritics typed, stored both ways", "železářství", QStringList{kPlech, kSrouby});
        both("sharp s typed, stored so", "STRASSE", QStringList{kPlech});
        both("umlaut typed plain", "SOHNE", QStringList{kVentil});
        both("each word in another field", "novak brno", QStringList{kSrouby});
        both("orderer, contact or firm", "novák", QStringList{kPlech, kSrouby, kElektro});
        both("a word in the text only", "cementu", QStringList{kCement});
        both("part of a word", "EMEN", QStringList{kCement});
        both("part of the order number", "2026/11", QStringList{kVentil, kSrouby});
        both("the sequence of a number", "00005", QStringList{kPlech});
        both("no order holds it", "xyzzy", QStringList{});
        both("one word found, the other nowhere", "kabel xyzzy", QStringList{});
        both("words across a line break", "3x2,5 celkem", QStringList{kElektro});
        both("quoted text", "\"DN15\"", QStringList{kVentil});
        both("a quote alone", "\"", QStringList{kVentil});
        both("percent sign, a LIKE wildcard", "%", QStringList{kVentil, kCement});
        both("percent sign inside a word", "5 %", QStringList{kVentil, kCement});
        both("underscore, a LIKE wildcard", "M8_20", QStringList{kSrouby});
        both("underscore alone", "_", QStringList{kSrouby});
        both("backslash, the escape character", "C:\\data", QStringList{kSrouby});
        both("backslash alone", "\\", QStringList{kSrouby});
        both("star, a prefix query", "*akce*", QStringList{kVentil});
        both("star alone", "*", QStringList{kVentil});
        both("minus, a NOT", "-10", QStringList{kVentil});
        both("parentheses, a group", "(mosaz)", QStringList{kVentil});
        both("a colon, a column filter", "C:", QStringList{kSrouby});
        both("NEAR with its parentheses", "NEAR(x)", QStringList{kSrouby});
        both("AND, OR and NOT as words", "AND OR NOT", QStringList{kSrouby});
        both("OR between words that are elsewhere", "cementu OR kabel", QStringList{});
        both("words of one and two letters", "2 mm", QStringList{kPlech});
        both("a short word with a long one", "M8 srouby", QStringList{kSrouby});
        both("blanks around and between", "  kabel \t  cyky  ", QStringList{kElektro});
        both("only blanks: nothing narrowed", "   ",
             QStringList{kPlech, kVentil, kSrouby, kElektro, kCement});
    }
    void wordsFindTheOrdersHoldingAllOfThem() {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        QFETCH(bool, indexed);
        if (indexed)
            moveIntoIndex();
        auto t = orderTable();
        t->setFilterView(QString(), true, search);
        QCOMPARE(numbersForward(*t), expected);
        QCOMPARE(t->recordCount(), expected.size());
    }

    // On the embedded engine the five orders' entries wait beside the index until enough orders have
    // come, and then move into it together; an indexed order whose words change waits again with its
    // new ones, and a deleted order's entry goes from wherever it is.
    void newEntriesWaitAndMoveIntoTheIndexTogether() {
        if (db_->engine() != test::Engine::Sqlite)
            QSKIP("the server's index takes each order at once");
        QCOMPARE(searchEntries(true), 5);
        QCOMPARE(searchEntries(false), 0);
        moveIntoIndex();
        QCOMPARE(searchEntries(true), 0);
        QCOMPARE(searchEntries(false), 5);
        auto t = orderTable();
        QVERIFY(t->locate(QStringLiteral("Cislo"), kElektro));
        t->edit();
        t->fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("Vodiče CYKY navíc"));
        t->post();
        QCOMPARE(searchEntries(true), 1);
        QCOMPARE(searchEntries(false), 4);
        QCOMPARE(found(QStringLiteral("vodice stastny")), QStringList{kElektro});
        QCOMPARE(found(QStringLiteral("kabelu")), QStringList{});
        t->deleteRecord();
        QCOMPARE(searchEntries(true), 0);
        QVERIFY(t->locate(QStringLiteral("Cislo"), kCement));
        t->deleteRecord();
        QCOMPARE(searchEntries(false), 3);
        QCOMPARE(found(QStringLiteral("cementu")), QStringList{});
    }

    // The state and the date range narrow what the words find; the count, pages, both directions and
    // finding a record all keep to the whole view.
    void searchJoinsTheFilterInEveryRead() {
        auto t = orderTable();
        const QString openRecent =
            QStringLiteral("(Vyrizena='False') AND (Datum>='1.11.2026' AND Datum<'1.1.2027')");
        t->setFilterView(openRecent, true, QStringLiteral("novak"));
        const QStringList expected{kSrouby, kElektro};
        QCOMPARE(t->recordCount(), 2);
        QCOMPARE(numbersForward(*t), expected);
        QCOMPARE(numbersBackward(*t), expected);
        QStringList page;
        for (const store::Record& r : t->rows(0, 10))
            page << r.values[0].toString();
        QCOMPARE(page, expected);
        QVERIFY(!t->locate(QStringLiteral("Cislo"), kPlech)); // Novák's, but of last year
        QVERIFY(t->locate(QStringLiteral("Cislo"), kElektro));
        QCOMPARE(t->recNo(), 1);

        t->setFilterView(QStringLiteral("(Vyrizena='True' AND Stornovana='False')"), true,
                         QStringLiteral("novak"));
        QCOMPARE(t->recordCount(), 0);
        QVERIFY(t->isEmpty());
    }

    // The search belongs to the filtered view: off with the filter, back with it, and gone when a view
    // is set without one, as the main window sets the open orders.
    void searchLastsWhileTheFilterIsOn() {
        auto t = orderTable();
        t->setFilterView(QString(), true, QStringLiteral("čížek"));
        QCOMPARE(t->recordCount(), 1);
        t->setFiltered(false);
        QCOMPARE(t->recordCount(), 5);
        t->setFiltered(true);
        QCOMPARE(numbersForward(*t), QStringList{kCement});
        QCOMPARE(t->search(), QStringLiteral("čížek"));
        t->setFilter(QStringLiteral("(Vyrizena='False')"));
        QCOMPARE(t->recordCount(), 0);
        t->setFilterView(QStringLiteral("(Vyrizena='False')"), true);
        QCOMPARE(t->search(), QString());
        QCOMPARE(t->recordCount(), 3);
    }

    // Another tool writes through the engine's own shell, with none of the program's code: the database
    // keeps the search in step by itself, for new orders, changed texts and deleted orders.
    void ordersOtherToolsWriteAreFound() {
        QVERIFY(test::shellRan(
            *db_, QStringLiteral("INSERT INTO \"Kalmorvaty\" (\"Cislo\", \"Dod_firma\", \"Text\") "
                                 "VALUES ('2026/12/00009/XYZ', 'Dřevo Úžasné', 'Prkna smrková')")));
        QCOMPARE(found(QStringLiteral("uzasne smrkova")), QStringList{QStringLiteral("2026/12/00009/XYZ")});

        QVERIFY(test::shellRan(
            *db_, QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Text\" = 'Trámy dubové' WHERE \"Cislo\" = "
                                 "'2026/12/00009/XYZ'")));
        QCOMPARE(found(QStringLiteral("smrkova")), QStringList{});
        QCOMPARE(found(QStringLiteral("TRAMY")), QStringList{QStringLiteral("2026/12/00009/XYZ")});
        // A change of a field the search does not read keeps the order found.
        QVERIFY(test::shellRan(*db_,
                               QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Vyrizena\" = TRUE WHERE \"Cislo\" "
                                              "= '2026/12/00009/XYZ'")));
        QCOMPARE(found(QStringLiteral("dubove")), QStringList{QStringLiteral("2026/12/00009/XYZ")});

        QVERIFY(test::shellRan(*db_, QStringLiteral("DELETE FROM \"Kalmorvaty\" WHERE \"Cislo\" = "
                                                    "'2026/12/00009/XYZ'")));
        QCOMPARE(found(QStringLiteral("dubove")), QStringList{});
        QCOMPARE(found(QStringLiteral("kabel")), QStringList{kElektro});

        // Emptied in one go, the table takes the search with it: an order given a row id again is found
        // by its own words only.
        QVERIFY(test::shellRan(*db_, db_->engine() == test::Engine::Sqlite
                                         ? QStringLiteral("DELETE FROM \"Kalmorvaty\"")
                                         : QStringLiteral("TRUNCATE \"Kalmorvaty\" RESTART IDENTITY")));
        QVERIFY(test::shellRan(*db_, QStringLiteral("INSERT INTO \"Kalmorvaty\" (\"Cislo\", \"Text\") "
                                                    "VALUES ('2027/01/00001/XYZ', 'Cement')")));
        QCOMPARE(found(QStringLiteral("kabel")), QStringList{});
        QCOMPARE(found(QStringLiteral("cement")), QStringList{QStringLiteral("2027/01/00001/XYZ")});
    }

    // Among many orders the view of a search is found through the search, or the filter's date index,
    // and sorted, reading the orders its count found. Kept open, it shows on refresh an order another
    // tool wrote meanwhile, and after its own change what the orders hold now, in the count and both
    // directions.
    void aSortedSearchShowsWhatChangedSince_data() {
        QTest::addColumn<QString>("filter");
        QTest::newRow("the search alone") << QString();
        QTest::newRow("with a state and a date range")
            << QStringLiteral("(Vyrizena='False') AND (Datum>='1.12.2026' AND Datum<'1.1.2027')");
    }
    void aSortedSearchShowsWhatChangedSince() {
        QFETCH(QString, filter);
        auto t = orderTable();
        for (int i = 0; i < 40; ++i)
            store(*t, {QStringLiteral("2026/10/%1/XYZ").arg(100 + i), QDate(2026, 10, 1),
                       QStringLiteral("Eva Bílá"), QStringLiteral("Pila Dub"), QStringLiteral("Jan Dub"),
                       QStringLiteral("Jihlava"), QStringLiteral("Hranoly")});
        t->setFilterView(filter, true, QStringLiteral("stastny"));
        QVERIFY(t->readsSorted());
        QCOMPARE(numbersForward(*t), QStringList{kElektro});

        const QString added = QStringLiteral("2026/12/00010/XYZ");
        QVERIFY(test::shellRan(*db_, QStringLiteral("INSERT INTO \"Kalmorvaty\" (\"Cislo\", \"Datum\", "
                                                    "\"Dod_firma\") VALUES ('%1', '2026-12-10 00:00:00.000', "
                                                    "'Elektro Šťastný')")
                                         .arg(added)));
        t->refresh();
        QCOMPARE(numbersForward(*t), (QStringList{kElektro, added}));
        QCOMPARE(numbersBackward(*t), (QStringList{kElektro, added}));
        QCOMPARE(t->recordCount(), 2);

        QVERIFY(t->locate(QStringLiteral("Cislo"), kElektro));
        t->edit();
        t->fieldByName(QStringLiteral("Dod_firma")).setAsString(QStringLiteral("Elektro Veselý"));
        t->fieldByName(QStringLiteral("Dod_osoba")).setAsString(QStringLiteral("Pavel Veselý"));
        t->post();
        QCOMPARE(numbersForward(*t), QStringList{added});
        QCOMPARE(numbersBackward(*t), QStringList{added});
        QCOMPARE(t->recordCount(), 1);
    }

    // The program completing an order writes every column again; the order is found as before, and a
    // text changed in the program is found by its new words only.
    void ordersTheProgramChangesAreFoundByWhatTheyHoldNow() {
        auto t = orderTable();
        QVERIFY(t->locate(QStringLiteral("Cislo"), kElektro));
        t->edit();
        t->fieldByName(QStringLiteral("Vyrizena")).setAsBoolean(true);
        t->fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("Vodiče CYKY navíc"));
        t->post();
        QCOMPARE(found(QStringLiteral("kabel")), QStringList{});
        QCOMPARE(found(QStringLiteral("vodice stastny")), QStringList{kElektro});
        t->deleteRecord();
        QCOMPARE(found(QStringLiteral("vodice")), QStringList{});
    }

    // A database of the layout before the search (version 2: the same tables, no search), of the one
    // whose search on PostgreSQL was a trigram index over the orders themselves (version 3), or of the
    // one whose search on SQLite took every order into its index at once (versions 3 and 4; on
    // PostgreSQL version 4 is this layout), is upgraded in place: every order kept, each found by its
    // words, and new ones too.
    void upgradeKeepsEveryOrderAndFindsIt_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("from version 2") << 2;
        QTest::newRow("from version 3") << 3;
        QTest::newRow("from version 4") << 4;
    }
    void upgradeKeepsEveryOrderAndFindsIt() {
        QFETCH(int, version);
        store::Backend& admin = db_->admin();
        const bool sqlite = db_->engine() == test::Engine::Sqlite;
        const QString name = QStringLiteral("\"_Hledani_Kalmorvaty\"");
        auto dropTrigger = [&](const char* trigger) {
            admin.execute(QLatin1String("DROP TRIGGER \"kv_h_Kalmorvaty_") + QLatin1String(trigger) +
                          QLatin1Char('"'));
        };
        if (sqlite) {
            for (const char* trigger : {"insert", "update", "delete"})
                dropTrigger(trigger);
            admin.execute(QStringLiteral("DROP TABLE \"_Hledani_Kalmorvaty_Nove\"")); // and its trigger
            if (version == 2) {
                admin.execute(QLatin1String("DROP TABLE ") + name);
            } else {
                // That layout's triggers wrote each order's entry into the index at once.
                const QString entry =
                    QLatin1String("INSERT INTO ") + name + QLatin1String(" (rowid, \"Text\") ") +
                    store::TextSearch::foldedRowsSql(
                        QStringLiteral("NEW.\"_id\""),
                        store::TextSearch::joinedFieldsSql(data::tableDef(QStringLiteral("Kalmorvaty")),
                                                           QStringLiteral("NEW."))) +
                    QLatin1Char(';');
                const QString gone =
                    QLatin1String("DELETE FROM ") + name + QLatin1String(" WHERE rowid = OLD.\"_id\";");
                admin.execute(QLatin1String("CREATE TRIGGER \"kv_h_Kalmorvaty_insert\" AFTER INSERT ON "
                                            "\"Kalmorvaty\" FOR EACH ROW BEGIN ") +
                              entry + QLatin1String(" END"));
                admin.execute(QLatin1String("CREATE TRIGGER \"kv_h_Kalmorvaty_update\" AFTER UPDATE ON "
                                            "\"Kalmorvaty\" FOR EACH ROW BEGIN ") +
                              gone + QLatin1Char(' ') + entry + QLatin1String(" END"));
                admin.execute(QLatin1String("CREATE TRIGGER \"kv_h_Kalmorvaty_delete\" AFTER DELETE ON "
                                            "\"Kalmorvaty\" FOR EACH ROW BEGIN ") +
                              gone + QLatin1String(" END"));
                admin.execute(
                    QLatin1String("INSERT INTO ") + name + QLatin1String(" (rowid, \"Text\") ") +
                    store::TextSearch::foldedRowsSql(
                        QStringLiteral("\"_id\""),
                        store::TextSearch::joinedFieldsSql(data::tableDef(QStringLiteral("Kalmorvaty"))),
                        QStringLiteral("\"Kalmorvaty\"")));
            }
        } else if (version < 4) {
            admin.execute(QLatin1String("DROP TABLE ") + name);
            admin.execute(QStringLiteral("DROP FUNCTION \"kv_h_Kalmorvaty\"() CASCADE"));
            admin.execute(QStringLiteral("DROP STATISTICS \"kv_h_Kalmorvaty_text\""));
            if (version == 2) {
                admin.execute(QStringLiteral("DROP FUNCTION kv_hledani(text)"));
                admin.execute(QStringLiteral("DROP EXTENSION pg_trgm"));
                admin.execute(QStringLiteral("DROP EXTENSION unaccent"));
            } else {
                // That layout's folding function ran in a parallel plan's helpers too.
                admin.execute(QStringLiteral("ALTER FUNCTION kv_hledani(text) PARALLEL SAFE"));
                admin.execute(
                    QLatin1String("CREATE INDEX ") + name +
                    QLatin1String(" ON \"Kalmorvaty\" USING gin (kv_hledani(") +
                    store::TextSearch::joinedFieldsSql(data::tableDef(QStringLiteral("Kalmorvaty"))) +
                    QLatin1String(") gin_trgm_ops)"));
            }
        }
        admin.execute(QStringLiteral("UPDATE \"_Verze\" SET \"Verze\" = ?"), {version});
        QCOMPARE(data::databaseVersion(admin), version);

        const data::UpgradeReport report = data::upgradeDatabase(admin);
        QCOMPARE(report.from, version);
        QCOMPARE(report.to, data::kSchemaVersion);
        QCOMPARE(data::databaseVersion(admin), data::kSchemaVersion);

        station_ = std::make_unique<test::TestStation>(*db_);
        auto t = orderTable();
        QCOMPARE(numbersForward(*t), (QStringList{kPlech, kVentil, kSrouby, kElektro, kCement}));
        QCOMPARE(found(QStringLiteral("stastny kabel")), QStringList{kElektro});
        QCOMPARE(found(QStringLiteral("2026/11")), (QStringList{kVentil, kSrouby}));
        if (!sqlite) { // the index over the orders went, and its name is the search table's
            const QList<store::Row> kind = admin.query(
                QStringLiteral("SELECT relkind FROM pg_class WHERE oid = to_regclass(?)"), {name}, 1);
            QCOMPARE(kind.value(0).value(0).toString(), QStringLiteral("r"));
            const QList<store::Row> parallel = admin.query(
                QStringLiteral("SELECT CAST(proparallel AS text) FROM pg_proc WHERE proname = 'kv_hledani'"),
                {}, 1);
            QCOMPARE(parallel.value(0).value(0).toString(), QStringLiteral("r"));
        }
        store(*t, {QStringLiteral("2026/12/00006/JNO"),
                   QDate(2026, 12, 10),
                   QStringLiteral("Jan Novák"),
                   QStringLiteral("Barvy Čermák"),
                   {},
                   QStringLiteral("Kolín"),
                   QStringLiteral("Email bílý")});
        QCOMPARE(found(QStringLiteral("cermak")), QStringList{QStringLiteral("2026/12/00006/JNO")});
        if (sqlite) { // the new order's entry waits beside the index, the five are in it
            QCOMPARE(searchEntries(true), 1);
            QCOMPARE(searchEntries(false), 5);
        }
        QCOMPARE(data::upgradeDatabase(admin).from, data::kSchemaVersion); // a second run does nothing
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestStoreSearch t;
    return test::runPerEngine(t, argc, argv);
}

#include "tst_storesearch.moc"
