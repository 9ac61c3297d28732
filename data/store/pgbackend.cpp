// The PostgreSQL backend over libpq: connection, prepared statements with text parameters and binary
// results, advisory record locks, and the renewal of a lost session at a clean point only.
#include "pgbackend.h"

#include "isotime.h"
#include "storeerror.h"
#include "textsearch.h"

#include <QtEndian>
#include <cstring>
#include <libpq-fe.h>
#include <memory>

namespace kv::store {
namespace {

// Type OIDs of the binary results the store reads; anything else is read as UTF-8 text.
constexpr Oid kBoolOid = 16, kByteaOid = 17, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kOidOid = 26,
              kFloat8Oid = 701, kTimestampOid = 1114;
// Binary timestamps count microseconds from 2000-01-01; these are 1970's milliseconds to that day.
constexpr qint64 kMsTo2000 = 946684800000;

// Base text of a lost-session error; sessionLostText() appends what was lost with the session.
const QString kSessionLost = QStringLiteral("Spojení s databázovým serverem bylo přerušeno.");

// Result frees a PGresult when its owner leaves scope, including when a later call throws.
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// "?" placeholders become $1, $2, ...; our statements never hold a "?" inside a literal.
QByteArray numbered(const QString& sql) {
    // Each "?" is numbered in order across the whole text, e.g. "a = ? AND b = ?" becomes "a = $1
    // AND b = $2".
    QString out;
    int n = 0;
    for (QChar c : sql) {
        if (c == QLatin1Char('?'))
            out += QLatin1Char('$') + QString::number(++n);
        else
            out += c;
    }
    return out.toUtf8();
}

// Rounds toward negative infinity rather than toward zero: -1500 µs gives -((1500 + 999) / 1000) =
// -2 ms, so a time just before 2000 keeps the earlier millisecond.
qint64 floorDiv1000(qint64 us) {
    return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
}

// Values arrive in binary, big-endian, and are read by the column's type OID; every integer type
// becomes qint64 (a bool 0 or 1), so callers meet one integer type whatever the column's width.
QVariant decode(const PGresult* res, int row, int col, Oid type) {
    if (PQgetisnull(res, row, col))
        return {};
    const char* v = PQgetvalue(res, row, col);
    const int len = PQgetlength(res, row, col);
    switch (type) {
    case kInt8Oid:
        return QVariant(qFromBigEndian<qint64>(v));
    case kInt4Oid:
        return QVariant(qint64(qFromBigEndian<qint32>(v)));
    case kInt2Oid:
        return QVariant(qint64(qFromBigEndian<qint16>(v)));
    case kOidOid:
        return QVariant(qint64(qFromBigEndian<quint32>(v)));
    case kBoolOid:
        return QVariant(qint64(v[0] ? 1 : 0));
    case kByteaOid:
        return QVariant(QByteArray(v, len));
    case kFloat8Oid: {
        const quint64 bits = qFromBigEndian<quint64>(v);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case kTimestampOid: {
        const qint64 us = qFromBigEndian<qint64>(v);
        // 'infinity' and '-infinity' are the extremes of the range: no date this program can show.
        if (us == std::numeric_limits<qint64>::max() || us == std::numeric_limits<qint64>::min())
            return {};
        // Worked example: us = 0 gives 946684800000, the Unix milliseconds of 2000-01-01; us =
        // 1500 gives 1 + that.
        return QVariant(floorDiv1000(us) + kMsTo2000);
    }
    default:
        return QVariant(QString::fromUtf8(v, len));
    }
}

// The host and port libpq actually tried, for the connection error; the colon is left out when
// libpq reports no port.
QString hostAndPort(const PGconn* conn) {
    const QString host = QString::fromUtf8(PQhost(conn));
    const QString port = QString::fromUtf8(PQport(conn));
    return port.isEmpty() ? host : host + QLatin1Char(':') + port;
}

} // namespace

QList<std::pair<QByteArray, QByteArray>> PgBackend::connectionKeywords(const ConnectParams& params) {
    QString host = params.server.trimmed();
    QString port;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    // "db:5433" splits into host "db" and port "5433"; a text with a leading colon or containing
    // ']' is passed whole as the host.
    if (colon > 0 && !host.contains(QLatin1Char(']'), Qt::CaseSensitive)) {
        port = host.mid(colon + 1);
        host = host.left(colon);
    }
    QList<std::pair<QByteArray, QByteArray>> kw;
    auto add = [&kw](const char* key, const QString& value) {
        kw.append(std::make_pair(QByteArray(key), value.toUtf8()));
    };
    // Empty values are left out, so libpq falls back to its own environment variables and defaults
    // for them.
    if (!host.isEmpty())
        add("host", host);
    if (!port.isEmpty())
        add("port", port);
    if (!params.user.isEmpty())
        add("user", params.user);
    if (!params.password.isEmpty())
        add("password", params.password);
    add("dbname", params.database);
    // The program reads and writes UTF-8; the rest only where the environment leaves it open.
    add("client_encoding", QStringLiteral("UTF8"));
    add("fallback_application_name", QStringLiteral("Kalmorvaty"));
    // The environment's PGCONNECT_TIMEOUT, when set, is left to libpq; otherwise ten seconds.
    if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT"))
        add("connect_timeout", QStringLiteral("10"));
    return kw;
}

// The key and value arrays point into kw's byte arrays, so kw must live until PQconnectdbParams
// returns; expand_dbname 0 takes the database name literally.
PGconn* PgBackend::connectTo(const ConnectParams& params, const QString& database) {
    ConnectParams p = params;
    p.database = database;
    const auto kw = connectionKeywords(p);
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : kw) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 0);
}

