// The orders filter: the exact filter texts of every state and range combination, and the filter
// window over a real orders table: the remembered state, ranges applied at once, the overdue state
// and its boxes, what the views hold at the edges of the ranges, and the search box with them.
#include "orderrows.h"
#include "ordersdatabase.h"

#include "orders/formfiltr.h"
#include "orders/orderfilter.h"

#include "base/clock.h"

#include <QTest>

using namespace kv;
using namespace kv::orders;
using kv::test::addOrder;
using kv::test::openOrder;
using kv::test::settledOrder;

namespace {

// The whole suite runs at this moment, so today is 9.12.2026. The overdue limit, the default
// ranges and the settling time of some sample orders follow from it; moving it means recomputing
// the expected texts.
const QDateTime kNow(QDate(2026, 12, 9), QTime(10, 30));

// The clause texts of the ranges the table below uses, written out.
const QString kCreatedClause = QStringLiteral("(Datum>='1.12.2026' AND Datum<'8.12.2026')");
// The two spellings Vyrizena_Dne and Vyrizena_dne are both part of the expected text. The
// comparison is case-sensitive, so evening them out here would fail every row that uses this
// clause.
const QString kSettledClause = QStringLiteral("(Vyrizena_Dne>='2.12.2026' AND Vyrizena_dne<'9.12.2026')");
const QString kDeliveryClause = QStringLiteral("(Termin_dod>='9.12.2026' AND Termin_dod<'17.12.2026')");

// All three ranges get valid dates whatever the mask; only the active flag differs. Mask 5, for
// example, activates creation and delivery, and the dates of the inactive settling range must
// leave no trace in the filter.
FilterRanges rangesOf(int mask) {
    FilterRanges r;
    // The last day belongs to the range, so the clause compares with the day after it: 7.12. here
    // becomes Datum<'8.12.2026' in the expected text.
    r.created = {QDate(2026, 12, 1), QDate(2026, 12, 7), bool(mask & 1)};
    r.settled = {QDate(2026, 12, 2), QDate(2026, 12, 8), bool(mask & 2)};
    r.delivery = {QDate(2026, 12, 9), QDate(2026, 12, 16), bool(mask & 4)};
    return r;
}

// How the orders table's view stands: "on: <text>", with " + words" when it has a search, or "off".
QString viewOf(const store::Table& t) {
    // The switch is asked before the text, so a filter text left in a table that is switched off
    // still reads as "off".
    if (!t.filtered())
        return QStringLiteral("off");
    // With a search but no filter text the result has two spaces after the colon, as in "on:  +
    // kabel cyky".
    return QStringLiteral("on: ") + t.filter() +
           (t.search().isEmpty() ? QString() : QLatin1String(" + ") + t.search());
}

// Moves the table's own cursor through the filtered view and leaves it at the end. The numbers
// come in the view's order, so the expected lists must be in that order too. The isEmpty check
// ends the loop on an empty view whatever eof says.
QStringList numbersShown(store::Table& orders) {
    QStringList numbers;
    for (orders.first(); !orders.eof() && !orders.isEmpty(); orders.next())
        numbers << orders.fieldByName(QStringLiteral("Cislo")).asString();
    return numbers;
}

} // namespace

// One database serves all the tests of a run, and each test builds its own filter or window over
// it. Those windows work on the same table that orders() returns, so a test clicks in the window
// and reads the effect from the table.
class TestOrdersFilter : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrdersDatabase> db_;
    std::unique_ptr<clock::FixedClock> clock_;

    store::Table& orders() { return db_->dm().tabKalmorvaty; }

