// A table component: its definition and fields, opening and closing, the record's values and
// the filter. The cursor over the view is in tablecursor.cpp, editing and record locks in
// tableediting.cpp.
#include "table.h"

#include "backend.h"
#include "collationkey.h"
#include "filter.h"
#include "session.h"
#include "storeerror.h"
#include "tablesql.h"
#include "valueconv.h"

namespace kv::store {

// Keeps what decides which rows the cursor reads: the definition, the alias, and the filter with
// its search. setDefinition() must come before open(), which refuses to run without the statements
// built there. open() and applyView() follow one path: parse the filter while nothing has changed
// yet, store it, rebuild the search conditions, drop the cached rows and move to the first record.
// backend_ is set only while the table is open, and close() clears it again after posting a
// pending edit.
Table::Table(Session& session, const QString& tableName, QObject* parent)
    : QObject(parent)
    , session_(session)
    , tableName_(tableName) {
    setObjectName(tableName);
}

Table::~Table() {
    // close() rethrows a failed post, and an exception leaving a destructor would end the program,
    // so the error stops here.
    try {
        if (isOpen())
            close();
    } catch (...) {
    }
}

void Table::setDefinition(const TableDef& def) {
    if (isOpen())
        throw StoreError(StoreError::Kind::State,
                         QStringLiteral("Definici otevřené tabulky '%1' nelze měnit.").arg(tableName_));
    def_ = def;
    if (def_.name.isEmpty())
        def_.name = tableName_;
    // A non-null sql_ also tells open() that a definition was given; the engine is chosen only
    // there.
    sql_ = std::make_unique<Sql>(def_);
    forgetSqlTexts();
    // Pointers and references to the earlier Field objects dangle from here on. The new ones keep
    // the definition's order, so findField() can use a definition index directly.
    fields_.clear();
    for (int i = 0; i < def_.fields.size(); ++i)
        fields_.push_back(std::make_unique<Field>(*this, i));
    current_ = emptyRecord();
}

void Table::setDatabaseName(const QString& alias) {
    // Naming the same alias again is accepted on an open table.
    if (isOpen() && alias != alias_)
        throw StoreError(StoreError::Kind::State,
                         QStringLiteral("Databázi otevřené tabulky '%1' nelze měnit.").arg(tableName_));
    alias_ = alias;
}

Field* Table::findField(const QString& name) {
    const int i = def_.fieldIndex(name);
    return i < 0 ? nullptr : fields_[std::size_t(i)].get();
}

Field& Table::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw StoreError(StoreError::Kind::Value,
                     QStringLiteral("Pole '%1' v tabulce '%2' neexistuje.").arg(name, tableName_));
}

void Table::requireOpen() const {
    if (!isOpen())
        throw StoreError(StoreError::Kind::State,
                         QStringLiteral("Tabulka '%1' není otevřena.").arg(tableName_));
}

void Table::setState(State s) {
    if (state_ == s)
        return;
    // Assigned before the signal, so handlers that ask state() see the new one.
    state_ = s;
    Q_EMIT stateChanged();
}

// ---- opening and closing ----

void Table::open() {
    if (isOpen())
        return;
    if (!sql_)
        throw StoreError(StoreError::Kind::State,
                         QStringLiteral("Tabulka '%1' nemá definici polí.").arg(tableName_));
    Backend& backend = session_.backend(alias_.isEmpty() ? session_.defaultDatabase() : alias_);
    // The columns are checked once per backend and table name; later opens skip these queries.
    if (!backend.tableVerified(def_.name)) {
        if (!backend.tableExists(def_.name))
            throw StoreError(
                StoreError::Kind::TableMissing,
                QStringLiteral("Tabulka '%1' v databázi '%2' neexistuje.").arg(def_.name, alias_));
        const QStringList present = backend.columnNames(def_.name);
        // An index needs its sort key column besides its fields: fields A and B with one index X
        // make four names, _id, A, B and X's key column.
        QStringList needed{QStringLiteral("_id")};
        for (const FieldDef& f : def_.fields)
            needed << f.name;
        for (const IndexDef& ix : def_.indexes)
            needed << sortKeyColumn(ix.name);
        for (const QString& c : needed)
            if (!present.contains(c, Qt::CaseInsensitive))
                throw StoreError(StoreError::Kind::TableMissing,
                                 QStringLiteral("V tabulce '%1' chybí pole '%2'.").arg(def_.name, c));
        backend.setTableVerified(def_.name);
    }
    // Parsed into a local, so a filter that throws leaves the table closed.
    std::unique_ptr<Filter> filter;
    if (filtered_)
        filter = Filter::parse(filterText_, def_);
    sql_->useEngine(backend);
    // Must precede the next steps: buildSearchSql() yields empty texts without a backend, and
    // dropWindows() takes its write generation.
    backend_ = &backend;
    filter_ = std::move(filter);
    buildSearchSql();
    dropWindows();
    // first() requires an open table, so the state changes before it.
    setState(State::Browse);
    first();
}

void Table::close() {
    if (!isOpen())
        return;
    // A failed post does not keep the table open: the edit is cancelled, closing finishes, and the
    // caller gets the error last.
    std::exception_ptr failure;
    if (state_ == State::Edit || state_ == State::Insert) {
        try {
            post();
        } catch (...) {
            failure = std::current_exception();
            cancel();
        }
    }
    dropWindows();
    hasRecord_ = false;
    eof_ = bof_ = true;
    current_ = emptyRecord();
    backend_ = nullptr;
    setState(State::Inactive);
    Q_EMIT recordChanged();
    if (failure)
        std::rethrow_exception(failure);
}

QList<QVariant> Table::emptyRecord() const {
    QList<QVariant> out;
    out.reserve(def_.fields.size());
    for (const FieldDef& f : def_.fields)
        out << toStored(f.type, QVariant());
    return out;
}

QVariant Table::value(int i) const {
    return fromStored(def_.fields[i].type, current_.value(i));
}
// ---- filter ----

void Table::applyView(const QString& filterText, bool filtered, const TextSearch& search) {
    std::unique_ptr<Filter> parsed;
    // A closed table stores the text unparsed, so a bad one is reported by open().
    if (isOpen() && filtered)
        parsed = Filter::parse(filterText, def_);
    // Posts a pending edit under the old view; if that throws, the old filter and search stay in
    // force.
    if (isOpen())
        checkBrowseMode();
    filterText_ = filterText;
    filtered_ = filtered;
    search_ = search;
    // The cached statements contain the old condition, and the choice of reading sorted was made
    // for it.
    forgetSqlTexts();
    if (!isOpen())
        return;
    filter_ = std::move(parsed);
    buildSearchSql();
    dropWindows();
    first();
}

void Table::buildSearchSql() {
    for (SearchWay way : {SearchWay::Listed, SearchWay::RowByRow}) {
        const int i = int(way);
        // Cleared first because each way's parameters must match the placeholders of its own text.
        searchParams_[i].clear();
        searchSql_[i] = backend_ ? search_.sql(*backend_, def_, way, &searchParams_[i]) : QString();
    }
    searchRowsParams_.clear();
    searchRowsSql_ = backend_ ? search_.rowsSql(*backend_, def_, &searchRowsParams_) : QString();
}

// Setting the same text or switch again still re-applies the view: the cursor moves into it and the
// view shows what other stations changed meanwhile.
void Table::setFilter(const QString& text) {
    applyView(text, filtered_, search_);
}

void Table::setFiltered(bool on) {
    applyView(filterText_, on, search_);
}

void Table::setFilterView(const QString& text, bool on, const QString& search) {
    applyView(text, on, TextSearch(search));
}

} // namespace kv::store
