// How the table store reads a filtered view of the orders, on both engines: a view narrowed by a date
// range or a search is found through that date's index or the search's and sorted, not by walking the
// order numbers and testing each row (a search holding many orders walks the numbers' index alone,
// where the engine tests its entries against the rows the count found), and it holds the same records
// in the same order, page by page and both ways, as the walk along the index would.
#include "tests/support/testdatabase.h"
#include "tests/support/viewnumbers.h"

#include "data/store/collationkey.h"
#include "data/store/filter.h"
#include "data/store/textsearch.h"
#include "data/store/valueconv.h"

#include "data/schema.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace kv;
using kv::store::Table;
using kv::test::numbersBackward;
using kv::test::numbersForward;

namespace {

// Orders a month of which is a few dozen, their numbers following their dates as issued numbers do.
constexpr int kOrders = 6000;

QVariant stamp(const QDateTime& t) {
    return store::toParam(store::FieldType::DateTime, store::dateTimeToStored(t));
}

// Written with plain SQL, many rows a statement, as the benchmark's database is: 70 % completed, a
// tenth of those cancelled, each settled two days before its delivery date at ten o'clock.
void fill(store::Backend& backend) {
    const QStringList columns{"Cislo",      "Datum",        "Termin_dod", "Vyrizena",
                              "Stornovana", "Vyrizena_dne", "_k_Cislo"};
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << store::Backend::quote(c);
        marks << QStringLiteral("?");
    }
    const QString row = QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    QRandomGenerator rng(7);
    store::Transaction tx(backend);
    constexpr int kBatch = 200;
    for (int first = 0; first < kOrders; first += kBatch) {
        QVariantList params;
        QStringList rows;
        for (int i = first; i < first + kBatch; ++i) {
            const QDate d = QDate(2020, 1, 1).addDays(rng.bounded(2500));
            const QString cislo = QStringLiteral("%1/%2/%3/JNO")
                                      .arg(d.year())
                                      .arg(d.month(), 2, 10, QLatin1Char('0'))
                                      .arg(i + 1, 5, 10, QLatin1Char('0'));
            const bool done = rng.bounded(10) < 7, cancelled = done && i % 10 == 0;
            const QDate delivery = d.addDays(14);
            params << cislo << stamp(d.startOfDay()) << stamp(delivery.startOfDay()) << done << cancelled
                   << (done ? stamp(QDateTime(delivery.addDays(-2), QTime(10, 0))) : QVariant())
                   << store::collationKey(cislo);
            rows << row;
        }
        backend.execute(QLatin1String("INSERT INTO \"Kalmorvaty\" (") + quoted.join(QLatin1String(", ")) +
                            QLatin1String(") VALUES ") + rows.join(QLatin1String(", ")),
                        params);
    }
    tx.commit();
}

} // namespace