PgBackend::PgBackend(const ConnectParams& params)
    : Backend(params.database) {
    conn_ = connectTo(params, params.database);
    // Only a failed first connection with createMissing set tries to create the database.
    if (PQstatus(conn_) != CONNECTION_OK && params.createMissing) {
        // The set-up program creates the database from the server's maintenance database.
        PGconn* admin = connectTo(params, QStringLiteral("postgres"));
        if (PQstatus(admin) == CONNECTION_OK) {
            const QByteArray utf8 = params.database.toUtf8();
            char* name = PQescapeIdentifier(admin, utf8.constData(), size_t(utf8.size()));
            // The CREATE result is not inspected: the reconnect that follows decides whether the
            // database is now usable.
            Result r(PQexec(
                admin,
                (QByteArray("CREATE DATABASE ") + name + " ENCODING 'UTF8' TEMPLATE template0").constData()));
            PQfreemem(name);
            PQfinish(conn_);
            conn_ = connectTo(params, params.database);
        }
        PQfinish(admin);
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The error text and host are read before PQfinish, which frees the connection they live
        // in.
        const QString text = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        const QString tried = hostAndPort(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError(
            StoreError::Kind::Connection,
            QStringLiteral("Nelze se připojit k databázi '%1' na serveru PostgreSQL %2 (uživatel '%3').")
                .arg(params.database, tried, params.user),
            text, 0, false);
    }
    // Runs once per new session; renewSession() runs it again after a reset.
    sessionSettings();
}

PgBackend::~PgBackend() {
    PQfinish(conn_);
}

// Each statement is planned for the values it runs with: a plan made once for any values would read a
// date-range filter along the whole index of order numbers instead of the few days asked for.
void PgBackend::sessionSettings() {
    noteRoundTrip();
    // The result is only freed; a failed SET is not reported.
    Result r(PQexec(conn_, "SET client_min_messages = warning; SET plan_cache_mode = force_custom_plan"));
}

// What was lost with the session decides what the user has to do about it.
QString PgBackend::sessionLostText() const {
    // A lost lock is reported first, as it asks the user to cancel the edit; a lost transaction
    // only means nothing was saved.
    if (heldLocks() > 0)
        return kSessionLost +
               QLatin1String(" Rozpracovaný záznam nelze uložit: jeho zámek zanikl se spojením. "
                             "Zrušte úpravu a začněte ji znovu.");
    if (transactionDepth() > 0)
        return kSessionLost + QLatin1String(" Nic z rozpracovaných změn nebylo uloženo.");
    return kSessionLost;
}

bool PgBackend::connectionAlive() const {
    return PQstatus(conn_) == CONNECTION_OK;
}

void PgBackend::fail(const QString& message, const QString& sql, PGresult* res) {
    // The result's message when there is one, otherwise the connection's; the SQLSTATE is read
    // before PQclear frees the result it points into.
    const QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn_)).trimmed();
    const QString state = QString::fromLatin1(res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr);
    const bool alive = connectionAlive();
    PQclear(res);
    // The server aborts the whole transaction at any failure inside it.
    noteTransactionLost();
    // Prepared statements belong to the dead session, so their names must be prepared again on the
    // next one.
    if (!alive)
        statements_.clear();
    // 55P03 (lock not available) and 40P01 (deadlock detected) become Locked even on a live
    // connection; a dead one is Connection with the lost-session text.
    const bool locked = state == QLatin1String("55P03") || state == QLatin1String("40P01");
    throw StoreError(locked  ? StoreError::Kind::Locked
                     : alive ? StoreError::Kind::Engine
                             : StoreError::Kind::Connection,
                     alive ? message : sessionLostText(), text, 0, alive, sql, state);
}

