// What both engines share: transaction nesting, record-lock bookkeeping, statement assembly and the
// choice of engine by protocol.
#include "backend.h"

#include "pgbackend.h"
#include "sqlitebackend.h"
#include "storeerror.h"

namespace kv::store {

// IPX/SPX leaves the switch instead of returning, so it ends in the connection error below, as
// would a value outside the enumeration.
std::unique_ptr<Backend> openBackend(const ConnectParams& params) {
    switch (params.protocol) {
    case ConnectParams::Protocol::SingleUser:
        return std::make_unique<SqliteBackend>(params);
    case ConnectParams::Protocol::TcpIp:
        return std::make_unique<PgBackend>(params);
    case ConnectParams::Protocol::IpxSpx:
        break;
    }
    throw StoreError(StoreError::Kind::Connection,
                     QStringLiteral("Protokol IPX/SPX není v tomto systému k dispozici."), {}, 0, false);
}

// ---- record locks ----

bool Backend::tryLockRow(quint32 tableTag, qint64 rowId, int waitMs) {
    // The count rises only after the engine has granted the lock, so a refused attempt must not be
    // paired with unlockRow().
    if (!engineTryLock(tableTag, rowId, waitMs))
        return false;
    ++heldLocks_;
    return true;
}

void Backend::unlockRow(quint32 tableTag, qint64 rowId) {
    // The count drops even when the connection is gone, and the guard keeps a surplus unlock from
    // taking it below zero.
    if (heldLocks_ > 0)
        --heldLocks_;
    // A lost connection took its locks with it; there is nothing left to release.
    if (connectionAlive())
        engineUnlock(tableTag, rowId);
}

// ---- transactions ----

void Backend::begin() {
    // Only the outermost begin() reaches the engine; nested ones just raise the depth. The depth
    // goes up after the statement, so a BEGIN that throws leaves it at 0 and the next call starts
    // afresh.
    if (depth_ == 0) {
        execute(beginSql());
        rollbackOnly_ = false;
    }
    ++depth_;
}

void Backend::commit() {
    if (depth_ == 0)
        throw StoreError(StoreError::Kind::State, QStringLiteral("Není otevřena žádná transakce."));
    // An inner commit sends nothing: its writes last only if the outermost one succeeds. When
    // upgradeDatabase() calls createMissing(), the inner commit takes the depth from 2 to 1 and
    // the outer one sends COMMIT.
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // An inner level was rolled back, but the engine has no partial rollback here, so the whole
    // transaction is undone and the caller is told by an exception.
    if (rollbackOnly_) {
        rollbackQuietly();
        throw StoreError(StoreError::Kind::State,
                         QStringLiteral("Transakci nelze dokončit: její část se nepodařila a byla odvolána, "
                                        "proto nebylo uloženo nic z celé transakce."));
    }
    // The depth is still 1 here, so a failed COMMIT leads rollbackQuietly() into a real ROLLBACK.
    // Lowering it earlier would make that rollback return at once.
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        rollbackQuietly();
        throw;
    }
    depth_ = 0;
}

// Ends the outermost transaction after a failure; the failure is what the caller reports.
void Backend::rollbackQuietly() {
    // A StoreError from the rollback is swallowed so that it cannot replace the failure that led
    // here; the state is reset so the next begin() opens a new transaction.
    try {
        rollback();
    } catch (const StoreError&) {
        depth_ = 0;
        rollbackOnly_ = false;
    }
}

void Backend::rollback() {
    if (depth_ == 0)
        return;
    // An inner rollback undoes nothing at the engine yet. It marks the transaction, so that the
    // outermost commit() can only end in a rollback; work done at the outer level is lost with it.
    if (depth_ > 1) {
        --depth_;
        rollbackOnly_ = true;
        return;
    }
    // The state is cleared before ROLLBACK is sent, so that even if the statement throws, this
    // object no longer counts itself inside a transaction.
    depth_ = 0;
    rollbackOnly_ = false;
    // Rows written inside are gone again: what cursors read meanwhile is stale.
    noteWrite();
    if (connectionAlive())
        execute(QStringLiteral("ROLLBACK"));
}

// ---- statement assembly ----

