// Building a table cursor's SQL texts from its definition and active index.
#include "tablesql.h"

namespace kv::store {

quint32 tableTag(const QString& tableName) {
    // This is FNV-1a over the UTF-16 code units of the lowercased name, so names that differ only
    // in case get the same lock tag.
    quint32 h = 2166136261u;
    for (QChar c : tableName.toLower()) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

Table::Sql::Sql(const TableDef& def) {
    table = Backend::quote(def.name);
    QStringList fieldCols, keyCols;
    for (const FieldDef& f : def.fields)
        fieldCols << Backend::quote(f.name);
    for (int i = 0; i < def.indexes.size(); ++i) {
        const IndexDef& ix = def.indexes[i];
        keyCols << Backend::quote(sortKeyColumn(ix.name));
        QList<int> positions;
        for (const QString& name : ix.fields)
            positions << def.fieldIndex(name);
        indexFields << positions;
        if (!def.activeIndex.isEmpty() && ix.name.compare(def.activeIndex, Qt::CaseInsensitive) == 0)
            activeIndex = i;
    }
    sequential = activeIndex < 0;
    const QString id = Backend::quote(QStringLiteral("_id"));
    if (sequential) {
        columns = id + QLatin1String(", ") + fieldCols.join(QLatin1String(", "));
        fieldOffset = 1;
        orderColumns = id;
        orderTerms = {id};
        orderAsc = id;
        orderDesc = id + QLatin1String(" DESC");
        after = id + QLatin1String(" > ?");
        before = id + QLatin1String(" < ?");
    } else {
        const QString key = keyCols[activeIndex];
        columns = id + QLatin1String(", ") + key + QLatin1String(", ") + fieldCols.join(QLatin1String(", "));
        fieldOffset = 2;
        orderColumns = key + QLatin1String(", ") + id;
        orderTerms = {key, id};
        orderAsc = orderColumns;
        orderDesc = key + QLatin1String(" DESC, ") + id + QLatin1String(" DESC");
        after = QLatin1Char('(') + key + QLatin1String(", ") + id + QLatin1String(") > (?, ?)");
        before = QLatin1Char('(') + key + QLatin1String(", ") + id + QLatin1String(") < (?, ?)");
    }
    writtenColumns = fieldCols + keyCols;
    if (!keyCols.isEmpty()) {
        const QString missing =
            QLatin1Char('(') + keyCols.join(QLatin1String(" IS NULL OR ")) + QLatin1String(" IS NULL)");
        keysMissing = QLatin1String("EXISTS (SELECT 1 FROM ") + table + QLatin1String(" WHERE ") + missing +
                      QLatin1Char(')');
        QStringList read{id}, unchanged;
        for (const QList<int>& positions : std::as_const(indexFields))
            for (int p : positions)
                if (p >= 0 && !keyFields.contains(p))
                    keyFields << p;
        for (int p : std::as_const(keyFields)) {
            read << fieldCols[p];
            unchanged << fieldCols[p] + QLatin1String(" IS NOT DISTINCT FROM ?");
        }
        missingRows =
            Backend::selectSql(read.join(QLatin1String(", ")), table, {missing}, {}, Backend::Paging::Limit);
        keysUpdate = Backend::updateSql(table, keyCols);
        if (!unchanged.isEmpty())
            keysUpdate += QLatin1String(" AND ") + unchanged.join(QLatin1String(" AND "));
    }
    update = Backend::updateSql(table, writtenColumns);
    remove = Backend::deleteSql(table);
}

void Table::Sql::useEngine(const Backend& backend) {
    if (insertEngine == backend.engineName())
        return;
    insert = backend.insertSql(table, writtenColumns);
    fence = backend.planFenceSql();
    QStringList asc, desc;
    for (const QString& column : std::as_const(orderTerms)) {
        const QString term = backend.unindexedOrderSql(column);
        asc << term;
        desc << term + QLatin1String(" DESC");
    }
    unindexedAsc = asc.contains(QString()) ? QString() : asc.join(QLatin1String(", "));
    unindexedDesc = asc.contains(QString()) ? QString() : desc.join(QLatin1String(", "));
    insertEngine = backend.engineName();
}

// The rows under `where` that the engine finds by the conditions alone, sorted with `paging`, and `list`
// of them. Where the engine has an ORDER BY no index serves (SQLite's unary plus) the statement says
// just that, and the engine finds the rows through the conditions' indexes and sorts them, taking apart
// only the rows it keeps. Elsewhere the rows are found in a subquery it plans on its own, which gives
// only the sort keys, and the rows kept are read again by their ids. Sorting whole rows found in such a
// subquery took every column of every row found: on SQLite the 12,402 orders of a month among a million
// took twice the time the engine needs to find and sort them, the keys first and the rows by their ids
// a quarter more.
QString Table::Sql::sortedRows(const QString& list, const QStringList& where, bool ascending,
                               Backend::Paging paging) const {
    const QString& unindexed = ascending ? unindexedAsc : unindexedDesc;
    if (!unindexed.isEmpty())
        return Backend::selectSql(list, table, where, unindexed, paging);
    const QString& order = ascending ? orderAsc : orderDesc;
    const QString id = Backend::quote(QStringLiteral("_id"));
    const QString found = QLatin1Char('(') + Backend::selectSql(orderColumns, table, where) + fence +
                          QLatin1String(") AS ") + Backend::quote(QStringLiteral("v"));
    const QString kept = Backend::selectSql(id, found, {}, order, paging);
    return Backend::selectSql(list, table, {id + QLatin1String(" IN (") + kept + QLatin1Char(')')}, order);
}

QString Table::Sql::select(const QStringList& where, bool ascending, Backend::Paging paging,
                           bool sorted) const {
    if (sorted)
        return sortedRows(columns, where, ascending, paging);
    return Backend::selectSql(columns, table, where, ascending ? orderAsc : orderDesc, paging);
}

QString Table::Sql::first(const QStringList& where, bool sorted) const {
    const QString list = probes() ? columns + QLatin1String(", ") + keysMissing : columns;
    if (sorted)
        return sortedRows(list, where, true, Backend::Paging::Limit);
    if (!where.isEmpty())
        return Backend::selectSql(list, table, where, orderAsc, Backend::Paging::Limit);
    return Backend::selectSql(list, table, {}, orderAsc) + QLatin1String(" LIMIT 1");
}

QString Table::Sql::walk(const QString& member, bool ascending, const QString& from, bool probe,
                         Backend::Paging paging) const {
    const QString order = ascending ? orderAsc : orderDesc;
    const QString reach =
        QLatin1Char('(') +
        Backend::selectSql(orderColumns, table, from.isEmpty() ? QStringList() : QStringList{from}, order,
                           Backend::Paging::Limit) +
        QLatin1String(") AS ") + Backend::quote(QStringLiteral("w"));
    const QString id = Backend::quote(QStringLiteral("_id"));
    const QString kept = Backend::selectSql(id, reach, {member}, order, paging);
    return Backend::selectSql(probe ? columns + QLatin1String(", ") + keysMissing : columns, table,
                              {id + QLatin1String(" IN (") + kept + QLatin1Char(')')}, order);
}

QString Table::Sql::idSpan() const {
    const QString id = Backend::quote(QStringLiteral("_id"));
    // Each end in a subquery of its own: an engine finds a lone MIN or MAX at the end of the index,
    // both in one select by reading the whole table.
    return QLatin1String("SELECT (SELECT MAX(") + id + QLatin1String(") FROM ") + table +
           QLatin1String(") - (SELECT MIN(") + id + QLatin1String(") FROM ") + table + QLatin1String(") + 1");
}

} // namespace kv::store