// A new session has none of the old one's transaction and locks. While either is held, saying nothing
// and going on would let a post write without its lock, so the loss is reported instead; the next
// statement after the user has cancelled (no lock, no transaction) renews the session.
void PgBackend::renewSession(const QString& sql) {
    if (transactionDepth() > 0 || heldLocks() > 0)
        throw StoreError(StoreError::Kind::Connection, sessionLostText(),
                         QString::fromUtf8(PQerrorMessage(conn_)).trimmed(), 0, false, sql);
    // Cleared before the reset, as the new session knows none of the old statement names.
    statements_.clear();
    noteRoundTrip();
    PQreset(conn_);
    if (!connectionAlive())
        fail(QString(), sql, nullptr);
    sessionSettings();
}

// Renews a dropped session first, prepares the text on its first use, then runs it; the caller
// owns the returned result.
PGresult* PgBackend::run(const QString& sql, const QVariantList& params) {
    if (!connectionAlive())
        renewSession(sql);
    QByteArray name = statements_.value(sql);
    if (name.isEmpty()) {
        // Names kv1, kv2, ... are unique on this connection; the counter is never reset, so a
        // renewed session never reuses a name.
        name = "kv" + QByteArray::number(++nextStatement_);
        noteRoundTrip();
        // No parameter types are given, so the server infers each one from the statement.
        PGresult* prep = PQprepare(conn_, name.constData(), numbered(sql).constData(), 0, nullptr);
        if (PQresultStatus(prep) != PGRES_COMMAND_OK)
            fail(QStringLiteral("Chyba databáze při přípravě dotazu."), sql, prep);
        PQclear(prep);
        statements_.insert(sql, name);
    }
    const std::size_t n = std::size_t(params.size());
    // storage keeps every value's bytes alive until PQexecPrepared; a null QVariant leaves
    // values[i] null, which libpq sends as SQL NULL.
    std::vector<QByteArray> storage(n);
    std::vector<const char*> values(n, nullptr);
    std::vector<int> lengths(n, 0), formats(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const QVariant& v = params[qsizetype(i)];
        if (v.isNull())
            continue;
        if (v.metaType() == QMetaType::fromType<Timestamp>()) {
            storage[i] = isoFromMillis(v.value<Timestamp>().ms);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray:
                storage[i] = v.toByteArray();
                // Byte arrays go in binary format (1) so their bytes are not escaped; everything
                // else is text (0).
                formats[i] = 1;
                break;
            case QMetaType::QString:
                storage[i] = v.toString().toUtf8();
                break;
            case QMetaType::Bool:
                storage[i] = v.toBool() ? "true" : "false";
                break;
            case QMetaType::Double:
                // Seventeen significant digits let the server read back exactly the same double.
                storage[i] = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            default:
                // Integers, and any other type, go as the decimal text of toLongLong().
                storage[i] = QByteArray::number(v.toLongLong());
                break;
            }
        }
        values[i] = storage[i].constData();
        lengths[i] = int(storage[i].size());
    }
    noteRoundTrip();
    PGresult* res =
        PQexecPrepared(conn_, name.constData(), int(n), values.data(), lengths.data(), formats.data(), 1);
    const auto status = PQresultStatus(res);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(QStringLiteral("Chyba databáze."), sql, res);
    return res;
}