class TestStorePlan : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::TestStation> station_;

    // The view's numbers as the engine gives them when told to walk the order numbers' index.
    QStringList walked(const QString& filterText, const QString& search) {
        const store::TableDef& def = data::tableDef(QStringLiteral("Kalmorvaty"));
        const auto filter = store::Filter::parse(filterText, def);
        QStringList where{filter->sql()};
        QVariantList params = filter->params();
        if (const QString searched =
                store::TextSearch(search).sql(db_->admin(), def, store::SearchWay::Listed, &params);
            !searched.isEmpty())
            where << searched;
        where.removeAll(QString());
        QStringList out;
        for (const store::Row& r : db_->admin().query(
                 store::Backend::selectSql(QStringLiteral("\"Cislo\""), QStringLiteral("\"Kalmorvaty\""),
                                           where, QStringLiteral("\"_k_Cislo\", \"_id\"")),
                 params))
            out << r[0].toString();
        return out;
    }

    QString plan(const QString& sql, const QVariantList& params) {
        const bool sqlite = db_->engine() == test::Engine::Sqlite;
        QStringList lines;
        for (const store::Row& r : db_->admin().query(
                 (sqlite ? QLatin1String("EXPLAIN QUERY PLAN ") : QLatin1String("EXPLAIN ")) + sql, params))
            lines << r.last().toString();
        return lines.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void initTestCase() {
        db_ = std::make_unique<test::TestDatabase>(test::currentEngine());
        db_->createSchema();
        fill(db_->admin());
        if (db_->engine() == test::Engine::Sqlite) {
            // The engine's statistics come from the program itself: a station that has read a range
            // gathers them as it closes. Without them SQLite takes the state flags' index.
            test::TestStation first(*db_);
            auto t = first.openTable(QStringLiteral("Kalmorvaty"));
            t->setFilterView(QStringLiteral("(Vyrizena='True' AND Datum>='1.3.2024' AND Datum<'1.4.2024')"),
                             true);
            t->first();
        } else {
            // What the server knows of a table in use; its autovacuum gathers it on its own in time.
            db_->admin().execute(QStringLiteral("ANALYZE"));
        }
        station_ = std::make_unique<test::TestStation>(*db_);
    }
    void cleanupTestCase() {
        station_.reset();
        db_.reset();
    }

    // The filter texts the orders filter window builds, and its search. `index`: a pattern of the date
    // index or the search's the engine must find the rows through (empty: any, or none); every range here
    // holds far fewer orders than Table::kSortedViewRows, so each is sorted unless it holds more than
    // one in Table::kSortedViewShare of the table's; the views without a range walk the index.
    void filteredViewsChooseTheirReadingAndKeepTheWalksOrder_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("walks");
        const QString created = QStringLiteral("(Datum>='1.3.2024' AND Datum<'1.4.2024')");
        const QString settled = QStringLiteral("(Vyrizena_Dne>='1.3.2024' AND Vyrizena_dne<'1.5.2024')");
        const QString delivery = QStringLiteral("(Termin_dod>='10.3.2024' AND Termin_dod<'21.4.2024')");
        const QString completed = QStringLiteral("(Vyrizena='True' AND Stornovana='False')");
        const QString open = QStringLiteral("(Vyrizena='False')");
        const QString cancelled = QStringLiteral("(Vyrizena='True' AND Stornovana='True')");
        auto both = [](const QString& a, const QString& b) { return a + QLatin1String(" AND ") + b; };
        QTest::newRow("all orders by creation date") << created << true << "ix_Kalmorvaty_Datum"
                                                     << "" << false;
        QTest::newRow("all orders by settling date") << settled << true << "ix_Kalmorvaty_Vyrizena_dne"
                                                     << "" << false;
        QTest::newRow("all orders by delivery date") << delivery << true << "Termin_dod"
                                                     << "" << false;
        QTest::newRow("completed by creation date")
            << both(completed, created) << true << "ix_Kalmorvaty_Datum"
            << "" << false;
        QTest::newRow("open by delivery date") << both(open, delivery) << true << "Termin_dod"
                                               << "" << false;
        QTest::newRow("cancelled by settling date")
            << both(cancelled, settled) << true << "ix_Kalmorvaty_Vyrizena_dne"
            << "" << false;
        QTest::newRow("completed, three ranges")
            << both(completed, both(created, both(settled, delivery))) << true
            << "ix_Kalmorvaty_(Datum|Vyrizena_dne|Vyrizena_Termin_dod|Termin_dod)\\b"
            << "" << false;
        // Open orders late today: a third of all, spread along the order numbers: the walk meets them
        // at once, where sorting would read them all for every window of rows.
        QTest::newRow("overdue") << "(Vyrizena='False' AND Termin_dod<'11.12.2026')" << false << ""
                                 << "" << false;
        // Flags alone spread their records along the order numbers: the walk finds the first ones at once.
        QTest::newRow("open, no range") << open << false << ""
                                        << "" << false;
        QTest::newRow("completed, no range") << completed << false << ""
                                             << "" << false;
        // A search finds its few orders through its own index wherever they lie along the numbers, with
        // a state and a range as well. Alone, on SQLite, the reads take the rows its count found there.
        QTest::newRow("search for part of the number") << "" << true << "_Hledani_Kalmorvaty|json_each"
                                                       << "2024/03" << false;
        QTest::newRow("completed, searched, by creation date") << both(completed, created) << true << ""
                                                               << "jno 2024/03" << false;
        // A word every order holds: alone, the walk meets it at once and tests each row it passes;
        // with a narrow range, the range's index finds the few rows and each is tested for the word.
        QTest::newRow("a common word alone") << "" << false << ""
                                             << "jno" << false;
        QTest::newRow("a common word, completed, by creation date")
            << both(completed, created) << true << "ix_Kalmorvaty_Datum"
            << "jno" << false;
        // A search holding many orders, spread along the numbers: where the engine tests an index entry
        // against the count's list, the reads walk the numbers' index alone and keep the listed ones.
        QTest::newRow("a tenth of the orders") << "" << true << "_Hledani_Kalmorvaty|json_each"
                                               << "7/jno" << true;
        // Many orders all near the end of the numbers: the walk from the start meets none within its
        // reach, and the sorted read finds them; from the end it meets them at once.
        QTest::newRow("nine months at the end of the numbers")
            << "" << true << "_Hledani_Kalmorvaty|json_each"
            << "2026/0" << true;
    }
    void filteredViewsChooseTheirReadingAndKeepTheWalksOrder() {
        QFETCH(QString, filter);
        QFETCH(bool, sorted);
        QFETCH(QString, index);
        QFETCH(QString, search);
        QFETCH(bool, walks);
        auto t = station_->openTable(QStringLiteral("Kalmorvaty"));
        t->setFilterView(filter, true, search);
        QCOMPARE(t->readsSorted(), sorted);
        QVariantList params;
        const QString shown = plan(t->firstScreenSql(32, &params), params);
        if (walks && !db_->admin().idListMemberSql(QStringLiteral("_id")).isEmpty())
            QVERIFY2(shown.contains(QLatin1String("Index Only Scan using \"ix_Kalmorvaty_Cislo\"")),
                     qPrintable(shown));
        else if (sorted)
            QVERIFY2(!shown.contains(QLatin1String("ix_Kalmorvaty_Cislo")), qPrintable(shown));
        // A sorted view's rows are found where it is counted.
        const QString found = sorted ? plan(t->countSql(&params), params) : shown;
        if (!index.isEmpty())
            QVERIFY2(found.contains(QRegularExpression(index)), qPrintable(found));

        const QStringList expected = walked(filter, search);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(t->recordCount(), expected.size());
        QCOMPARE(numbersForward(*t), expected);
        QCOMPARE(numbersBackward(*t), expected);
        // A page of the grid from the start, the middle (read from the start) and near the end (read
        // backwards from it).
        for (int from : {0, int(expected.size()) / 2 - 3, int(expected.size()) - 5}) {
            QStringList page;
            for (const store::Record& r : t->rows(from, 7))
                page << r.values[0].toString();
            QCOMPARE(page, expected.mid(from, 7));
        }
    }

    // A common word within a narrow range is met row by row through the range's index alone: the
    // states are tested on each row it gives. An engine joining indexes is told so by the terms'
    // form, or it would add the completed flag's index, which holds most of the table, to the
    // month's; SQLite takes one index, and its statistics lead it to the month's.
    void aCommonWordInARangeTestsTheStatesOnEachRow() {
        auto t = station_->openTable(QStringLiteral("Kalmorvaty"));
        t->setFilterView(
            QStringLiteral(
                "(Vyrizena='True' AND Stornovana='False') AND (Datum>='1.3.2024' AND Datum<'1.4.2024')"),
            true, QStringLiteral("jno"));
        QVERIFY(t->readsSorted());
        QVariantList params;
        const QString sql = t->countSql(&params);
        for (const QString& column : {QStringLiteral("Vyrizena"), QStringLiteral("Stornovana")})
            QVERIFY2(sql.contains(
                         db_->admin().unindexedTerm(store::Backend::quote(column) + QLatin1String(" = ?"))) ==
                         db_->admin().joinsIndexes(),
                     qPrintable(sql));
        const QString found = plan(sql, params);
        QVERIFY2(found.contains(QLatin1String("ix_Kalmorvaty_Datum")), qPrintable(found));
        QVERIFY2(!found.contains(
                     QRegularExpression(QStringLiteral("ix_Kalmorvaty_(Vyrizena|Vyrizena_Stornovana)\\b"))),
                 qPrintable(found));
    }

    // Of ranges over several columns the narrowest one's index finds the rows: the store counts each and
    // writes the wider ones as terms no index serves. SQLite keeps no distribution of the dates to tell
    // which range is narrower, and PostgreSQL, joining both ranges' indexes, takes the dates for
    // unrelated.
    void severalRangesLeaveTheNarrowestToItsIndex_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("narrowest");
        const QString cancelled = QStringLiteral("(Vyrizena='True' AND Stornovana='True') AND ");
        QTest::newRow("created in a month, settled in two")
            << cancelled + "(Datum>='1.3.2024' AND Datum<'1.4.2024') AND "
                           "(Vyrizena_dne>='1.3.2024' AND Vyrizena_dne<'1.5.2024')"
            << "Datum";
        QTest::newRow("created in two months, settled in one")
            << cancelled + "(Datum>='1.2.2024' AND Datum<'1.4.2024') AND "
                           "(Vyrizena_dne>='1.3.2024' AND Vyrizena_dne<'1.4.2024')"
            << "Vyrizena_dne";
    }
    void severalRangesLeaveTheNarrowestToItsIndex() {
        QFETCH(QString, filter);
        QFETCH(QString, narrowest);
        auto t = station_->openTable(QStringLiteral("Kalmorvaty"));
        t->setFilterView(filter, true);
        QVERIFY(t->readsSorted());
        QVariantList params;
        const QString sql = t->countSql(&params);
        const QString found = plan(sql, params);
        for (const QString& column : {QStringLiteral("Datum"), QStringLiteral("Vyrizena_dne")}) {
            const bool unindexed = sql.contains(
                db_->admin().unindexedTerm(store::Backend::quote(column) + QLatin1String(" >= ?")));
            QVERIFY2(unindexed == (column != narrowest), qPrintable(sql));
            QVERIFY2(found.contains(QRegularExpression(QLatin1String("ix_Kalmorvaty_") + column +
                                                       QLatin1String("\\b"))) == (column == narrowest),
                     qPrintable(found));
        }
        const QStringList expected = walked(filter, {});
        QVERIFY(!expected.isEmpty());
        QCOMPARE(t->recordCount(), expected.size());
        QCOMPARE(numbersForward(*t), expected);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestStorePlan t;
    return test::runPerEngine(t, argc, argv);
}

#include "tst_storeplan.moc"