bool Backend::changesSchema(const QString& sql) {
    // The blank after each verb makes it match as a whole word, in either case: "create table x"
    // counts. Only the very start is compared, so a statement with leading spaces does not.
    for (const char* verb : {"CREATE ", "ALTER ", "DROP "})
        if (sql.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

// Identifiers cannot be bound as parameters, so they go into the text quoted, with inner quotes
// doubled: a"b becomes "a""b". Quoting also keeps PostgreSQL from folding mixed-case names to
// lower case.
QString Backend::quote(const QString& identifier) {
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Columns, table and conditions go in as given, so the caller quotes them. Values are bound in the
// order of the marks: those of the conditions, then the limit, then the offset.
QString Backend::selectSql(const QString& columns, const QString& table, const QStringList& where,
                           const QString& orderBy, Paging paging) {
    QString sql = QLatin1String("SELECT ") + columns + QLatin1String(" FROM ") + table;
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where.join(QLatin1String(" AND "));
    if (!orderBy.isEmpty())
        sql += QLatin1String(" ORDER BY ") + orderBy;
    if (paging != Paging::None)
        sql += QLatin1String(" LIMIT ?");
    if (paging == Paging::LimitOffset)
        sql += QLatin1String(" OFFSET ?");
    return sql;
}

// The columns arrive already quoted. Their values are bound first and the row's key last: two
// columns take three values.
QString Backend::updateSql(const QString& table, const QStringList& columns) {
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QLatin1String(" = ?");
    return QLatin1String("UPDATE ") + table + QLatin1String(" SET ") + sets.join(QLatin1String(", ")) +
           QLatin1String(" WHERE ") + quote(QStringLiteral("_id")) + QLatin1String(" = ?");
}

QString Backend::deleteSql(const QString& table) {
    return QLatin1String("DELETE FROM ") + table + QLatin1String(" WHERE ") + quote(QStringLiteral("_id")) +
           QLatin1String(" = ?");
}

QString Backend::insertSql(const QString& table, const QStringList& columns) const {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QLatin1String("INSERT INTO ") + table + QLatin1String(" (") + columns.join(QLatin1String(", ")) +
           QLatin1String(") VALUES (") + marks.join(QLatin1String(", ")) + QLatin1Char(')');
}

// A string field without a size becomes TEXT, since there is no length to declare; one of size 17
// becomes VARCHAR(17).
QString Backend::typeName(const FieldDef& field) const {
    switch (field.type) {
    case FieldType::String:
        return field.size > 0 ? QStringLiteral("VARCHAR(%1)").arg(field.size) : QStringLiteral("TEXT");
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case FieldType::Graphic:
        return binaryTypeName();
    }
    return {};
}

// Texts and Booleans are never NULL, so an INSERT that leaves them out stores '' or FALSE.
// Numbers, date-times and graphics may stay NULL. The engine's own check, if it has one for the
// type, comes last.
QString Backend::columnDefinition(const FieldDef& field) const {
    QString def = typeName(field);
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        def += QLatin1String(" NOT NULL DEFAULT ''");
        break;
    case FieldType::Boolean:
        def += QLatin1String(" NOT NULL DEFAULT FALSE");
        break;
    case FieldType::Integer:
    case FieldType::DateTime:
    case FieldType::Graphic:
        break;
    }
    const QString check = columnCheck(field.type, quote(field.name));
    if (!check.isEmpty())
        def += QLatin1Char(' ') + check;
    return def;
}

QString Backend::createIndexSql(const QString& indexName, const QString& table, const QStringList& columns) {
    return QLatin1String("CREATE INDEX IF NOT EXISTS ") + quote(indexName) + QLatin1String(" ON ") +
           quote(table) + QLatin1String(" (") + columns.join(QLatin1String(", ")) + QLatin1Char(')');
}

// CREATE TABLE must stay the first statement: rebuildFromVersion1() takes it off the list, copies
// the rows, and only then runs the rest.
QStringList Backend::createTableSql(const TableDef& def) const {
    const QString id = quote(QStringLiteral("_id"));
    QStringList cols{id + QLatin1Char(' ') + keyColumnType()};
    for (const QString& name : def.storedFieldOrder()) {
        const FieldDef& f = def.fields[def.fieldIndex(name)];
        cols << quote(f.name) + QLatin1Char(' ') + columnDefinition(f);
    }
    for (const IndexDef& ix : def.indexes)
        cols << quote(sortKeyColumn(ix.name)) + QLatin1Char(' ') + binaryTypeName();
    QStringList out{QLatin1String("CREATE TABLE ") + quote(def.name) + QLatin1String(" (") +
                    cols.join(QLatin1String(", ")) + QLatin1Char(')')};
    // The storage key as second column gives rows with equal sort keys a definite order within the
    // index.
    for (const IndexDef& ix : def.indexes)
        out << createIndexSql(QLatin1String("ix_") + def.name + QLatin1Char('_') + ix.name, def.name,
                              {quote(sortKeyColumn(ix.name)), id});
    return out + sortKeyTriggerSql(def);
}

QString Backend::textSearchName(const TableDef& def) {
    return QLatin1String("_Hledani_") + def.name;
}

QString Backend::sortKeyTriggerName(const TableDef& def, const IndexDef& index) {
    return QLatin1String("kv_k_") + def.name + QLatin1Char('_') + index.name;
}

// Builds a trigger condition that is true when an indexed field changed but the sort key did not,
// so the key still belongs to the old values. With "IS" and "IS NOT" for a field A and key K it
// reads: NEW."K" IS OLD."K" AND (NEW."A" IS NOT OLD."A"). The operators should treat NULL as a
// value, since a plain = with NULL is never true.
QString Backend::sortKeyStaleSql(const IndexDef& index, const QString& same, const QString& differs) {
    auto compare = [](const QString& column, const QString& op) {
        return QLatin1String("NEW.") + quote(column) + QLatin1Char(' ') + op + QLatin1String(" OLD.") +
               quote(column);
    };
    QStringList changed;
    for (const QString& field : index.fields)
        changed << compare(field, differs);
    return compare(sortKeyColumn(index.name), same) + QLatin1String(" AND (") +
           changed.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

} // namespace kv::store
