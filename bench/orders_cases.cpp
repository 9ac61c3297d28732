// The orders list and its filter over --rows orders (about a tenth of the completed ones cancelled,
// every settled order with its settling time), on SQLite and, when KV_TEST_PG names a server, on
// PostgreSQL: the list's first screen with the open orders and their state fonts, and each state of
// the filter window applied. The list is measured against the plain grid baseline doing the same
// filter, reading and painting; the filter states against the raw engine running the same
// conditions (the count the list's grid needs and the first record), each after the conditions of
// the state it is applied from, as the list switches from that state, and against the plan an
// engineer would write for the same rows in the same order. On the server each line is followed by
// the round trips per operation.
#include "benchcase.h"
#include "benchdatamodule.h"
#include "ordersdb.h"
#include "plaingrid.h"
#include "rawengine.h"
#include "serverdatabase.h"

#include "base/clock.h"
#include "data/store/filter.h"
#include "data/store/sqlitebackend.h"
#include "orders/formfiltr.h"
#include "orders/formseznamobj.h"
#include "orders/orderstate.h"

#include <QDir>
#include <QImage>
#include <cstdio>

namespace kv::bench {
namespace {

// Cancels about a tenth of the completed orders and gives every settled order its settling time,
// two days before its delivery date at ten o'clock.
void settleSome(store::Backend& backend, bool sqlite) {
    backend.execute(
        QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Stornovana\" = ? WHERE \"Vyrizena\" = ? AND \"_id\" % 10 = 0"),
        {true, true});
    backend.execute(sqlite ? QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Vyrizena_dne\" = "
                                            "strftime('%Y-%m-%d %H:%M:%f', \"Termin_dod\", '-2 days', '+10 hours') "
                                            "WHERE \"Vyrizena\" = 1")
                           : QStringLiteral("UPDATE \"Kalmorvaty\" SET \"Vyrizena_dne\" = \"Termin_dod\" - "
                                            "INTERVAL '2 days' + INTERVAL '10 hours' WHERE \"Vyrizena\""));
    // On the server the updates leave dead rows behind, which its autovacuum would otherwise clear
    // while the cases are being measured.
    backend.execute(sqlite ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
}

struct OrdersEngine {
    QString label;                // prefixes every line
    QString folder;               // the program folder with SERVER.INI
    store::ConnectParams params;  // where the orders are written
    BenchServer server;           // what SERVER.INI says
    std::function<std::unique_ptr<RawEngine>()> raw;
    bool sqlite = true;
};

// A condition's count and its rows from the first, as the raw engine runs it.
struct Condition {
    int count;
    int rows;
    QVariantList params;
};

void measure(const OrdersEngine& e, int rows) {
    {
        auto backend = store::openBackend(e.params);
        std::printf("filling %d orders (%s)...\n", rows, e.sqlite ? "SQLite" : "PostgreSQL");
        std::fflush(stdout);
        fillOrders(*backend, rows);
        settleSome(*backend, e.sqlite);
    }
    writeServerIni(e.folder, e.server);
    std::unique_ptr<data::TDM> dm = connectDataModule(e.folder);
    store::Table& t = dm->tabKalmorvaty;
    const store::TableDef& def = t.definition();
    store::Backend& backend = dm->session.backend(dm->session.defaultDatabase());

    orders::TFormSeznamObj list(*dm);
    list.resize(1000, 800);
    list.show();
    orders::TFormFiltr filter(*dm);
    controls::DBGrid& grid = *list.GridUkazObj;
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);

