// The upgrade from version 1 (date-times as milliseconds, Booleans as 0/1, texts without lengths):
// rename the old table, create the new one, copy the rows through the engine's own conversions,
// drop the old table, then create the indexes (their names move with a renamed table). From version 2
// only the orders' text search is new, from version 3 its table on PostgreSQL, and from version 4 the
// table of new orders' entries on SQLite: creating what is missing makes them, fills them from the
// rows and gives the search its triggers of this layout.
#include "schemaupgrade.h"

#include "schema.h"
#include "schemaddl.h"
#include "schemaversion.h"

namespace kv::data {
namespace {

using store::Backend;

// The SELECT expression that copies one field out of the old table. Date-time and Boolean columns
// go through the engine's conversion from milliseconds and from 0/1. Every other type is copied as
// stored, since version 1 kept those values in a form the new column accepts.
QString converted(const Backend& backend, const store::FieldDef& f) {
    const QString column = Backend::quote(f.name);
    switch (f.type) {
    case store::FieldType::DateTime:
        return backend.timestampFromMillisSql(column);
    case store::FieldType::Boolean:
        return backend.booleanFromFlagSql(column);
    default:
        return column;
    }
}

// Only the first statement of createTableSql() runs before the copy, because that is the CREATE
// TABLE. The indexes and triggers it also returns wait until the old table is dropped.
void rebuildFromVersion1(Backend& backend, const store::TableDef& def) {
    const QString table = Backend::quote(def.name);
    const QString old = Backend::quote(QLatin1String("_v1_") + def.name);
    backend.execute(QLatin1String("ALTER TABLE ") + table + QLatin1String(" RENAME TO ") + old);
    QStringList ddl = backend.createTableSql(def);
    backend.execute(ddl.takeFirst());
    // The storage key is copied unchanged, so every row keeps its "_id". The value list starts as
    // the same quoted column, so the key is copied as is.
    QStringList columns{Backend::quote(QStringLiteral("_id"))};
    QStringList values = columns;
    // The column list and the value list grow in the same stored order, so each converted value
    // lands in its own column.
    for (const QString& name : def.storedFieldOrder()) {
        const store::FieldDef& f = def.fields[def.fieldIndex(name)];
        columns << Backend::quote(f.name);
        values << converted(backend, f);
    }
    // The sort keys are copied byte for byte, so no row needs its keys worked out anew after the
    // upgrade.
    for (const store::IndexDef& ix : def.indexes) {
        columns << Backend::quote(store::sortKeyColumn(ix.name));
        values << columns.last();
    }
    backend.execute(QLatin1String("INSERT INTO ") + table + QLatin1String(" (") +
                    columns.join(QLatin1String(", ")) + QLatin1String(") SELECT ") +
                    values.join(QLatin1String(", ")) + QLatin1String(" FROM ") + old);
    // The old table's indexes moved with it under their old names. Creating the new ones before
    // this drop would meet those names, and CREATE INDEX IF NOT EXISTS would then skip them.
    backend.execute(QLatin1String("DROP TABLE ") + old);
    for (const QString& statement : ddl)
        backend.execute(statement);
    // The rows came in with explicit keys, so the engine must hand out new keys above the highest
    // one copied.
    backend.keysWritten(def.name);
}

} // namespace

UpgradeReport upgradeDatabase(Backend& backend) {
    store::Transaction tx(backend);
    UpgradeReport report;
    report.from = report.to = databaseVersion(backend);
    if (report.from == kNoSchema || report.from == kSchemaVersion)
        return report;
    if (report.from < 1 || report.from > kSchemaVersion)
        throw SchemaVersionError(backend.databaseName(), report.from);
    if (report.from == 1) {
        for (const store::TableDef& def : schema()) {
            if (!backend.tableExists(def.name))
                continue;
            rebuildFromVersion1(backend, def);
            report.tables << def.name;
        }
        writeSchemaVersion(backend);
    } else {
        raiseSchemaVersion(backend);
    }
    createMissing(backend);
    tx.commit();
    report.to = kSchemaVersion;
    return report;
}

} // namespace kv::data
