// The embedded engine: one SQLite database file in the program folder, named after the alias.
// Opening never creates the file (unless the set-up program asks), so a missing database is a
// connection failure. Statements are prepared once and kept. Date-times are ISO text with
// milliseconds in TIMESTAMP columns, Booleans 0 and 1 under a CHECK.
#pragma once

#include "backend.h"
#include "sqlitelocks.h"

#include <QHash>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kv::store {

class SqliteBackend : public Backend {
public:
    explicit SqliteBackend(const ConnectParams& params);
    ~SqliteBackend() override;

    static QString databasePath(const QString& folder, const QString& alias);
    // The most memory a connection keeps for cached database pages, KiB. The default 2 MB hold less
    // than one state of the orders filter over a large table: switching between states, or printing
    // the list again, would read the file anew every time. The cache only grows as pages are read,
    // and another station's write empties it.
    static constexpr int kPageCacheKiB = 32 * 1024;
    // How much of the file is read through a memory map instead of copied into that cache; the library
    // caps it at its own limit (2 GB in Debian's build). Orders scattered over a large file, as a search
    // or a month's orders are, are read three times as fast so. A disk failing under a mapped read stops
    // the program instead of showing an error; what it had written stays written, and the embedded
    // database refuses network folders, where a dropped connection would do the same.
    static constexpr qint64 kMappedBytes = qint64(1) << 40;

    QString engineName() const override { return QStringLiteral("SQLite"); }
    QList<Row> query(const QString& sql, const QVariantList& params, int maxRows) override;
    qint64 execute(const QString& sql, const QVariantList& params) override;
    qint64 insert(const QString& sql, const QVariantList& params) override;
    bool tableExists(const QString& table) override;
    QStringList columnNames(const QString& table) override;
    QString timestampFromMillisSql(const QString& column) const override;
    QString booleanFromFlagSql(const QString& column) const override;
    QStringList sortKeyTriggerSql(const TableDef& def) const override;
    // An FTS5 table of trigrams over the folded text, kept by triggers of plain SQL: other tools write
    // orders without the program's functions. The entries of new and changed orders wait beside it,
    // in a plain table (newEntriesName), until there are kNewSearchEntries of them.
    void createTextSearch(const TableDef& def) override;
    static constexpr int kNewSearchEntries = 32;
    static QString newEntriesName(const TableDef& def);
    QString textSearchSql(const TableDef& def, const QStringList& words, SearchWay way,
                          QVariantList* params) const override;
    QString textSearchRowsSql(const TableDef& def, const QStringList& words,
                              QVariantList* params) const override;
    // A subquery with an OFFSET is never folded into its outer query (which has a LIMIT of its own).
    QString planFenceSql() const override { return QStringLiteral(" LIMIT -1 OFFSET 0"); }
    // A unary plus before the column: the term is an expression, no longer the column an index holds.
    QString unindexedTerm(const QString& term) const override { return QLatin1Char('+') + term; }
    QString unindexedOrderSql(const QString& column) const override { return QLatin1Char('+') + column; }
    QString idListSql(const QString& column) const override {
        return QLatin1String("json_group_array(") + column + QLatin1Char(')');
    }
    QString idListRowsSql() const override { return QStringLiteral("SELECT value FROM json_each(?)"); }
    // Either way each row is looked up in the table's own b-tree by its id.
    bool listedRowsReadAsCheaply() const override { return true; }

protected:
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool engineTryLock(quint32 tableTag, qint64 rowId, int waitMs) override;
    void engineUnlock(quint32 tableTag, qint64 rowId) override;
    QString keyColumnType() const override { return QStringLiteral("INTEGER PRIMARY KEY"); }
    QString columnCheck(FieldType type, const QString& quotedColumn) const override;

private:
    // A prepared statement and which of its result columns are declared TIMESTAMP.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::vector<bool> timestamp;
        bool readOnly = true;
    };

    Prepared& prepare(const QString& sql);
    void bind(const Prepared& p, const QVariantList& params, const QString& sql);
    [[noreturn]] void fail(const QString& message, const QString& sql, int rc);
    void finalizeAll();
    // The conditions on the search table `search` for `words`, listed or for one row.
    static QStringList textSearchTerms(const QString& search, const QStringList& words, bool listed,
                                       QVariantList* params);

    sqlite3* db_ = nullptr;
    QString path_;
    QHash<QString, Prepared*> statements_;
    QHash<const void*, Prepared*> byBuffer_; // the key text's buffer -> its statement
    std::unique_ptr<SqliteLocks> locks_;
};

} // namespace kv::store
