// The raw PostgreSQL reader the store cases measure the store against: libpq with statements prepared
// once, text parameters and binary results, each value decoded as its type.
#include "rawengine.h"

#include "data/store/backend.h"
#include "data/store/isotime.h"

#include <QtEndian>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace kv::bench {
namespace {

// Keeps one libpq connection on which statements are prepared under generated names and then run
// by handle. run() and texts() both go through execute(), which sends the parameters and hands
// back a binary result for the caller to clear; run() decodes each value and drops it, while
// texts() keeps the decoded values as strings. A handle is an index into names_ and limits_, which
// grow together, so it is valid only on the object whose prepare() returned it. Failures surface
// as std::runtime_error.
class RawPostgresEngine : public RawEngine {
public:
    explicit RawPostgresEngine(const QByteArray& conninfo)
        : conn_(PQconnectdb(conninfo.constData())) {
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn_));
        // The store's session setting, so that both sides run the same plans.
        PQclear(PQexec(conn_, "SET plan_cache_mode = force_custom_plan"));
    }
    ~RawPostgresEngine() override { PQfinish(conn_); }

    int prepare(const QByteArray& sql) override {
        QByteArray numbered;
        int n = 0;
        // libpq knows only numbered placeholders, so "a = ? LIMIT ?" becomes "a = $1 LIMIT $2".
        // Each question mark is replaced, even one inside a quoted literal, so the SQL may use it
        // only as a placeholder.
        for (char c : sql)
            numbered += c == '?' ? "$" + QByteArray::number(++n) : QByteArray(1, c);
        // Taken before limits_ grows, so the number in the name equals the handle returned below:
        // the first statement is raw0 with handle 0.
        const QByteArray name = "raw" + QByteArray::number(limits_.size());
        // No parameter types are given; the server infers them from the statement, which lets
        // execute() send most values as plain text.
        PGresult* r = PQprepare(conn_, name.constData(), numbered.constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        PQclear(r);
        ++trips_;
        names_.push_back(name);
        // Tested on the original text, because the numbered one ends in "$n" instead.
        limits_.push_back(sql.endsWith("LIMIT ?"));
        return int(names_.size() - 1);
    }

    int run(int statement, const QVariantList& params, int rows) override {
        PGresult* r = execute(statement, params, rows);
        // A statement without a limit of its own may return more than was asked for; the surplus
        // is not decoded or counted.
        const int n = std::min(rows, PQntuples(r)), cols = PQnfields(r);
        std::vector<Oid> types(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c)
            types[std::size_t(c)] = PQftype(r, c);
        for (int row = 0; row < n; ++row)
            for (int c = 0; c < cols; ++c)
                read(r, row, c, types[std::size_t(c)]);
        PQclear(r);
        return n;
    }

    QList<QStringList> texts(int statement, const QVariantList& params, int rows) override {
        PGresult* r = execute(statement, params, rows);
        const int n = std::min(rows, PQntuples(r)), cols = PQnfields(r);
        QList<QStringList> out;
        out.reserve(n);
        for (int row = 0; row < n; ++row) {
            QStringList texts;
            texts.reserve(cols);
            for (int c = 0; c < cols; ++c)
                texts << text(r, row, c, PQftype(r, c));
            out << std::move(texts);
        }
        PQclear(r);
        return out;
    }

    quint64 roundTrips() const override { return trips_; }

private:
    // Runs the statement with text parameters, binary results; throws when it fails.
    PGresult* execute(int statement, const QVariantList& params, int rows) {
        QVariantList all = params;
        if (limits_[std::size_t(statement)])
            all << qint64(rows);
        // Sized once and never grown, so the pointers collected in values stay valid until the
        // statement has been sent.
        std::vector<QByteArray> storage(std::size_t(all.size()));
        std::vector<const char*> values(storage.size(), nullptr);
        std::vector<int> lengths(storage.size(), 0), formats(storage.size(), 0);
        for (std::size_t i = 0; i < storage.size(); ++i) {
            const QVariant& v = all[qsizetype(i)];
            if (v.metaType() == QMetaType::fromType<store::Timestamp>())
                storage[i] = store::isoFromMillis(v.value<store::Timestamp>().ms);
            else if (v.typeId() == QMetaType::Bool)
                storage[i] = v.toBool() ? "true" : "false";
            else if (v.typeId() == QMetaType::QByteArray)
                storage[i] = v.toByteArray(), formats[i] = 1;
            else
                storage[i] = v.toString().toUtf8();
            values[i] = storage[i].constData();
            // libpq uses the length only for binary parameters, here the byte arrays; it reads
            // text ones up to the terminating zero that QByteArray supplies.
            lengths[i] = int(storage[i].size());
        }
        ++trips_;
        // The final 1 asks for every column in binary form, which text() and read() rely on.
        PGresult* r = PQexecPrepared(conn_, names_[std::size_t(statement)].constData(), int(all.size()),
                                     values.data(), lengths.data(), formats.data(), 1);
        // Only a statement that yields a row set passes, even an empty one; a plain INSERT without
        // RETURNING reports a different status and throws.
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            // The message belongs to the result, so it is copied before the result is cleared.
            const std::string error = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(error);
        }
        return r;
    }

    // A binary value as SQLite would hold it.
    static QString text(const PGresult* r, int row, int c, Oid type) {
        // Must come first: for a null libpq gives a pointer to an empty string, and the integer
        // cases would read 4 or 8 bytes from it.
        if (PQgetisnull(r, row, c))
            return {};
        const char* v = PQgetvalue(r, row, c);
        switch (type) {
        case 16:
            return v[0] ? QStringLiteral("1") : QStringLiteral("0");
        case 17:
            // Binary data is represented by its byte count, so 5 bytes give "5".
            return QString::number(PQgetlength(r, row, c));
        case 20:
            return QString::number(qFromBigEndian<qint64>(v));
        case 23:
            return QString::number(qFromBigEndian<qint32>(v));
        case 1114: {
            // Microseconds since 1 January 2000.
            constexpr qint64 kEpoch2000Ms = 946684800000;
            // Microseconds become milliseconds and move to the 1970 epoch: 1500000 gives 1500 +
            // 946684800000 = 946684801500, which is 1.5 seconds into the year 2000.
            return QString::fromLatin1(store::isoFromMillis(qFromBigEndian<qint64>(v) / 1000 + kEpoch2000Ms));
        }
        default:
            // Any type without a case above is taken as UTF-8, so a column of another binary type
            // needs its own case here and in read().
            return QString::fromUtf8(v, PQgetlength(r, row, c));
        }
    }

    // Each value turned into what a program would hold, as the store does.
    static void read(const PGresult* r, int row, int c, Oid type) {
        if (PQgetisnull(r, row, c))
            return;
        const char* v = PQgetvalue(r, row, c);
        switch (type) {
        case 16:
            sink_ += v[0];
            break; // boolean
        case 17:
            sink_ += QByteArray(v, PQgetlength(r, row, c)).size();
            break; // bytea
        case 20:
        case 1114:
            sink_ += qFromBigEndian<qint64>(v);
            break; // bigint, timestamp
        case 23:
            sink_ += qFromBigEndian<qint32>(v);
            break; // integer
        default:
            sink_ += QString::fromUtf8(v, PQgetlength(r, row, c)).size();
            break; // texts
        }
    }

    PGconn* conn_;
    std::vector<QByteArray> names_;
    std::vector<bool> limits_;
    quint64 trips_ = 0;
    // Mixes lengths, integers and timestamps from the values read, shared by all objects of the
    // class; the total has no meaning of its own.
    static inline qint64 sink_ = 0;
};

} // namespace

std::unique_ptr<RawEngine> rawPostgresEngine(const QByteArray& conninfo) {
    return std::make_unique<RawPostgresEngine>(conninfo);
}

} // namespace kv::bench
