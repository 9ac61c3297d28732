// The orders' text search over --rows orders of varied Czech texts (900 suppliers in 40 towns, 50 goods,
// 16 orderers): a one-word and a three-word search and a search with a state and a date range, each
// as the list shows its first screen (the view set, its count for the scroll bar, the screen's rows),
// against the raw engine running the same indexed statements; and adding an order with the search's
// index kept in step against adding it without the index. Group "orders.search" (run with "orders"), on
// SQLite, and on PostgreSQL too when KV_TEST_PG names a server (the throwaway one of tools/pgtemp.sh).
#include "benchcase.h"
#include "ordersdb.h"
#include "rawengine.h"
#include "serverdatabase.h"

#include "data/schema.h"
#include "data/schemaddl.h"
#include "data/store/collationkey.h"
#include "data/store/filter.h"
#include "data/store/sqlitebackend.h"
#include "data/store/table.h"
#include "data/store/textsearch.h"
#include "data/store/valueconv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <limits>

namespace kv::bench {
namespace {

const char* const kKinds[] = {"Elektro", "Stavebniny",  "Kovo",     "Dřevo",        "Instalatérství",
                              "Barvy",   "Železářství", "Nářadí",   "Obklady",      "Střechy",
                              "Okna",    "Podlahy",     "Autodíly", "Zahradnictví", "Papírnictví"};
const char* const kSurnames[] = {
    "Šťastný", "Čížek",    "Dvořák",  "Novák", "Procházka", "Kříž",     "Horák",      "Němec",
    "Marek",   "Pokorný",  "Růžička", "Beneš", "Fiala",     "Sedláček", "Doležal",    "Zeman",
    "Kolář",   "Navrátil", "Čermák",  "Urban", "Vaněk",     "Blažek",   "Křížek",     "Kovář",
    "Bartoš",  "Vlček",    "Polák",   "Musil", "Šimek",     "Konečný",  "Kratochvíl", "Hájek",
    "Jelínek", "Král",     "Růžek",   "Holub", "Bureš",     "Sýkora",   "Tichý",      "Mach"};
const char* const kForms[] = {"s.r.o.", "a.s.", "spol. s r.o.", ""};
const char* const kFirstNames[] = {"Jan", "Petr", "Pavel", "Josef", "Tomáš", "Martin", "Jiří",   "Karel",
                                   "Eva", "Jana", "Marie", "Lenka", "Hana",  "Věra",   "Zdeněk", "Lukáš"};
const char* const kTowns[] = {"Hradec Králové",
                              "Pardubice",
                              "Jičín",
                              "Chrudim",
                              "Náchod",
                              "Trutnov",
                              "Rychnov nad Kněžnou",
                              "Kolín",
                              "Kutná Hora",
                              "Liberec",
                              "Jablonec nad Nisou",
                              "Semily",
                              "Turnov",
                              "Mladá Boleslav",
                              "Nymburk",
                              "Poděbrady",
                              "Litomyšl",
                              "Svitavy",
                              "Ústí nad Orlicí",
                              "Česká Třebová",
                              "Vysoké Mýto",
                              "Holice",
                              "Přelouč",
                              "Jaroměř",
                              "Broumov",
                              "Hořice",
                              "Nová Paka",
                              "Vrchlabí",
                              "Brno",
                              "Praha",
                              "Olomouc",
                              "Zlín",
                              "Plzeň",
                              "Ostrava",
                              "Jihlava",
                              "Třebíč",
                              "Žďár nad Sázavou",
                              "Havlíčkův Brod",
                              "Chotěboř",
                              "Polička"};
const char* const kGoods[] = {"kabel CYKY 3x2,5",
                              "kabel CYKY 5x1,5",
                              "vodič CY 6 zelenožlutý",
                              "jistič 16 A",
                              "zásuvka dvojitá bílá",
                              "vypínač řazení 1",
                              "krabice KU 68",
                              "trubka elektroinstalační 16",
                              "cement portlandský CEM I",
                              "písek praný 0-4 mm",
                              "štěrk 8-16",
                              "cihla plná",
                              "tvárnice Porotherm 30",
                              "sádrokarton 12,5 mm",
                              "profil CW 50",
                              "hmoždinky 8x40",
                              "šrouby M8x60 pozink",
                              "matice M8",
                              "podložky 8,4",
                              "vruty do dřeva 5x50",
                              "hřebíky 100 mm",
                              "lepidlo na obklady",
                              "spárovací hmota šedá",
                              "obklad bílý lesk 20x25",
                              "dlažba mrazuvzdorná 30x30",
                              "barva fasádní bílá",
                              "penetrace hloubková",
                              "štětec plochý 50",
                              "váleček malířský",
                              "lak na dřevo bezbarvý",
                              "prkna smrková 25 mm",
                              "hranoly 10x10",
                              "OSB deska 18 mm",
                              "latě 4x6",
                              "střešní tašky",
                              "okapový žlab 125",
                              "svod 100 mm",
                              "okno plastové 120x150",
                              "dveře vnitřní 80 L",
                              "klika se štítem",
                              "podlaha laminátová dub",
                              "podložka pod podlahu",
                              "lišta soklová",
                              "rukavice pracovní",
                              "páska izolační černá",
                              "silikon sanitární",
                              "pěna montážní",
                              "vrták do betonu 8",
                              "kotouč řezný 125",
                              "žebřík hliníkový"};
const char* const kUnits[] = {"ks", "m", "bal.", "t", "m2"};

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

const char* const kSearchColumns[] = {
    "Cislo",       "Datum",     "Termin_dod", "Zpusob_platby", "Doprava",   "Objednal",     "Funkce",
    "Telefon",     "Email",     "Dod_firma",  "Dod_osoba",     "Dod_ulice", "Dod_Obec",     "Dod_PSC",
    "Dod_Telefon", "Dod_email", "Vyrizena",   "Stornovana",    "Text",      "Vyrizena_dne", "_k_Cislo"};
constexpr int kSuppliers = 900;
constexpr int kSearchRowsPerStatement = 100;

QVariant stamp(const QDateTime& t) {
    return store::toParam(store::FieldType::DateTime, store::dateTimeToStored(t));
}

// One order's values in the program's field order (kSearchColumns without the sort key): its supplier one
// of kSuppliers (firm, contact and town go together), one to four lines of goods; 70 % completed, a
// tenth of those cancelled.
QVariantList orderRow(QRandomGenerator& rng, int sequence) {
    const int s = int(rng.bounded(kSuppliers));
    const QString surname = utf8(kSurnames[(s * 7) % std::size(kSurnames)]);
    const QString firm = (utf8(kKinds[s % std::size(kKinds)]) + QLatin1Char(' ') + surname +
                          QLatin1Char(' ') + QLatin1String(kForms[(s / 15) % std::size(kForms)]))
                             .trimmed();
    const QString contact = utf8(kFirstNames[s % std::size(kFirstNames)]) + QLatin1Char(' ') + surname;
    const QString town = utf8(kTowns[(s * 11) % std::size(kTowns)]);
    const int orderer = int(rng.bounded(int(std::size(kFirstNames))));
    const QString ordererName = utf8(kFirstNames[orderer]) + QLatin1Char(' ') +
                                utf8(kSurnames[(orderer * 3 + 1) % std::size(kSurnames)]);
    QString text = QStringLiteral("Objednáváme u Vás:");
    const int lines = 1 + int(rng.bounded(4));
    for (int l = 1; l <= lines; ++l)
        text += QStringLiteral("\r\n%1. %2 - %3 %4")
                    .arg(l)
                    .arg(utf8(kGoods[rng.bounded(int(std::size(kGoods)))]))
                    .arg(1 + rng.bounded(200))
                    .arg(QLatin1String(kUnits[rng.bounded(int(std::size(kUnits)))]));
    text += QStringLiteral("\r\nDodání na stavbu %1.").arg(utf8(kTowns[rng.bounded(int(std::size(kTowns)))]));
    const QDate d = QDate(2020, 1, 1).addDays(rng.bounded(2500));
    const QString cislo = QStringLiteral("%1/%2/%3/%4")
                              .arg(d.year())
                              .arg(d.month(), 2, 10, QLatin1Char('0'))
                              .arg(sequence, 6, 10, QLatin1Char('0'))
                              .arg(utf8(kFirstNames[orderer]).left(1) + surname.left(1));
    const bool done = rng.bounded(10) < 7, cancelled = done && rng.bounded(10) == 0;
    const QDate due = d.addDays(14);
    return {cislo,
            d.startOfDay(),
            due.startOfDay(),
            QStringLiteral("Převodem"),
            QStringLiteral("Kurýr"),
            ordererName,
            QStringLiteral("nákupčí"),
            QStringLiteral("495 000 111"),
            QStringLiteral("nakup@firma.cz"),
            firm,
            contact,
            QStringLiteral("Hlavní %1").arg(s % 90 + 1),
            town,
            QStringLiteral("500 02"),
            QStringLiteral("495 %1").arg(100000 + s),
            QStringLiteral("obchod@dodavatel%1.cz").arg(s),
            done,
            cancelled,
            text,
            done ? QVariant(QDateTime(due.addDays(-2), QTime(10, 0))) : QVariant()};
}

// The same as the engine takes it: date-times as timestamps, and the number's sort key.
QVariantList storedRow(QVariantList row) {
    for (QVariant& v : row)
        if (v.typeId() == QMetaType::QDateTime)
            v = stamp(v.toDateTime());
    return row << store::collationKey(row[0].toString());
}

// The triggers that keep the search's table in step (on PostgreSQL with their function).
void dropSearchTriggers(store::Backend& backend) {
    if (backend.engineName() == QLatin1String("SQLite")) {
        for (const char* event : {"insert", "update", "delete"})
            backend.execute(QStringLiteral("DROP TRIGGER \"kv_h_Kalmorvaty_%1\"").arg(QLatin1String(event)));
    } else {
        backend.execute(QStringLiteral("DROP FUNCTION \"kv_h_Kalmorvaty\"() CASCADE"));
    }
}

// The search's objects dropped again, as in a database of the layout before them.
void dropSearch(store::Backend& backend) {
    dropSearchTriggers(backend);
    if (backend.engineName() != QLatin1String("SQLite"))
        backend.execute(QStringLiteral("DROP STATISTICS \"kv_h_Kalmorvaty_text\""));
    else
        backend.execute(QStringLiteral("DROP TABLE \"_Hledani_Kalmorvaty_Nove\""));
    backend.execute(QStringLiteral("DROP TABLE \"_Hledani_Kalmorvaty\""));
}

// The tables without the search, then the orders, many rows a statement in one transaction.
void fillWithoutSearch(store::Backend& backend, int rows) {
    data::createMissing(backend);
    dropSearch(backend);
    QStringList columns, marks, all;
    for (const char* c : kSearchColumns) {
        columns << store::Backend::quote(QLatin1String(c));
        marks << QStringLiteral("?");
    }
    const QString one = QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    auto insert = [&](int n) {
        QStringList values;
        for (int i = 0; i < n; ++i)
            values << one;
        return QLatin1String("INSERT INTO \"Kalmorvaty\" (") + columns.join(QLatin1String(", ")) +
               QLatin1String(") VALUES ") + values.join(QLatin1String(", "));
    };
    const QString full = insert(kSearchRowsPerStatement);
    QRandomGenerator rng(28);
    store::Transaction tx(backend);
    QVariantList params;
    for (int i = 0; i < rows; ++i) {
        params << storedRow(orderRow(rng, i + 1));
        const int pending = int(params.size() / qsizetype(std::size(kSearchColumns)));
        if (pending == kSearchRowsPerStatement || i == rows - 1) {
            backend.execute(pending == kSearchRowsPerStatement ? full : insert(pending), params);
            params.clear();
        }
    }
    tx.commit();
}

// Orders added one by one through the store, each in its own transaction as the new order window
// saves it; milliseconds an order, one run of 200. The embedded engine's log is written back into the
// database first: the bulk writes before leave a long one, whose copying would fall on whichever order
// comes first.
double addingMs(store::Table& t, store::Backend& backend, QRandomGenerator& rng, int& sequence) {
    constexpr int kOrders = 200;
    if (backend.engineName() == QLatin1String("SQLite"))
        backend.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {}, 1);
    return timeMs(
               [&] {
                   for (int i = 0; i < kOrders; ++i)
                       t.insertRecord(orderRow(rng, ++sequence));
               },
               1) /
           kOrders;
}

struct Adding {
    double with = std::numeric_limits<double>::max();
    double without = std::numeric_limits<double>::max();
};

// Adding an order with the search's index kept in step and without, in turns on the same database,
// best of three runs of each. Measured once each, before and after the index was made, the two met the
// machine and the files in different states (the engine's log and checkpoints after the bulk writes),
// and the ratio moved from 1.07 to 1.71 between runs of one build. For the runs without, the triggers go
// and come back after; the orders added meanwhile are deleted again, so that the search's table holds
// every order.
Adding addingOrders(store::Table& t, store::Backend& backend, QRandomGenerator& rng, int& sequence) {
    Adding out;
    for (int run = 0; run < 3; ++run) {
        out.with = std::min(out.with, addingMs(t, backend, rng, sequence));
        dropSearchTriggers(backend);
        const QVariant last =
            backend.query(QStringLiteral("SELECT MAX(\"_id\") FROM \"Kalmorvaty\""), {}, 1)[0][0];
        out.without = std::min(out.without, addingMs(t, backend, rng, sequence));
        backend.execute(QStringLiteral("DELETE FROM \"Kalmorvaty\" WHERE \"_id\" > ?"), {last});
        backend.createTextSearch(t.definition());
    }
    return out;
}

void measure(const QString& label, const store::ConnectParams& params, RawEngine& raw, int rows) {
    std::printf("%sfilling %d orders...\n", qPrintable(label), rows);
    std::fflush(stdout);
    fillWithoutSearch(*store::openBackend(params), rows);
    OrdersStation station(params);
    store::Table& t = station.table;
    store::Backend& backend = station.backend();
    const store::TableDef& def = t.definition();
    QRandomGenerator rng(2812);
    int sequence = rows + 1000;

    QElapsedTimer made;
    made.start();
    backend.createTextSearch(def);
    backend.execute(QStringLiteral("ANALYZE"));
    const double madeMs = double(made.elapsed());
    t.close();
    t.open();
    const Adding adding = addingOrders(t, backend, rng, sequence);
    report(label + QStringLiteral("adding an order with the search's index kept in step, against without it"),
           adding.with, adding.without);
    std::printf("%ssearch index made for %d orders in %.1f s\n", qPrintable(label), rows, madeMs / 1000.0);

    // The store reads a view of at most Table::kSortedViewRows records found through the search and
    // sorted, a larger one along the numbers testing each row; a search alone is counted from its own
    // index where the engine keeps one. The raw engine runs the same statements the same way.
    const QString columns = [&] {
        QStringList c{store::Backend::quote(QStringLiteral("_id")),
                      store::Backend::quote(QStringLiteral("_k_Cislo"))};
        for (const store::FieldDef& f : def.fields)
            c << store::Backend::quote(f.name);
        return c.join(QLatin1String(", "));
    }();
    const QString order = QStringLiteral("\"_k_Cislo\", \"_id\"");
    const QString fence = backend.planFenceSql();
    constexpr int kScreen = 32;
    struct Case {
        const char* name;
        QString filter;
        QString search;
    };
    const Case cases[] = {
        {"part of a number", {}, QStringLiteral("004711")},
        {"one word", {}, QStringLiteral("stastny")},
        {"three words", {}, QStringLiteral("cyky stastny kabel")},
        {"one word, completed, created in a month",
         QStringLiteral(
             "(Vyrizena='True' AND Stornovana='False') AND (Datum>='1.3.2024' AND Datum<'1.4.2024')"),
         QStringLiteral("stastny")},
    };
    for (const Case& c : cases) {
        const auto filter = store::Filter::parse(c.filter, def);
        const store::TextSearch search(c.search);
        // The condition the way the rows are met, the filter's terms as `filterSql` writes them, and its
        // parameters.
        auto condition = [&](store::SearchWay way, const QString& filterSql, QVariantList* params) {
            *params = filter->params();
            QStringList where;
            if (!filterSql.isEmpty())
                where << QLatin1Char('(') + filterSql + QLatin1Char(')');
            where << QLatin1Char('(') + search.sql(backend, def, way, params) + QLatin1Char(')');
            return where.join(QLatin1String(" AND "));
        };
        // The store's statements: the search alone counted from its own index where the engine keeps
        // one; a search with a filter probed, and met row by row through the filter's indexes when its
        // words are common and the filter narrow.
        QVariantList searchRowsParams;
        const QString searchRows = search.rowsSql(backend, def, &searchRowsParams);
        const bool alone = filter->sql().isEmpty() && !searchRows.isEmpty();
        const bool probed = !filter->sql().isEmpty() && !searchRows.isEmpty();
        const QString table = QStringLiteral("\"Kalmorvaty\"");
        auto upTo = [&](const QString& select) {
            return raw.prepare(
                QStringLiteral("SELECT COUNT(*) FROM (%1 LIMIT ?) AS \"v\"").arg(select).toUtf8());
        };
        auto rows = [&](const QString& where) {
            return QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, where);
        };
        const int searchProbe = probed ? upTo(searchRows) : -1;
        // The filter's index probed as the store probes it: each range alone, or a filter without one.
        struct Probe {
            int statement;
            QVariantList params;
            QString column; // the range's; empty for a filter without one
        };
        QList<Probe> filterProbes;
        if (probed && !filter->ranges())
            filterProbes << Probe{upTo(rows(filter->sql())), filter->params(), {}};
        for (const QString& column : probed ? filter->rangeColumns() : QStringList()) {
            QVariantList p;
            const QString range = filter->rangeSql(column, &p);
            filterProbes << Probe{upTo(rows(range)), p, column};
        }
        auto number = [&](int statement, const QVariantList& p, int bound) {
            return raw.texts(statement, p + QVariantList{qint64(bound)}).value(0).value(0).toInt();
        };
        // Met row by row, the rows come through the narrowest range's index, on an engine that joins
        // indexes with every other term written so that no index serves it; the probes tell whether
        // and which range, the same on every run.
        const bool common =
            probed && number(searchProbe, searchRowsParams, store::Table::kCommonSearchRows) >=
                          store::Table::kCommonSearchRows;
        QString narrowest;
        int fewest = store::Table::kNarrowFilterRows;
        for (const Probe& f : common ? filterProbes : QList<Probe>()) {
            const int found = number(f.statement, f.params, store::Table::kNarrowFilterRows);
            if (!f.column.isEmpty() && found < fewest) {
                narrowest = f.column;
                fewest = found;
            }
        }
        QVariantList params, rowParams;
        const QString listed = condition(store::SearchWay::Listed, filter->sql(), &params);
        const QString rowByRow =
            condition(store::SearchWay::RowByRow,
                      narrowest.isEmpty() || !backend.joinsIndexes()
                          ? filter->sql()
                          : filter->sqlReadingThrough(narrowest, store::Filter::Others::AllTerms, backend),
                      &rowParams);
        // A view is counted listing the rows it found, where the engine can take them back, and a
        // sorted read reads those.
        const QString idList = backend.idListSql(QStringLiteral("\"_id\""));
        const bool carried = !idList.isEmpty();
        auto listedUpTo = [&](const QString& where) {
            if (!carried)
                return upTo(rows(where));
            return raw.prepare(
                QStringLiteral("SELECT COUNT(*), %1 FROM (SELECT \"_id\" FROM %2 WHERE %3 LIMIT ?) "
                               "AS \"v\"")
                    .arg(backend.idListSql(QStringLiteral("\"_id\"")), table, where)
                    .toUtf8());
        };
        const int countUpTo[2] = {listedUpTo(listed), listedUpTo(rowByRow)};
        const int count =
            alone
                ? raw.prepare(QStringLiteral("SELECT COUNT(*)%1 FROM (%2) AS \"v\"")
                                  .arg(carried ? QLatin1String(", ") + idList : QString(), searchRows)
                                  .toUtf8())
                : raw.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, listed).toUtf8());
        // As the store reads them: ordered so that no index serves the order where the engine can say
        // so, else the found rows' keys sorted and only the rows kept read whole; the limit is the last
        // parameter.
        const QString unindexedOrder =
            backend.unindexedOrderSql(QStringLiteral("\"_k_Cislo\"")).isEmpty()
                ? QString()
                : backend.unindexedOrderSql(QStringLiteral("\"_k_Cislo\"")) + QLatin1String(", ") +
                      backend.unindexedOrderSql(QStringLiteral("\"_id\""));
        auto sortedRead = [&](const QString& where) {
            if (!unindexedOrder.isEmpty())
                return raw.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT ?")
                                       .arg(columns, table, where, unindexedOrder)
                                       .toUtf8());
            return raw.prepare(
                QStringLiteral("SELECT %1 FROM %2 WHERE \"_id\" IN (SELECT \"_id\" FROM (SELECT %5 "
                               "FROM %2 WHERE %3%4) AS \"v\" ORDER BY %5 LIMIT ?) ORDER BY %5")
                    .arg(columns, table, where, fence, order)
                    .toUtf8());
        };
        const int sorted[2] = {sortedRead(listed), sortedRead(rowByRow)};
        const int sortedByIds =
            carried ? sortedRead(QStringLiteral("\"_id\" IN (%1)").arg(backend.idListRowsSql())) : -1;
        // A sorted view of listed rows is walked along the numbers' index where the engine tests an entry
        // against the list and the walk pays (Table::kWalkReach), and read sorted where the walk keeps
        // fewer rows than asked.
        const QString member = backend.idListMemberSql(QStringLiteral("\"_id\""));
        const int span = raw.prepare(QByteArrayLiteral("SELECT (SELECT MAX(\"_id\") FROM \"Kalmorvaty\") - "
                                                       "(SELECT MIN(\"_id\") FROM \"Kalmorvaty\") + 1"));
        const int walkedByIds =
            member.isEmpty()
                ? -1
                : raw.prepare(
                      QStringLiteral("SELECT %1 FROM %2 WHERE \"_id\" IN (SELECT \"_id\" FROM (SELECT "
                                     "%3 FROM %2 ORDER BY %3 LIMIT ?) AS \"w\" WHERE %4 ORDER BY %3 "
                                     "LIMIT ?) ORDER BY %3")
                          .arg(columns, table, order, member)
                          .toUtf8());
        auto readByIds = [&](const QString& ids, int found) {
            const qint64 rows = raw.texts(span, {}).value(0).value(0).toLongLong();
            const qint64 reach = store::Table::kWalkReach *
                                 std::max<qint64>(kScreen, store::Table::kFirstScreenRows) * rows /
                                 std::max(found, 1);
            int kept = 0;
            if (walkedByIds >= 0 && reach <= found * store::Table::kWalkEntriesPerRow)
                kept = raw.run(walkedByIds, {reach, ids, qint64(kScreen)}, kScreen);
            return kept == kScreen ? kept : raw.run(sortedByIds, {ids, qint64(kScreen)}, kScreen);
        };
        const int walked = raw.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT ?")
                                           .arg(columns, table, rowByRow, order)
                                           .toUtf8());
        int shown = 0;
        auto oursScreen = [&] {
            t.setFilterView(c.filter, true, c.search);
            shown = t.recordCount();
            t.rows(0, kScreen);
        };
        const double ours = bestMs([&] { t.setFiltered(false); }, oursScreen, 5);
        // The store's choice between the two readings follows from the count; the raw side takes the
        // same one, counting as the store counts.
        const bool walks = shown > store::Table::kSortedViewRows;
        int read = 0;
        auto rawScreen = [&] {
            if (alone) {
                const QStringList counted = raw.texts(count, searchRowsParams).value(0);
                if (walks)
                    read = raw.run(walked, rowParams, kScreen);
                else if (carried)
                    read = readByIds(counted.value(1), counted.value(0).toInt());
                else
                    read = raw.run(sorted[0], params + QVariantList{qint64(kScreen)}, kScreen);
                return;
            }
            const bool rowWise = probed &&
                                 number(searchProbe, searchRowsParams, store::Table::kCommonSearchRows) >=
                                     store::Table::kCommonSearchRows &&
                                 std::any_of(filterProbes.cbegin(), filterProbes.cend(), [&](const Probe& f) {
                                     return number(f.statement, f.params, store::Table::kNarrowFilterRows) <
                                            store::Table::kNarrowFilterRows;
                                 });
            const QVariantList& p = rowWise ? rowParams : params;
            const QStringList counted = raw.texts(countUpTo[rowWise ? 1 : 0],
                                                  p + QVariantList{qint64(store::Table::kSortedViewRows + 1)})
                                            .value(0);
            if (walks)
                raw.run(count, params);
            if (walks)
                read = raw.run(walked, rowParams, kScreen);
            else if (carried)
                read = readByIds(counted.value(1), counted.value(0).toInt());
            else
                read = raw.run(sorted[rowWise ? 1 : 0], p + QVariantList{qint64(kScreen)}, kScreen);
        };
        const double rawMs = bestMs([] {}, rawScreen, 5);
        if (read != std::min(shown, kScreen))
            std::printf("%ssearch %s: the raw engine read %d orders of the first screen, the store %d\n",
                        qPrintable(label), c.name, read, std::min(shown, kScreen));
        report(label + QStringLiteral("search %1 \"%2\", first screen (%3 orders found)")
                           .arg(QLatin1String(c.name), c.search)
                           .arg(shown),
               ours, rawMs);
    }
    t.setFiltered(false);
}

} // namespace

KV_BENCH_CASE("orders.search") {
    {
        const QString folder = options.workDir + QLatin1String("/search/");
        QDir().mkpath(folder);
        store::ConnectParams p;
        p.folder = folder;
        p.database = QStringLiteral("Kalmorvaty");
        p.createMissing = true;
        store::openBackend(p);
        p.createMissing = false;
        const auto raw = rawSqliteEngine(store::SqliteBackend::databasePath(folder, p.database));
        measure(QString(), p, *raw, options.rows);
    }
    if (!ServerDatabase::available("search"))
        return;
    ServerDatabase db(QStringLiteral("search"));
    store::openBackend(db.params);
    store::ConnectParams p = db.params;
    p.createMissing = false;
    const auto raw = rawPostgresEngine(db.conninfo());
    measure(QStringLiteral("PostgreSQL "), p, *raw, options.rows);
}

} // namespace kv::bench