// maxRows limits only the rows decoded (a negative value means all); the server still sends every
// row.
QList<Row> PgBackend::query(const QString& sql, const QVariantList& params, int maxRows) {
    Result res(run(sql, params));
    int n = PQntuples(res.get());
    if (maxRows >= 0 && n > maxRows)
        n = maxRows;
    const int cols = PQnfields(res.get());
    std::vector<Oid> types(std::size_t(cols), 0);
    for (int c = 0; c < cols; ++c)
        types[std::size_t(c)] = PQftype(res.get(), c);
    QList<Row> rows;
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
        Row row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << decode(res.get(), r, c, types[std::size_t(c)]);
        rows << std::move(row);
    }
    return rows;
}

qint64 PgBackend::execute(const QString& sql, const QVariantList& params) {
    Result res(run(sql, params));
    // noteWrite() is called for any statement that succeeds here, a read included.
    noteWrite();
    if (changesSchema(sql))
        statements_.clear();
    // PQcmdTuples is empty for a command without a count, which toLongLong turns into 0.
    return QByteArray(PQcmdTuples(res.get())).toLongLong();
}

QString PgBackend::insertSql(const QString& table, const QStringList& columns) const {
    // RETURNING lets insert() read the new key from the result row.
    return Backend::insertSql(table, columns) + QLatin1String(" RETURNING ") + quote(QStringLiteral("_id"));
}

qint64 PgBackend::insert(const QString& sql, const QVariantList& params) {
    Result res(run(sql, params));
    noteWrite();
    // The key is decoded by the column's real type; no row returns 0.
    return PQntuples(res.get()) > 0 ? decode(res.get(), 0, 0, PQftype(res.get(), 0)).toLongLong() : 0;
}

bool PgBackend::tableExists(const QString& table) {
    // Table names match regardless of case, within the current schema only.
    return !query(QStringLiteral(
                      "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                      "AND lower(table_name) = lower(?)"),
                  {table}, 1)
                .isEmpty();
}

QStringList PgBackend::columnNames(const QString& table) {
    QStringList out;
    for (const Row& r :
         query(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                              "current_schema() AND lower(table_name) = lower(?) ORDER BY ordinal_position"),
               {table}, -1))
        out << r[0].toString();
    return out;
}

// A lock held elsewhere is waited for in the server, which hands it over the moment its holder lets go,
// in one statement that sets the session's lock timeout to the wait, takes the lock and sets the
// timeout back: the fenced subquery runs first, and the select list in its order. A timeout is a
// failure, after which the timeout is set back to the session's own, and which would end an open
// transaction: inside one the lock is only tried.
bool PgBackend::engineTryLock(quint32 tableTag, qint64 rowId, int waitMs) {
    const qint64 key = rowLockKey(tableTag, rowId);
    if (waitMs <= 0 || transactionDepth() > 0) {
        const auto rows = query(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS bigint))"), {key}, 1);
        return !rows.isEmpty() && rows[0][0].toLongLong() == 1;
    }
    try {
        query(QStringLiteral(
                  "SELECT pg_advisory_lock(CAST(? AS bigint)), set_config('lock_timeout', kept, false) "
                  "FROM (SELECT current_setting('lock_timeout') AS kept, "
                  "set_config('lock_timeout', ?, false) OFFSET 0) AS timeout"),
              {key, QString::number(waitMs) + QLatin1String("ms")}, 1);
        return true;
    } catch (const StoreError& e) {
        if (e.kind() != StoreError::Kind::Locked || !e.connectionUsable())
            throw;
    }
    execute(QStringLiteral("RESET lock_timeout"), {});
    return false;
}

void PgBackend::engineUnlock(quint32 tableTag, qint64 rowId) {
    const qint64 key = rowLockKey(tableTag, rowId);
    // The unlock's result is not checked.
    query(QStringLiteral("SELECT pg_advisory_unlock(CAST(? AS bigint))"), {key}, 1);
}