    const std::unique_ptr<RawEngine> raw = e.raw();
    const QByteArray columns = rawColumns(def);
    const QList<store::FieldType> types = fieldTypes(def);
    const QByteArray order = " ORDER BY \"_k_Cislo\", \"_id\" LIMIT ?";
    auto where = [&](const QString& filterText, QVariantList* params) {
        if (filterText.isEmpty())
            return QByteArray();
        const auto parsed = store::Filter::parse(filterText, def);
        *params = parsed->params();
        return " WHERE " + parsed->sql().toUtf8();
    };
    auto condition = [&](const QString& filterText) {
        QVariantList params;
        const QByteArray w = where(filterText, &params);
        return Condition{raw->prepare("SELECT COUNT(*) FROM \"Kalmorvaty\"" + w),
                         raw->prepare("SELECT " + columns + " FROM \"Kalmorvaty\"" + w + order), params};
    };
    // What an engineer would write for the same rows in the same order: a condition with a date range
    // takes its rows through that date's index (the creation date's where there are several, the
    // narrowest of the filter's ranges) and sorts the few found (SQLite told the index, PostgreSQL
    // given a materialized set to sort); the states alone are best found by walking the number index,
    // as the plain statement does, and counted through their flags' index.
    auto rangeIndex = [](const QString& filterText) -> QByteArray {
        if (filterText.contains(QLatin1String("Datum>=")))
            return "ix_Kalmorvaty_Datum";
        if (filterText.contains(QLatin1String("Termin_dod>=")))
            return "ix_Kalmorvaty_Termin_dod";
        if (filterText.contains(QLatin1String("Vyrizena_Dne>=")))
            return "ix_Kalmorvaty_Vyrizena_dne";
        return {};
    };
    auto ownPlan = [&](const QString& filterText) { return !rangeIndex(filterText).isEmpty(); };
    auto handCondition = [&](const QString& filterText) {
        if (!ownPlan(filterText))
            return condition(filterText);
        QVariantList params;
        const QByteArray w = where(filterText, &params);
        if (e.sqlite) {
            const QByteArray from = " FROM \"Kalmorvaty\" INDEXED BY \"" + rangeIndex(filterText) + "\"" + w;
            return Condition{raw->prepare("SELECT COUNT(*)" + from), raw->prepare("SELECT " + columns + from + order),
                             params};
        }
        return Condition{raw->prepare("SELECT COUNT(*) FROM \"Kalmorvaty\"" + w),
                         raw->prepare("WITH \"v\" AS MATERIALIZED (SELECT " + columns + " FROM \"Kalmorvaty\"" + w +
                                      ") SELECT * FROM \"v\"" + order),
                         params};
    };
    auto rawCount = [&](const Condition& c) { return raw->texts(c.count, c.params).value(0).value(0).toInt(); };
    auto trips = [&](const QString& name, const std::function<void()>& ours, const std::function<void()>& baseline) {
        if (e.sqlite)
            return;
        const quint64 before = backend.roundTrips();
        ours();
        const quint64 o = backend.roundTrips() - before, rawBefore = raw->roundTrips();
        baseline();
        std::printf("%s: round trips per operation %llu, baseline %llu\n", qPrintable(e.label + name),
                    static_cast<unsigned long long>(o), static_cast<unsigned long long>(raw->roundTrips() - rawBefore));
        std::fflush(stdout);
    };

    // The list's first screen as the main window opens it: the open orders filtered in, the grid
    // painted. The filter text is either still the one the main window set last time, or another
    // state's that the filter window left.
    const QString openText = QStringLiteral("Vyrizena='False'");
    const QString completedText = QStringLiteral("(Vyrizena='True' AND Stornovana='False')");
    auto leave = [&](const QString& leftText) {
        t.setFiltered(false);
        t.setFilter(leftText);
    };
    auto showOpen = [&] {
        t.setFilterView(openText, true);
        grid.render(&image);
    };
    const double oursFirst = bestMs([&] { leave(openText); }, showOpen);
    const double oursAfterOther = bestMs([&] { leave(completedText); }, showOpen);
    PlainGrid plain(grid);
    const Condition open = condition(openText);
    const int vyrizena = def.fieldIndex(QStringLiteral("Vyrizena")) + kRawFieldOffset;
    const int stornovana = def.fieldIndex(QStringLiteral("Stornovana")) + kRawFieldOffset;
    const int terminDod = def.fieldIndex(QStringLiteral("Termin_dod")) + kRawFieldOffset;
    auto plainFirst = [&] {
        plain.newView(rawCount(open));
        QList<QStringList> shown = shownTexts(raw->texts(open.rows, open.params, plain.shown()), types);
        QList<QFont> fonts;
        for (const QStringList& r : shown)
            fonts << orders::stateFont(orders::orderState(r[vyrizena] == QLatin1String("True"),
                                                          r[stornovana] == QLatin1String("True"),
                                                          QDate::fromString(r[terminDod], QStringLiteral("d.M.yyyy")),
                                                          clock::today()),
                                       plain.view().font());
        plain.rows().setRows(0, std::move(shown), std::move(fonts));
        plain.view().selectRow(0);
        plain.view().render(&image);
    };
    const double rawFirst = bestMs([] {}, plainFirst);
    const QString firstName =
        QStringLiteral("orders list first screen, open orders with state fonts (%1 rows shown)").arg(plain.shown());
    report(e.label + firstName, oursFirst, rawFirst);
    trips(
        firstName,
        [&] {
            leave(openText);
            showOpen();
        },
        plainFirst);
    report(e.label + QStringLiteral("orders list first screen after another filter state"), oursAfterOther, rawFirst);

