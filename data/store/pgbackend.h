// The server engine: PostgreSQL through libpq. SERVER is the host (host:port), LOGIN the user, the
// decoded HESLO the password and the alias the database; whatever SERVER.INI does not say (TLS,
// password file, service file, time-outs) comes from libpq's environment and files. Statements are
// prepared once per text and read in binary form. Record locks are session advisory locks, which the
// server drops when a station's session ends; so a lost session is renewed only at a clean point,
// with no transaction open and no record lock held.
#pragma once

#include "backend.h"

#include <QHash>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace kv::store {

class PgBackend : public Backend {
public:
    explicit PgBackend(const ConnectParams& params);
    ~PgBackend() override;

    QString engineName() const override { return QStringLiteral("PostgreSQL"); }
    QList<Row> query(const QString& sql, const QVariantList& params, int maxRows) override;
    qint64 execute(const QString& sql, const QVariantList& params) override;
    qint64 insert(const QString& sql, const QVariantList& params) override;
    bool tableExists(const QString& table) override;
    QStringList columnNames(const QString& table) override;
    QString insertSql(const QString& table, const QStringList& columns) const override;
    QString timestampFromMillisSql(const QString& column) const override;
    QString booleanFromFlagSql(const QString& column) const override;
    QString widenTextSql(const QString& table, const QString& column, int length) const override;
    QStringList sortKeyTriggerSql(const TableDef& def) const override;
    void keysWritten(const QString& table) override;
    // The extensions pg_trgm and unaccent, a fold function of them, and a table of the searched fields'
    // folded text, one row an order, with a GIN trigram index; triggers keep it in step.
    void createTextSearch(const TableDef& def) override;
    // Listed: the rows of the search's table that hold the words. Row by row: the row's own fields.
    QString textSearchSql(const TableDef& def, const QStringList& words, SearchWay way,
                          QVariantList* params) const override;
    QString textSearchRowsSql(const TableDef& def, const QStringList& words,
                              QVariantList* params) const override;
    // The planner never pulls a subquery with an OFFSET up into the query around it.
    QString planFenceSql() const override { return QStringLiteral(" OFFSET 0"); }
    // The comparison inside COALESCE, an expression the planner keeps as it stands and matches to no
    // index; a comparison with a null stays no match.
    QString unindexedTerm(const QString& term) const override {
        return QLatin1String("COALESCE(") + term + QLatin1String(", FALSE)");
    }
    bool joinsIndexes() const override { return true; }
    // The ids as one text, decimal numbers joined by commas, which crosses the wire in both directions
    // as any text parameter does. Listed rows are looked up one by one, while a range's index gives its
    // rows to be read in the order of the table's pages (a month of a million orders: 85 to 175 ms
    // listed against 33 to 45), so only a search's rows are listed (listedRowsReadAsCheaply).
    QString idListSql(const QString& column) const override {
        return QLatin1String("coalesce(string_agg(CAST(") + column + QLatin1String(" AS text), ','), '')");
    }
    QString idListRowsSql() const override {
        return QStringLiteral("SELECT unnest(CAST(string_to_array(?, ',') AS bigint[]))");
    }
    // Every statement is planned for its values (sessionSettings), so the list is a constant to the
    // planner, which tests it through a hash table of its own.
    QString idListMemberSql(const QString& column) const override {
        return column + QLatin1String(" = ANY(CAST(string_to_array(?, ',') AS bigint[]))");
    }

    // libpq keywords for the connection: what SERVER.INI gives (host, port, user, password, dbname) and
    // what the program itself needs; nothing that would hide libpq's environment variables and files.
    static QList<std::pair<QByteArray, QByteArray>> connectionKeywords(const ConnectParams& params);

protected:
    bool connectionAlive() const override;
    bool engineTryLock(quint32 tableTag, qint64 rowId, int waitMs) override;
    void engineUnlock(quint32 tableTag, qint64 rowId) override;
    QString binaryTypeName() const override { return QStringLiteral("BYTEA"); }
    QString keyColumnType() const override { return QStringLiteral("BIGSERIAL PRIMARY KEY"); }

private:
    PGresult* run(const QString& sql, const QVariantList& params);
    void renewSession(const QString& sql);
    void sessionSettings();
    QString sessionLostText() const;
    [[noreturn]] void fail(const QString& message, const QString& sql, PGresult* res);
    static PGconn* connectTo(const ConnectParams& params, const QString& database);
    // The steps of createTextSearch().
    QString createFoldFunction();
    void createTextSearchTriggers(const TableDef& def);
    void createFoldStatistics(const TableDef& def);

    PGconn* conn_ = nullptr;
    QHash<QString, QByteArray> statements_; // SQL text -> prepared statement name
    int nextStatement_ = 0;
};

} // namespace kv::store
