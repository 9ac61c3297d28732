// The SQL texts one table's cursor needs, built once from its definition: the select list, the order
// of the active index both ways, the keyset conditions that continue from a record, the reads of a
// view sorted after the engine found its rows, and the insert (these two in the form of the engine
// the table is opened on), update and delete statements.
#pragma once

#include "backend.h"
#include "table.h"

namespace kv::store {

class Table::Sql {
public:
    explicit Sql(const TableDef& def);
    // Makes `insert`, `fence` and the unindexed orders for the engine of `backend` (engines differ in
    // how a new key comes back, in what keeps a subquery apart and in what keeps an order off the
    // indexes).
    void useEngine(const Backend& backend);

    QString table;          // "Name"
    QString columns;        // "_id"[, "_k_Index"], fields in the program's order
    int fieldOffset = 1;    // column of the first field in a selected row
    bool sequential = true; // the active index is the storage order
    QString orderColumns;   // the columns of the ORDER BY list, each once
    QStringList orderTerms; // those columns one by one
    QString orderAsc;       // the ORDER BY list
    QString orderDesc;
    QString after; // rows after a (key, id): parameters key, id (or id alone)
    QString before;
    QStringList writtenColumns; // all fields, then all index keys
    QString insert;             // of writtenColumns, for the engine last given to useEngine()
    QString insertEngine;       // that engine's name
    QString fence;              // Backend::planFenceSql() of that engine
    QString unindexedAsc;       // the ORDER BY list written so that no index serves it, for that
    QString unindexedDesc;      // engine (Backend::unindexedOrderSql); empty where it has no such form
    QString update;             // the same, then the storage key
    QString remove;

    QList<QList<int>> indexFields; // per index of the definition: field positions in key order
    int activeIndex = -1;          // position in indexFields, -1 for the sequential index

    // Rows written by other tools lack their sort keys until the program fills them in. All empty for
    // a table without indexes.
    QString keysMissing;  // a column after the select list: whether any row of the table lacks a key
    QString missingRows;  // "_id" and the keyFields of rows lacking a key; parameter: limit
    QString keysUpdate;   // all keys of one row while its keyFields hold what was read; parameters: the
                          // keys, the storage key, the keyFields' values
    QList<int> keyFields; // the fields the indexes read, each once

    bool probes() const { return !keysMissing.isEmpty(); }

    // SELECT of the select list with the given conditions, in index order. `sorted`: the engine finds
    // the rows by the conditions alone (through their own indexes) and sorts them into index order,
    // instead of walking the index and testing each row; the same rows in the same order.
    QString select(const QStringList& where, bool ascending, Backend::Paging paging,
                   bool sorted = false) const;
    // The first row of the view under the given conditions, then the keysMissing column when the table
    // has one. With conditions the last parameter is the limit, 1, as in select(): SQLite plans a
    // filtered read along the index only for a limit it does not know. Without any, LIMIT 1 is
    // written out, so the statement has no parameters and the server plans it once, not at every run.
    QString first(const QStringList& where, bool sorted = false) const;
    // The rows of the view among the first `reach` entries of the index, walked from the start or
    // (`from` being `after` or `before`) from a record, where `member` tests an entry against the
    // view's listed rows; then the keysMissing column when `probe` is set. Parameters: those of
    // `from`, the reach, those of `member`, then the paging's. The walk reads the index alone, so
    // only the rows it keeps are read from the table.
    QString walk(const QString& member, bool ascending, const QString& from, bool probe,
                 Backend::Paging paging) const;
    // The span of the row ids: the rows ever written, found at both ends of the key's index.
    QString idSpan() const;

private:
    QString sortedRows(const QString& list, const QStringList& where, bool ascending,
                       Backend::Paging paging) const;
};

// Stable across processes and program versions: stations agree on lock keys.
quint32 tableTag(const QString& tableName);

} // namespace kv::store