    // Each state applied from another, as a click on its radio button: the table moves to the first
    // order of the new view and the list beside the filter counts it; the raw engine counts the
    // orders that meet the same condition and reads the first of them, after doing the same for the
    // state before.
    // The date ranges a state is applied with: the creation, settling and delivery dates.
    enum Ranges { kNone = 0, kCreated = 1, kSettled = 2, kDelivery = 4 };
    struct State {
        const char* name;
        int kind;
        int ranges;
    };
    const State states[] = {{"all", orders::kAllOrders, kNone},
                            {"completed", orders::kCompleted, kNone},
                            {"open", orders::kOpen, kNone},
                            {"cancelled", orders::kCancelled, kNone},
                            {"overdue", orders::kOverdue, kNone},
                            {"all, creation range", orders::kAllOrders, kCreated},
                            {"all, settling range", orders::kAllOrders, kSettled},
                            {"all, delivery range", orders::kAllOrders, kDelivery},
                            {"open, delivery range", orders::kOpen, kDelivery},
                            {"cancelled, creation and settling ranges", orders::kCancelled, kCreated | kSettled},
                            {"completed, three ranges", orders::kCompleted, kCreated | kSettled | kDelivery}};
    filter.fOdZalozeni->setDate(QDate(2024, 3, 1));
    filter.fDoZalozeni->setDate(QDate(2024, 3, 31));
    filter.fOdUzavrena->setDate(QDate(2024, 3, 1));
    filter.fDoUzavrena->setDate(QDate(2024, 4, 30));
    filter.fOdTerminDod->setDate(QDate(2024, 3, 10));
    filter.fDoTerminDod->setDate(QDate(2024, 4, 20));
    auto setRanges = [&](int ranges) {
        filter.applyState(orders::kCompleted); // the overdue state would uncheck the ranges
        filter.edZalozenaAkt->setChecked(ranges & kCreated);
        filter.edAktUkoncena->setChecked(ranges & kSettled);
        filter.edChTerminDodAkt->setChecked(ranges & kDelivery);
        filter.rangesChanged();
    };
    auto rawState = [&](const Condition& state) {
        const int n = rawCount(state);
        raw->run(state.rows, state.params, 1);
        return n;
    };
    filter.show();
    for (const State& s : states) {
        setRanges(s.ranges);
        const int from = s.kind == orders::kOpen ? orders::kCompleted : orders::kOpen;
        filter.applyState(from);
        const QString beforeText = t.filtered() ? t.filter() : QString();
        const Condition before = condition(beforeText), handBefore = handCondition(beforeText);
        auto apply = [&] { filter.applyState(s.kind); };
        const double ours = bestMs([&] { filter.applyState(from); }, apply, 3);
        const int count = t.recordCount();
        const QString text = t.filtered() ? t.filter() : QString();
        const Condition c = condition(text), hand = handCondition(text);
        int rawRows = 0, handRows = 0;
        const double rawMs = bestMs([&] { rawState(before); }, [&] { rawRows = rawState(c); }, 3);
        // Where the hand-written plan is the plain statement, timing it again would only show the noise.
        const double handMs = ownPlan(text) || ownPlan(beforeText)
                                  ? bestMs([&] { rawState(handBefore); }, [&] { handRows = rawState(hand); }, 3)
                                  : (handRows = rawRows, rawMs);
        if (rawRows != count || handRows != count)
            std::printf("orders filter %s: %d orders against the raw engine's %d and the hand plan's %d\n", s.name,
                        count, rawRows, handRows);
        const QString name = QStringLiteral("orders filter %1 (%2 orders)").arg(QLatin1String(s.name)).arg(count);
        report(e.label + name, ours, rawMs);
        report(e.label + name + QStringLiteral(", against the hand-written plan"), ours, handMs);
        filter.applyState(from);
        trips(name, apply, [&] { rawState(c); });
    }
    filter.close();
    list.close();
}

} // namespace

KV_BENCH_CASE("orders") {
    {
        OrdersEngine sqlite;
        sqlite.folder = options.workDir + QLatin1String("/orders/");
        QDir().mkpath(sqlite.folder);
        sqlite.params.folder = sqlite.folder;
        sqlite.params.database = QStringLiteral("Kalmorvaty");
        sqlite.params.createMissing = true;
        const QString path = store::SqliteBackend::databasePath(sqlite.folder, sqlite.params.database);
        sqlite.raw = [path] { return rawSqliteEngine(path); };
        measure(sqlite, options.rows);
    }
    if (!ServerDatabase::available("orders"))
        return;
    ServerDatabase db(QStringLiteral("orders"));
    OrdersEngine postgres;
    postgres.label = QStringLiteral("PostgreSQL ");
    postgres.folder = options.workDir + QLatin1String("/orders-postgres/");
    QDir().mkpath(postgres.folder);
    postgres.params = db.params;
    postgres.server = db.server();
    postgres.raw = [&db] { return rawPostgresEngine(db.conninfo()); };
    postgres.sqlite = false;
    measure(postgres, options.rows);
}

} // namespace kv::bench