QString PgBackend::timestampFromMillisSql(const QString& column) const {
    // A value of 1500 gives 1970-01-01 00:00:01.5 as a timestamp without time zone.
    return QLatin1String("TIMESTAMP '1970-01-01 00:00:00' + ") + column +
           QLatin1String(" * INTERVAL '1 millisecond'");
}

QString PgBackend::widenTextSql(const QString& table, const QString& column, int length) const {
    // Only the declared length changes: PostgreSQL rewrites nothing for a longer varchar.
    return QLatin1String("ALTER TABLE ") + quote(table) + QLatin1String(" ALTER COLUMN ") + quote(column) +
           QLatin1String(" TYPE varchar(") + QString::number(length) + QLatin1Char(')');
}

QString PgBackend::booleanFromFlagSql(const QString& column) const {
    return QLatin1Char('(') + column + QLatin1String(" <> 0)");
}

// A function of the trigger's own name empties the key of the row before it is written.
QStringList PgBackend::sortKeyTriggerSql(const TableDef& def) const {
    // Two statements per index, a function and a trigger under the same quoted name; CREATE OR
    // REPLACE lets the list run again over an existing schema.
    QStringList out;
    for (const IndexDef& ix : def.indexes) {
        const QString name = quote(sortKeyTriggerName(def, ix));
        QStringList fields;
        for (const QString& f : ix.fields)
            fields << quote(f);
        out << QLatin1String("CREATE OR REPLACE FUNCTION ") + name +
                   QLatin1String("() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN NEW.") +
                   quote(sortKeyColumn(ix.name)) + QLatin1String(" := NULL; RETURN NEW; END$$");
        // Fires only on an update of the index's fields, and only when sortKeyStaleSql() with the
        // given comparison operators holds.
        out << QLatin1String("CREATE OR REPLACE TRIGGER ") + name + QLatin1String(" BEFORE UPDATE OF ") +
                   fields.join(QLatin1String(", ")) + QLatin1String(" ON ") + quote(def.name) +
                   QLatin1String(" FOR EACH ROW WHEN (") +
                   sortKeyStaleSql(ix, QStringLiteral("IS NOT DISTINCT FROM"),
                                   QStringLiteral("IS DISTINCT FROM")) +
                   QLatin1String(") EXECUTE FUNCTION ") + name + QLatin1String("()");
    }
    return out;
}

namespace {

const QString kFoldFunction = QStringLiteral("kv_hledani");

QString folded(const QString& expression) {
    return kFoldFunction + QLatin1Char('(') + expression + QLatin1Char(')');
}

// Each word a LIKE on the folded `text`, the pattern folded by the same function. A backslash is
// PostgreSQL's escape in LIKE without being told.
QString holdsEveryWord(const QString& text, const QStringList& words, QVariantList* params) {
    QStringList where;
    for (const QString& word : words) {
        where << text + QLatin1String(" LIKE ") + folded(QStringLiteral("?"));
        *params << TextSearch::likePattern(word);
    }
    return where.join(QLatin1String(" AND "));
}

} // namespace

// The folded text of a row's searched fields is kept in a table of its own, one row an order, with a
// trigram index over it: a search tests its words against the stored text, where testing them against
// the orders would fold each candidate's fields again (unaccent's rules over some two hundred
// characters: a common word among a million orders took a second, against a fifth of one stored).
// A database whose trigram index lay over the orders themselves loses it.
void PgBackend::createTextSearch(const TableDef& def) {
    Transaction tx(*this);
    const QString trgm = createFoldFunction();
    const QString name = textSearchName(def);
    if (!query(QStringLiteral("SELECT 1 FROM pg_class WHERE oid = to_regclass(?) AND relkind = 'i'"),
               {quote(name)}, 1)
             .isEmpty())
        execute(QLatin1String("DROP INDEX ") + quote(name), {});
    if (!tableExists(name)) {
        execute(QLatin1String("CREATE TABLE ") + quote(name) + QLatin1String(" (") +
                    quote(QStringLiteral("_id")) + QLatin1String(" bigint PRIMARY KEY, ") +
                    quote(QStringLiteral("Text")) + QLatin1String(" text NOT NULL)"),
                {});
        execute(QLatin1String("INSERT INTO ") + quote(name) + QLatin1String(" SELECT ") +
                    quote(QStringLiteral("_id")) + QLatin1String(", ") +
                    folded(TextSearch::joinedFieldsSql(def)) + QLatin1String(" FROM ") + quote(def.name),
                {});
        execute(QLatin1String("CREATE INDEX ") + quote(name + QLatin1String("_Text")) +
                    QLatin1String(" ON ") + quote(name) + QLatin1String(" USING gin (") +
                    quote(QStringLiteral("Text")) + QLatin1Char(' ') + trgm + QLatin1String(".gin_trgm_ops)"),
                {});
    }
    createTextSearchTriggers(def);
    createFoldStatistics(def);
    tx.commit();
}