private Q_SLOTS:
    void initTestCase() {
        // The clock is fixed before the database is built and released after it is gone, so the
        // database never lives under the real date.
        clock_ = std::make_unique<clock::FixedClock>(kNow);
        db_ = std::make_unique<test::OrdersDatabase>(test::currentEngine());
    }
    // Runs before every test and every data row. Orders left by an earlier one would upset the
    // record counts and the lists of numbers.
    void init() { db_->clearOrders(); }
    void cleanupTestCase() {
        db_.reset();
        clock_.reset();
    }

    // Builds 5 states times 8 range masks, 40 rows, plus two written by hand. The expected text is
    // put together here without calling OrdersFilter, so the two can disagree.
    void everyStateAndRangeGivesTheExactFilterText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ranges"); // bit 0 creation, bit 1 settling, bit 2 delivery
        QTest::addColumn<QString>("view");
        const QStringList stateNames{"all", "completed", "open", "cancelled", "overdue"};
        // Has no entry for the overdue state, whose text is added separately below. The index is
        // kind - 1, so the order must follow the state constants, which count from 1.
        const QStringList stateTexts{QString(), QStringLiteral("(Vyrizena='True' AND Stornovana='False')"),
                                     QStringLiteral("(Vyrizena='False')"),
                                     QStringLiteral("(Vyrizena='True' AND Stornovana='True')")};
        const QStringList clauses{kCreatedClause, kSettledClause, kDeliveryClause};
        const QStringList rangeNames{"creation", "settling", "delivery"};
        for (int kind = kAllOrders; kind <= kOverdue; ++kind) {
            for (int mask = 0; mask < 8; ++mask) {
                QStringList parts, names;
                // All orders has an empty text, which would put a stray " AND " before the first
                // range; overdue would index past the end of the list.
                if (kind != kAllOrders && kind != kOverdue)
                    parts << stateTexts[kind - 1];
                for (int r = 0; r < 3; ++r) {
                    if (mask & (1 << r)) {
                        // The name is noted for the overdue state too. Its eight rows expect the
                        // same view, but each keeps a name of its own that tells which ranges were
                        // set.
                        names << rangeNames[r];
                        if (kind != kOverdue) // the overdue state never takes the ranges
                            parts << clauses[r];
                    }
                }
                if (kind == kOverdue)
                    parts << QStringLiteral("(Vyrizena='False' AND Termin_dod<'9.12.2026')");
                // Only all orders with mask 0 leaves no parts, and then the filter must be
                // switched off rather than be on with an empty text.
                const QString view = parts.isEmpty()
                                         ? QStringLiteral("off")
                                         : QStringLiteral("on: ") + parts.join(QLatin1String(" AND "));
                const QString name =
                    stateNames[kind - 1] + QLatin1String(", ") +
                    (names.isEmpty() ? QStringLiteral("no range") : names.join(QLatin1String(" + ")));
                QTest::newRow(qPrintable(name)) << kind << mask << view;
            }
        }
        // Completed orders of the first week of December 2026, written out whole.
        QTest::newRow("example: completed orders created in the first week of December 2026")
            << int(kCompleted) << 1
            << QStringLiteral("on: (Vyrizena='True' AND Stornovana='False') AND (Datum>='1.12.2026' AND "
                              "Datum<'8.12.2026')");
        // Kind 7 takes the ranges as all orders does, so mask 4 leaves the delivery clause alone.
        // The filter still reports 7 as its kind afterwards.
        QTest::newRow("a kind outside 1-5 shows all orders")
            << 7 << 4 << QStringLiteral("on: ") + kDeliveryClause;
    }
    void everyStateAndRangeGivesTheExactFilterText() {
        QFETCH(int, kind);
        QFETCH(int, ranges);
        QFETCH(QString, view);
        OrdersFilter filter;
        filter.setRanges(rangesOf(ranges));
        // Applied to the real table, so the store's parser accepts every text too.
        filter.apply(orders(), kind, clock::today());
        QCOMPARE(viewOf(orders()), view);
        QCOMPARE(filter.kind(), kind);
    }

    void showingSelectsAndAppliesTheRememberedState() {
        TFormFiltr w(db_->dm());
        // A new window starts on the open orders, but the table is filtered only when the window
        // is shown.
        QVERIFY(w.chNevyrizene->isChecked());
        w.show();
        QCOMPARE(viewOf(orders()), QStringLiteral("on: (Vyrizena='False')"));
        w.cdVyrizene->click();
        QCOMPARE(viewOf(orders()), QStringLiteral("on: (Vyrizena='True' AND Stornovana='False')"));
        w.close();
        // Meanwhile the main window switched the filter off after the list.
        orders().setFiltered(false);
        // Moves the selection on the closed window without a click. The next showing must return
        // to the completed orders, the last state the user clicked.
        w.chNevyrizene->setChecked(true);
        w.show();
        QVERIFY(w.cdVyrizene->isChecked());
        QCOMPARE(viewOf(orders()), QStringLiteral("on: (Vyrizena='True' AND Stornovana='False')"));

        w.chVeskere->click();
        w.close();
        // A filter set from elsewhere while the window is closed. Showing the window with all
        // orders remembered must switch it off, not leave it standing.
        orders().setFilter(QStringLiteral("Vyrizena='False'"));
        orders().setFiltered(true);
        w.show();
        QVERIFY(w.chVeskere->isChecked());
        QCOMPARE(viewOf(orders()), QStringLiteral("off"));
    }

    void theRangesStartAroundTodayAndApplyAtOnce() {
        TFormFiltr w(db_->dm());
        w.show();
        const QList<QDateEdit*> pickers{w.fOdZalozeni, w.fDoZalozeni,  w.fOdUzavrena,
                                        w.fDoUzavrena, w.fOdTerminDod, w.fDoTerminDod};
        QList<QDate> dates;
        for (QDateEdit* p : pickers)
            dates << p->date();
        // Creation and settling run from a week ago to today, 2.12. to 9.12.; delivery runs from
        // today to a week ahead, 9.12. to 16.12.
        QCOMPARE(dates, (QList<QDate>{QDate(2026, 12, 2), QDate(2026, 12, 9), QDate(2026, 12, 2),
                                      QDate(2026, 12, 9), QDate(2026, 12, 9), QDate(2026, 12, 16)}));
        QVERIFY(!w.edZalozenaAkt->isChecked() && !w.edAktUkoncena->isChecked() &&
                !w.edChTerminDodAkt->isChecked());

        w.edZalozenaAkt->click();
        QCOMPARE(viewOf(orders()),
                 QStringLiteral("on: (Vyrizena='False') AND (Datum>='2.12.2026' AND Datum<'10.12.2026')"));
        // The range is already active, so changing its date alone must refilter the table, with no
        // further click.
        w.fOdZalozeni->setDate(QDate(2026, 11, 1));
        QCOMPARE(viewOf(orders()),
                 QStringLiteral("on: (Vyrizena='False') AND (Datum>='1.11.2026' AND Datum<'10.12.2026')"));
        w.chVeskere->click();
        QCOMPARE(viewOf(orders()), QStringLiteral("on: (Datum>='1.11.2026' AND Datum<'10.12.2026')"));
        w.edZalozenaAkt->click();
        QCOMPARE(viewOf(orders()), QStringLiteral("off"));
    }

    void aRangeCheckedWhileOverdueIsSelectedStaysUnchecked() {
        TFormFiltr w(db_->dm());
        w.show();
        w.edAktUkoncena->click();
        QVERIFY(w.edAktUkoncena->isChecked());
        w.chPoTerminu->click();
        QVERIFY(!w.edAktUkoncena->isChecked()); // choosing the overdue state unchecks the boxes
        const QString overdue = QStringLiteral("on: (Vyrizena='False' AND Termin_dod<'9.12.2026')");
        QCOMPARE(viewOf(orders()), overdue);
        // Under the overdue state the click does not stick: the box is unchecked again and the
        // table keeps its filter.
        w.edZalozenaAkt->click();
        QVERIFY(!w.edZalozenaAkt->isChecked());
        QCOMPARE(viewOf(orders()), overdue);
        // The condition is empty even though the table carries the overdue text, so that text must
        // not be looked for here.
        QCOMPARE(w.filterState().condition(), QString());
        // Leaving the overdue state finds no range active.
        w.cdVyrizene->click();
        QCOMPARE(viewOf(orders()), QStringLiteral("on: (Vyrizena='True' AND Stornovana='False')"));
    }

    void theViewsHoldWhatTheRangesMean_data() {
        QTest::addColumn<QString>("choice"); // the radio button clicked after the range is set
        QTest::addColumn<QStringList>("shown");
        // Settling range 1.12.-7.12.: it takes the whole 7th, up to the 8th's midnight, which it leaves out.
        QTest::newRow("completed: settled during the last day of the range is in")
            << QStringLiteral("cdVyrizene") << QStringList{"2026/12/00001/JN", "2026/12/00002/JN"};
        QTest::newRow("open orders have no settling date") << QStringLiteral("chNevyrizene") << QStringList{};
        // Order 00004 is cancelled, so it is missing under completed and comes back here. Settled
        // at midnight on 1.12., it also shows that the first day's midnight is in the range;
        // 00005, at midnight on 8.12., is out.
        QTest::newRow("all: the range alone")
            << QStringLiteral("chVeskere")
            << QStringList{"2026/12/00001/JN", "2026/12/00002/JN", "2026/12/00004/JN"};
    }
    void theViewsHoldWhatTheRangesMean() {
        QFETCH(QString, choice);
        QFETCH(QStringList, shown);
        addOrder(orders(),
                 settledOrder(QStringLiteral("2026/12/00001/JN"), QDateTime(QDate(2026, 12, 7), QTime(9, 15)),
                              false, QDate(2026, 12, 15)));
        addOrder(orders(),
                 settledOrder(QStringLiteral("2026/12/00002/JN"),
                              QDateTime(QDate(2026, 12, 6), QTime(23, 59)), false, QDate(2026, 12, 15)));
        addOrder(orders(), openOrder(QStringLiteral("2026/12/00003/JN")));
        addOrder(orders(),
                 settledOrder(QStringLiteral("2026/12/00004/JN"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
                              true, QDate(2026, 12, 15)));
        addOrder(orders(),
                 settledOrder(QStringLiteral("2026/12/00005/JN"), QDateTime(QDate(2026, 12, 8), QTime(0, 0)),
                              false, QDate(2026, 12, 15)));
        TFormFiltr w(db_->dm());
        w.show();
        w.fOdUzavrena->setDate(QDate(2026, 12, 1));
        w.fDoUzavrena->setDate(QDate(2026, 12, 7));
        w.edAktUkoncena->click();
        // The button is found by its object name, so the names in the data rows must match those
        // in the window.
        w.findChild<QRadioButton*>(choice)->click();
        QCOMPARE(numbersShown(orders()), shown);
    }

    // The box narrows what the state and the ranges show once the typing pauses, is remembered for
    // the next showing like the state, and an emptied box narrows nothing.
    void theSearchBoxNarrowsTheStateAndTheRanges() {
        // Completed orders are settled at kNow, the others stay open; the creation date and the
        // text are then overwritten for the search.
        auto order = [](const char* cislo, QDate created, const char* text, bool completed = false) {
            test::OrderRow r =
                completed ? settledOrder(QLatin1String(cislo), kNow) : openOrder(QLatin1String(cislo));
            r.datum = created;
            r.text = QString::fromUtf8(text);
            return r;
        };
        addOrder(orders(), order("2026/11/00001/JN", QDate(2026, 11, 2), "Kabel CYKY 3x2,5 od Šťastného"));
        addOrder(orders(), order("2026/12/00002/JN", QDate(2026, 12, 3), "Kabel CYKY 5x1,5, šťastně dodat"));
        addOrder(orders(), order("2026/12/00003/JN", QDate(2026, 12, 4), "Kabely CYKY, vyřízeno", true));
        addOrder(orders(), order("2026/12/00004/JN", QDate(2026, 12, 5), "Cement 20 ks"));
        TFormFiltr w(db_->dm());
        w.show();
        QCOMPARE(w.edHledat->accessibleName(), QStringLiteral("Hledat"));
        QTest::keyClicks(w.edHledat, QStringLiteral("kabel cyky"));
        // Nothing is read while the clerk types.
        QCOMPARE(viewOf(orders()), QStringLiteral("on: (Vyrizena='False')"));
        // Waits in the event loop until the pause after typing has passed and the words reach the
        // table.
        QTRY_COMPARE(viewOf(orders()), QStringLiteral("on: (Vyrizena='False') + kabel cyky"));
        // Case does not matter to the search. Order 00003 has the words too but is completed, so
        // the open state keeps it out.
        QCOMPARE(numbersShown(orders()), (QStringList{"2026/11/00001/JN", "2026/12/00002/JN"}));

        w.fOdZalozeni->setDate(QDate(2026, 12, 1));
        w.edZalozenaAkt->click();
        // The end of the range is still today, so 1.12. to 9.12. drops order 00001, created on
        // 2.11.
        QCOMPARE(numbersShown(orders()), QStringList{"2026/12/00002/JN"});
        w.chVeskere->click();
        // "kabel" also finds "Kabely", so the completed order 00003 joins once the state no longer
        // excludes it.
        QCOMPARE(numbersShown(orders()), (QStringList{"2026/12/00002/JN", "2026/12/00003/JN"}));
        w.edZalozenaAkt->click();
        QCOMPARE(viewOf(orders()), QStringLiteral("on:  + kabel cyky")); // words alone filter
        QCOMPARE(orders().recordCount(), 3);

        // Closed at once after typing: what was typed is applied as the window goes.
        QTest::keyClicks(w.edHledat, QStringLiteral(" stastn"));
        w.close();
        QCOMPARE(viewOf(orders()), QStringLiteral("on:  + kabel cyky stastn"));
        // "stastn" finds both "Šťastného" and "šťastně", so the search ignores accents as well as
        // case.
        QCOMPARE(numbersShown(orders()), (QStringList{"2026/11/00001/JN", "2026/12/00002/JN"}));
        // The main window opens the list on the open orders alone; the next showing brings the words back.
        orders().setFilterView(QStringLiteral("Vyrizena='False'"), true);
        // The open orders 00001, 00002 and 00004: the words no longer narrow the table, though the
        // window still remembers them.
        QCOMPARE(orders().recordCount(), 3);
        w.show();
        QCOMPARE(w.edHledat->text(), QStringLiteral("kabel cyky stastn"));
        QCOMPARE(w.filterState().search(), QStringLiteral("kabel cyky stastn"));
        QCOMPARE(orders().recordCount(), 2);

        // Enter applies without the pause; an emptied box narrows nothing.
        w.edHledat->clear();
        QTest::keyClick(w.edHledat, Qt::Key_Return);
        // Compared at once, without waiting, because Enter must not depend on the pause. All
        // orders, no range and no words together switch the filter off.
        QCOMPARE(viewOf(orders()), QStringLiteral("off"));
        QCOMPARE(orders().recordCount(), 4);
    }

    // Order 00001 is due today and not yet overdue, 00002 was due yesterday and is. Order 00003
    // has the oldest delivery date but is settled, so it does not count.
    void overdueMeansADeliveryDateBeforeToday() {
        addOrder(orders(), openOrder(QStringLiteral("2026/12/00001/JN"), QDate(2026, 12, 9)));
        addOrder(orders(), openOrder(QStringLiteral("2026/12/00002/JN"), QDate(2026, 12, 8)));
        addOrder(orders(), settledOrder(QStringLiteral("2026/12/00003/JN"), kNow, false, QDate(2026, 12, 1)));
        TFormFiltr w(db_->dm());
        w.show();
        w.chPoTerminu->click();
        QCOMPARE(orders().recordCount(), 1);
        QCOMPARE(orders().fieldByName(QStringLiteral("Cislo")).asString(),
                 QStringLiteral("2026/12/00002/JN"));
    }
};

// The application object must exist before the tests create their windows. The tests run through
// runPerEngine, and initTestCase opens the database for the engine current at that time.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestOrdersFilter t;
    return kv::test::runPerEngine(t, argc, argv);
}

#include "tst_ordersfilter.moc"
