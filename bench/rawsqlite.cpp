// The raw SQLite reader the database cases measure the store against.
#include "rawsqlite.h"

#include "rawengine.h"

#include "data/store/backend.h"
#include "data/store/isotime.h"
#include "data/store/sqlitebackend.h"

namespace kv::bench {

namespace {

// Runs kept SQLite statements and reads every column of each row, either dropping the values or
// keeping them as texts. RawSqlite owns the connection and its statements; RawSqliteEngine puts it
// behind the common interface, turning statement pointers into index handles and counting runs. A
// run binds the caller's parameters, then the row limit over the last parameter when the SQL ends
// in "LIMIT ?", then steps and resets. The reset matters for the next run, since SQLite refuses to
// bind to a statement that is still being stepped.
void bindLimit(sqlite3_stmt* s, int rows) {
    if (QByteArray(sqlite3_sql(s)).endsWith("LIMIT ?"))
        sqlite3_bind_int64(s, sqlite3_bind_parameter_count(s), rows);
}

// Copies the text, because SQLite's own buffer lasts only until the statement is stepped or reset.
// Both callers check first that the column holds text.
QString columnText(sqlite3_stmt* s, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                             sqlite3_column_bytes(s, c));
}

} // namespace

RawSqlite::RawSqlite(const QString& path) {
    sqlite3_open(path.toUtf8().constData(), &db_);
    // The program's connection settings, so that both sides read from a page cache of one size and a
    // memory map of one size, and sync their commits alike.
    const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(store::SqliteBackend::kPageCacheKiB);
    // The minus sign makes SQLite take the number as KiB; a positive one would count pages.
    sqlite3_exec(db_, cache.constData(), nullptr, nullptr, nullptr);
    const QByteArray map = "PRAGMA mmap_size=" + QByteArray::number(store::SqliteBackend::kMappedBytes);
    sqlite3_exec(db_, map.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

RawSqlite::~RawSqlite() {
    // Statements go before the connection, as sqlite3_close refuses to close while one is left.
    // Finalizing a null pointer does nothing.
    for (auto* s : statements_)
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

sqlite3_stmt* RawSqlite::prepare(const QByteArray& sql) {
    sqlite3_stmt* s = nullptr;
    // The -1 reads the SQL up to its terminating zero. The persistent flag tells SQLite that the
    // statement will be kept long, so it spares its small pool of quick memory.
    sqlite3_prepare_v3(db_, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    statements_.push_back(s);
    return s;
}

int RawSqlite::run(sqlite3_stmt* s, int rows) {
    bindLimit(s, rows);
    int n = 0;
    // The count is tested first, so no step is spent on a row beyond the last one wanted, and zero
    // rows step nothing.
    while (n < rows && sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0, cols = sqlite3_column_count(s); c < cols; ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                (void)columnText(s, c);
            else
                (void)sqlite3_column_int64(s, c);
        }
        ++n;
    }
    // Ends the read even when rows remain. Bound values survive a reset, so a parameter not bound
    // again keeps its last value.
    sqlite3_reset(s);
    return n;
}

QList<QStringList> RawSqlite::texts(sqlite3_stmt* s, int rows) {
    bindLimit(s, rows);
    QList<QStringList> out;
    while (out.size() < rows && sqlite3_step(s) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0, cols = sqlite3_column_count(s); c < cols; ++c)
            row << (sqlite3_column_type(s, c) == SQLITE_TEXT ? columnText(s, c)
                                                             : QString::number(sqlite3_column_int64(s, c)));
        out << std::move(row);
    }
    sqlite3_reset(s);
    return out;
}

void RawSqlite::bind(sqlite3_stmt* s, const QVariantList& params) {
    // SQLite numbers parameters from 1, hence i + 1 for list position i.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.metaType() == QMetaType::fromType<store::Timestamp>()) {
            char iso[store::kIsoDateTimeLength];
            store::isoFromMillis(v.value<store::Timestamp>().ms, iso);
            // The length is passed, so the buffer needs no terminating zero. SQLITE_TRANSIENT
            // makes SQLite copy the bytes, here and below, since these locals are gone before the
            // statement is stepped.
            sqlite3_bind_text(s, i + 1, iso, store::kIsoDateTimeLength, SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(s, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            // Integers and Booleans end here, true as 1 and false as 0.
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        }
    }
}

namespace {

// The store cases' view of the raw reader: parameters bound as SQLite's own types.
class RawSqliteEngine : public RawEngine {
public:
    explicit RawSqliteEngine(const QString& path)
        : raw_(path) {}

    int prepare(const QByteArray& sql) override {
        statements_.push_back(raw_.prepare(sql));
        return int(statements_.size() - 1);
    }

    int run(int statement, const QVariantList& params, int rows) override {
        sqlite3_stmt* s = statements_[std::size_t(statement)];
        RawSqlite::bind(s, params);
        // Counts one per run; preparing adds nothing here, while the PostgreSQL engine counts it
        // too.
        ++trips_;
        return RawSqlite::run(s, rows);
    }

    QList<QStringList> texts(int statement, const QVariantList& params, int rows) override {
        sqlite3_stmt* s = statements_[std::size_t(statement)];
        RawSqlite::bind(s, params);
        ++trips_;
        return RawSqlite::texts(s, rows);
    }

    quint64 roundTrips() const override { return trips_; }

private:
    RawSqlite raw_;
    // Borrowed pointers at the index given out as handle; raw_ finalizes them.
    std::vector<sqlite3_stmt*> statements_;
    quint64 trips_ = 0;
};

} // namespace

std::unique_ptr<RawEngine> rawSqliteEngine(const QString& databasePath) {
    return std::make_unique<RawSqliteEngine>(databasePath);
}

} // namespace kv::bench