// The extensions, and the folding function unless it is there; gives pg_trgm's schema, quoted.
// unaccent reads its rules through the search path unless told its dictionary: hence a folding function
// of our own with both named by their schema, wherever the extensions were made. It is made once and
// never replaced, since the stored texts hold what it gave.
// The folding runs in the session's own process: each process loads unaccent's rules when it first
// folds, and the helper processes of a parallel plan are new ones for every statement. A month's
// orders folded row by row took 134 to 225 ms with two helpers, against 58 to 61 alone. A function
// made before is told so here.
QString PgBackend::createFoldFunction() {
    auto schemaOf = [this](const char* extension) {
        execute(QLatin1String("CREATE EXTENSION IF NOT EXISTS ") + QLatin1String(extension), {});
        const QList<Row> rows =
            query(QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n "
                                 "ON n.oid = e.extnamespace WHERE e.extname = ?"),
                  {QString::fromLatin1(extension)}, 1);
        return quote(rows.value(0).value(0).toString());
    };
    const QString trgm = schemaOf("pg_trgm");
    const QString unaccent = schemaOf("unaccent") + QLatin1String(".unaccent");
    const QList<Row> made = query(
        QStringLiteral(
            "SELECT CAST(p.proparallel AS text) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
            "WHERE p.proname = ? AND n.nspname = current_schema()"),
        {kFoldFunction}, 1);
    if (made.isEmpty()) {
        QString dictionary = unaccent;
        dictionary.replace(QLatin1Char('\''), QLatin1String("''"));
        execute(QLatin1String("CREATE FUNCTION ") + kFoldFunction +
                    QLatin1String("(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL RESTRICTED AS "
                                  "$$SELECT lower(") +
                    unaccent + QLatin1String("('") + dictionary + QLatin1String("'::regdictionary, $1))$$"),
                {});
    } else if (made[0][0].toString() != QLatin1String("r")) {
        execute(QLatin1String("ALTER FUNCTION ") + kFoldFunction +
                    QLatin1String("(text) PARALLEL RESTRICTED"),
                {});
    }
    return trgm;
}

