// Writes the benchmark orders database through the store's backend, many rows per statement.
#include "ordersdb.h"

#include "data/schema.h"
#include "data/schemaddl.h"
#include "data/store/collationkey.h"
#include "data/store/valueconv.h"

#include <QDir>
#include <QRandomGenerator>
#include <cstdio>

namespace kv::bench {
namespace {

// Orders are generated one by one into a flat parameter list, which is sent as one multi-row
// INSERT each time 200 rows are pending, with a shorter statement for the remainder. The fill that
// takes a folder only prepares connection parameters and hands an opened backend to the other one.
// The station constructors delegate in a chain: folder to parameters, parameters to a filled
// database, and last the opening of session, table and data source over it.
constexpr int kRowsPerStatement = 200;

// The order here must match the order in which fillOrders appends its values: both have 15
// entries, and the placeholders are bound by position alone.
const char* const kOrderColumns[] = {"Cislo",       "Datum",    "Termin_dod", "Zpusob_platby", "Doprava",
                                "Objednal",    "Email",    "Dod_firma",  "Dod_osoba",     "Dod_Obec",
                                "Dod_Telefon", "Vyrizena", "Stornovana", "Text",          "_k_Cislo"};

// Two rows give "VALUES (?, ...), (?, ...)" with 30 placeholders; `rows` must be at least 1, or
// nothing follows VALUES.
QString insertSql(int rows) {
    QStringList columns, row, all;
    for (const char* c : kOrderColumns) {
        columns << store::Backend::quote(QLatin1String(c));
        row << QStringLiteral("?");
    }
    const QString one = QLatin1Char('(') + row.join(QLatin1String(", ")) + QLatin1Char(')');
    for (int i = 0; i < rows; ++i)
        all << one;
    return QLatin1String("INSERT INTO \"Kalmorvaty\" (") + columns.join(QLatin1String(", ")) +
           QLatin1String(") VALUES ") + all.join(QLatin1String(", "));
}

} // namespace

void fillOrders(store::Backend& backend, int rows) {
    data::createMissing(backend);
    store::Transaction tx(backend);
    const QString full = insertSql(kRowsPerStatement);
    // The fixed seed repeats the same dates and flags on every run, so timings compare like with
    // like.
    QRandomGenerator rng(42);
    const QDate start(2020, 1, 1);
    QVariantList params;
    for (int i = 0; i < rows; ++i) {
        // Offsets run from 0 to 2499 days, so dates end in November 2026. A first order dated in
        // March 2021 is numbered 2021/03/00001/JNO.
        const QDate d = start.addDays(rng.bounded(2500));
        // The database takes a number once: the sequence is the row's own.
        const QString cislo = QStringLiteral("%1/%2/%3/JNO")
                                  .arg(d.year())
                                  .arg(d.month(), 2, 10, QLatin1Char('0'))
                                  .arg(i + 1, 5, 10, QLatin1Char('0'));
        // Draws 0 to 6 out of 0 to 9 count as completed.
        const bool done = rng.bounded(10) < 7;
        params << cislo << store::toParam(store::FieldType::DateTime, store::dateTimeToStored(d.startOfDay()))
               << store::toParam(store::FieldType::DateTime,
                                 store::dateTimeToStored(d.addDays(14).startOfDay()))
               << QStringLiteral("Převodem") << QStringLiteral("Kurýr") << QStringLiteral("Ing. Jan Novák")
               << QStringLiteral("novak@example.cz") << QStringLiteral("Stavebniny Čížek s.r.o.")
               << QStringLiteral("Petr Čížek") << QStringLiteral("Hradec Králové")
               << QStringLiteral("495 123 456") << done << false
               << QStringLiteral("Objednáváme u Vás 20 ks cementu.\r\nDodání na stavbu.")
               << store::collationKey(cislo);
        const int pending = int(params.size() / std::size(kOrderColumns));
        if (pending == kRowsPerStatement || i == rows - 1) {
            // With 450 rows, two full statements go out and then one of 50; with 0 rows the loop
            // sends nothing.
            backend.execute(pending == kRowsPerStatement ? full : insertSql(pending), params);
            params.clear();
        }
    }
    tx.commit();
    // Refreshes the query planner's statistics once the rows are committed.
    backend.execute(QStringLiteral("ANALYZE"));
}

void fillOrders(const QString& folder, int rows) {
    QDir().mkpath(folder);
    store::ConnectParams p;
    p.folder = folder;
    p.database = QStringLiteral("Kalmorvaty");
    p.createMissing = true;
    fillOrders(*store::openBackend(p), rows);
}

OrdersStation::OrdersStation(const QString& folder, int rows)
    : OrdersStation(
          [&] {
              QDir().mkpath(folder);
              store::ConnectParams p;
              p.folder = folder;
              p.database = QStringLiteral("Kalmorvaty");
              p.createMissing = true;
              return p;
          }(),
          rows) {}

OrdersStation::OrdersStation(const store::ConnectParams& params, int rows)
    : OrdersStation([&] {
          std::printf("filling %d orders (%s)...\n", rows,
                      params.protocol == store::ConnectParams::Protocol::TcpIp ? "PostgreSQL" : "SQLite");
          std::fflush(stdout);
          fillOrders(*store::openBackend(params), rows);
          return params;
      }()) {}

OrdersStation::OrdersStation(const store::ConnectParams& params) {
    transport.setProtocol(params.protocol);
    transport.setServerName(params.server);
    client.setUserName(params.user);
    client.setPassword(params.password);
    client.setActive(true);
    session.setFolder(params.folder);
    session.setDefaultDatabase(params.database);
    session.setActive(true);
    table.setDefinition(data::tableDef(QStringLiteral("Kalmorvaty")));
    table.setDatabaseName(params.database);
    table.open();
    source.setDataSet(&table);
}

} // namespace kv::bench