// Triggers keep the search's table in step with whatever writes the orders, and a table emptied in one
// go empties it too, so that a row id given again never finds the words of the row it had before. The
// function names the table and the folding function by their schema, for a session with another
// search path. The function, not the trigger, asks whether a searched field changed: a trigger naming
// columns would keep their length from being widened.
void PgBackend::createTextSearchTriggers(const TableDef& def) {
    const QString schema =
        quote(query(QStringLiteral("SELECT current_schema()"), {}, 1).value(0).value(0).toString());
    const QString kept = schema + QLatin1Char('.') + quote(textSearchName(def));
    const QString id = quote(QStringLiteral("_id"));
    QStringList changed{QLatin1String("NEW.") + id + QLatin1String(" IS DISTINCT FROM OLD.") + id};
    for (const QString& field : def.searchFields)
        changed << QLatin1String("NEW.") + quote(field) + QLatin1String(" IS DISTINCT FROM OLD.") +
                       quote(field);
    const QStringList body{
        QLatin1String("IF TG_OP = 'TRUNCATE' THEN TRUNCATE ") + kept +
            QLatin1String("; RETURN NULL; END IF;"),
        QLatin1String("IF TG_OP = 'UPDATE' AND NOT (") + changed.join(QLatin1String(" OR ")) +
            QLatin1String(") THEN RETURN NULL; END IF;"),
        QLatin1String("IF TG_OP <> 'INSERT' THEN DELETE FROM ") + kept + QLatin1String(" WHERE ") + id +
            QLatin1String(" = OLD.") + id + QLatin1String("; END IF;"),
        QLatin1String("IF TG_OP <> 'DELETE' THEN INSERT INTO ") + kept + QLatin1String(" VALUES (NEW.") + id +
            QLatin1String(", ") + schema + QLatin1Char('.') +
            folded(TextSearch::joinedFieldsSql(def, QStringLiteral("NEW."))) + QLatin1String("); END IF;"),
        QStringLiteral("RETURN NULL;")};
    const QString function = quote(QLatin1String("kv_h_") + def.name);
    execute(QLatin1String("CREATE OR REPLACE FUNCTION ") + function +
                QLatin1String("() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN ") +
                body.join(QLatin1Char(' ')) + QLatin1String(" END$$"),
            {});
    auto trigger = [&](const char* name, const QString& events) {
        execute(QLatin1String("CREATE OR REPLACE TRIGGER ") +
                    quote(QLatin1String("kv_h_") + def.name + QLatin1Char('_') + QLatin1String(name)) +
                    QLatin1String(" AFTER ") + events + QLatin1String(" EXECUTE FUNCTION ") + function +
                    QLatin1String("()"),
                {});
    };
    const QString table = quote(def.name);
    trigger("rows", QLatin1String("INSERT OR UPDATE OR DELETE ON ") + table + QLatin1String(" FOR EACH ROW"));
    trigger("truncate", QLatin1String("TRUNCATE ON ") + table + QLatin1String(" FOR EACH STATEMENT"));
}

// A search met row by row tests the orders' folded fields, which no index holds: the planner is told
// how often a word is found in them by statistics of their own, or it takes a common word for a rare
// one and sorts every order it tested instead of walking the numbers (3.2 s, not 0.3).
void PgBackend::createFoldStatistics(const TableDef& def) {
    const QString statistics = QLatin1String("kv_h_") + def.name + QLatin1String("_text");
    if (!query(QStringLiteral("SELECT 1 FROM pg_statistic_ext WHERE stxname = ? AND stxnamespace = "
                              "(SELECT oid FROM pg_namespace WHERE nspname = current_schema())"),
               {statistics}, 1)
             .isEmpty())
        return;
    execute(QLatin1String("CREATE STATISTICS ") + quote(statistics) + QLatin1String(" ON (") +
                folded(TextSearch::joinedFieldsSql(def)) + QLatin1String(") FROM ") + quote(def.name),
            {});
    execute(QLatin1String("ANALYZE ") + quote(def.name), {});
}

// The stored folded text, which the trigram index serves.
QString PgBackend::textSearchRowsSql(const TableDef& def, const QStringList& words,
                                     QVariantList* params) const {
    return QLatin1String("SELECT ") + quote(QStringLiteral("_id")) + QLatin1String(" FROM ") +
           quote(textSearchName(def)) + QLatin1String(" WHERE ") +
           holdsEveryWord(quote(QStringLiteral("Text")), words, params);
}

// Listed, the rows come from the search's table through its index. Row by row, each row passed has its
// own fields folded and tested: looking its entry up in the search's table instead cost a read of
// another page for each (a month's 7,700 completed orders of a million: 279 ms against 32).
QString PgBackend::textSearchSql(const TableDef& def, const QStringList& words, SearchWay way,
                                 QVariantList* params) const {
    if (way == SearchWay::RowByRow)
        return holdsEveryWord(folded(TextSearch::joinedFieldsSql(def)), words, params);
    return quote(QStringLiteral("_id")) + QLatin1String(" IN (") + textSearchRowsSql(def, words, params) +
           QLatin1Char(')');
}

void PgBackend::keysWritten(const QString& table) {
    const QString quoted = quote(table);
    // Moves the _id sequence past rows written with explicit keys: with MAX(_id) 41, setval(...,
    // 42, false) makes the next insert take 42; an empty table restarts at 1.
    query(QLatin1String("SELECT setval(pg_get_serial_sequence(?, '_id'), COALESCE(MAX(") +
              quote(QStringLiteral("_id")) + QLatin1String("), 0) + 1, false) FROM ") + quoted,
          {quoted}, 1);
}

} // namespace kv::store
