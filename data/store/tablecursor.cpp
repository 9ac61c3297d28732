// The cursor keeps the current record, a window of the rows that follow it and one of the rows
// before it. Moving inside a window costs nothing; leaving it asks the engine for the next rows
// of the index after (or before) the current record's key, so no step depends on the table's size.
// Any write on the connection makes the windows stale; they are dropped and read again.
#include "table.h"

#include "backend.h"
#include "collationkey.h"
#include "filter.h"
#include "storeerror.h"
#include "tablesql.h"
#include "valueconv.h"

#include <algorithm>

namespace kv::store {
namespace {

// The windows stay small whatever the walk: a report over fifty thousand orders holds no more rows
// than one over five hundred, while a batch still spares the engine most of its round trips.
constexpr int kFirstBatch = 8;
constexpr int kMaxBatch = 256;
constexpr std::size_t kMaxBehind = 256;
// A searched view read along its index is read testing each row up to this many of its records from
// either end; further in, through the search's list.
constexpr int kRowByRowSkip = 500;

} // namespace

// ---- reading rows ----

void Table::dropWindows() {
    ahead_.clear();
    behind_.clear();
    aheadComplete_ = behindComplete_ = false;
    count_ = -1;
    foundIds_.clear();
    pos_ = -1;
    if (backend_)
        generation_ = backend_->writeGeneration();
}

// The reading statements depend on the definition and the filter, so a new one of either builds them
// anew; reopening keeps them, and the engine finds its prepared statements for them at once.
void Table::forgetSqlTexts() {
    for (QString& text : fetchSql_)
        text.clear();
    for (QString& text : rangeSql_)
        text.clear();
    firstSql_.clear();
    for (QString& text : walkSql_)
        text.clear();
    sorted_.reset();
    span_ = 0;
    foundIds_.clear();
    rangedFilterSql_.clear();
}

bool Table::windowsValid() const {
    return backend_ && generation_ == backend_->writeGeneration();
}

Table::CachedRow Table::toCachedRow(Row&& r) const {
    CachedRow c;
    c.id = r[0].toLongLong();
    if (!sql_->sequential)
        c.key = r[1].toByteArray();
    r.remove(0, sql_->fieldOffset);
    c.values = std::move(r);
    return c;
}

// The filter's condition and the search's, both only while the filter is on.
QString Table::conditionSql(SearchWay way) const {
    if (!filter_)
        return {};
    QStringList parts;
    if (!rangedFilterSql_.isEmpty())
        parts << QLatin1Char('(') + rangedFilterSql_ + QLatin1Char(')');
    else if (!filter_->sql().isEmpty())
        parts << QLatin1Char('(') + filter_->sql() + QLatin1Char(')');
    if (const QString& search = searchSql_[int(way)]; !search.isEmpty())
        parts << QLatin1Char('(') + search + QLatin1Char(')');
    return parts.join(QLatin1String(" AND "));
}

QVariantList Table::conditionParams(SearchWay way) const {
    if (!filter_)
        return {};
    return filter_->params() + searchParams_[int(way)];
}

QString Table::filterWhere(SearchWay way) const {
    if (way == SearchWay::Listed && readsFoundIds())
        return Backend::quote(QStringLiteral("_id")) + QLatin1String(" IN (") + backend_->idListRowsSql() +
               QLatin1Char(')');
    return conditionSql(way);
}

QVariantList Table::filterParams(SearchWay way) {
    if (way == SearchWay::Listed && readsFoundIds())
        return {foundIds()};
    return conditionParams(way);
}

// Finding a sorted view's rows costs about what its count cost: a search's words looked up in its
// index again, a state tested on every row of a date range again. The count lists the rows it found
// once for every read of the view that follows.
bool Table::readsFoundIds() const {
    return sorted_.value_or(false) && countListsRows();
}

// Not for one column's range alone: its own index gives exactly its rows again, with none to test,
// and the list would only add its making and reading (1 to 2 ms for the 12,000 orders of a month).
// Where listed rows cost more to read than rows an index gives, only a search's are listed.
bool Table::countListsRows() const {
    if (!filter_ || backend_->idListRowsSql().isEmpty())
        return false;
    if (!searchSql_[int(SearchWay::Listed)].isEmpty())
        return true;
    return backend_->listedRowsReadAsCheaply() &&
           !(filter_->rangesOnly() && filter_->rangeColumns().size() == 1);
}

// Taken again with the count once the windows are dropped (a write, a refresh): the rows read are the
// rows counted, as of the same moment.
const QVariant& Table::foundIds() {
    if (foundIds_.isNull()) {
        const int found = countView();
        if (windowsValid())
            count_ = found;
    }
    return foundIds_;
}

// A view read along the index meets a searched word every few rows, so testing each row it passes
// finds a screen at once; listing every row holding the word first would cost the whole list each time.
// A sorted view whose count listed its rows reads those, however its count met the search.
SearchWay Table::readingWay() {
    if (!readsSorted())
        return SearchWay::RowByRow;
    return readsFoundIds() ? SearchWay::Listed : listWay_;
}

// Counts the rows `select` gives, up to `bound`. `ids`, when given, takes the rows' ids listed as the
// engine takes them back (Backend::idListSql; `select` then gives "_id"), and stays null where it
// lists none.
int Table::countUpTo(const QString& select, QVariantList params, int bound, QVariant* ids) {
    params << qint64(bound);
    const QString list = ids ? backend_->idListSql(Backend::quote(QStringLiteral("_id"))) : QString();
    const QList<Row> rows = backend_->query(
        QLatin1String("SELECT COUNT(*)") + (list.isEmpty() ? QString() : QLatin1String(", ") + list) +
            QLatin1String(" FROM (") + select + QLatin1String(" LIMIT ?) AS ") +
            Backend::quote(QStringLiteral("v")),
        params, 1);
    if (rows.isEmpty())
        return 0;
    if (!list.isEmpty())
        *ids = rows[0][1];
    return int(rows[0][0].toLongLong());
}

// A range may take a short stretch of the rows far along the index (order numbers follow the order
// dates, so a recent date range lies at the end of them): the engine, told to read in index order,
// walks the index and tests every row before that stretch. A view of few enough rows is instead
// found through the filter's own indexes and sorted, which costs what its rows cost wherever they
// lie. Counting it first tells which way is cheaper; a view without a range has its rows spread
// along the index and finds its first ones at once. A search is such a stretch too: its records are
// few wherever they lie, and its own index finds them. A view holding a good share of the table is
// met soon along the walk wherever it lies, while sorting it would read all of it for every window
// of rows. The table's size is taken from the span of its row ids, two index lookups: deleted rows
// make it seem larger, which only leans towards sorting.
// Where the engine keeps its search index as a table of its own, a search alone is counted there in
// full, which costs less than counting up to the bound through the table; and a search with a filter
// is found through the filter's indexes, testing each row, when its words are common and the filter
// narrows to few rows (a word in every tenth order within one month), else through the search's list.
bool Table::readsSorted() {
    requireOpen();
    if (sorted_)
        return *sorted_;
    listWay_ = SearchWay::Listed;
    rangeByNarrowest();
    bool sorted = false;
    const bool searched = !searchSql_[int(SearchWay::Listed)].isEmpty();
    if (filter_ && (filter_->ranges() || searched)) {
        int found = 0;
        QVariant ids;
        if (searched && filter_->sql().isEmpty() && !searchRowsSql_.isEmpty()) {
            found = countView();
            if (windowsValid())
                count_ = found;
        } else {
            if (searched && !searchRowsSql_.isEmpty())
                chooseSearchWay();
            found =
                countUpTo(Backend::selectSql(Backend::quote(QStringLiteral("_id")), sql_->table,
                                             {conditionSql(listWay_)}),
                          conditionParams(listWay_), kSortedViewRows + 1, countListsRows() ? &ids : nullptr);
        }
        if (found <= kSortedViewRows) {
            if (windowsValid()) {
                count_ = found;
                if (!ids.isNull())
                    foundIds_ = ids;
            }
            const QList<Row> span = backend_->query(sql_->idSpan(), {}, 1);
            span_ = span.isEmpty() ? 0 : span[0][0].toLongLong();
            sorted = span.isEmpty() || qint64(found) * kSortedViewShare <= span_;
        }
    }
    sorted_ = sorted;
    if (!sorted)
        foundIds_.clear();
    return sorted;
}

// A search whose words are common, with a filter whose index gives few rows, is met row by row
// through that index; any other through the search's list. Through a range's index, an engine that
// joins indexes is kept off the others: the flags' index of a month's completed orders holds most of
// the table (700,000 entries of a million orders read for nothing, 55 to 90 ms), while testing each
// row of the range costs at most kNarrowFilterRows rows. An engine reading one index keeps the choice
// of an index that holds a flag and the range's column together.
void Table::chooseSearchWay() {
    if (countUpTo(searchRowsSql_, searchRowsParams_, kCommonSearchRows) < kCommonSearchRows)
        return;
    const std::optional<QString> index = narrowFilterIndex();
    if (!index)
        return;
    listWay_ = SearchWay::RowByRow;
    if (!index->isEmpty() && backend_->joinsIndexes())
        rangedFilterSql_ = filter_->sqlReadingThrough(*index, Filter::Others::AllTerms, *backend_);
}

// The index through which the filter gives fewer than kNarrowFilterRows rows: its narrowest range's
// column, or empty for the index of the flags of a filter without a range; none where it gives more. A
// range's index gives every row of the range whatever the other terms leave of it: each range is
// counted alone, from its index without reading a row. (Counting the whole filter read every row of
// the range to test the rest: 14 ms for a month of a million orders.)
std::optional<QString> Table::narrowFilterIndex() {
    if (!filter_->ranges()) {
        if (countUpTo(Backend::selectSql(QStringLiteral("1"), sql_->table, {filter_->sql()}),
                      filter_->params(), kNarrowFilterRows) < kNarrowFilterRows)
            return QString();
        return std::nullopt;
    }
    std::optional<QString> narrowest;
    int fewest = kNarrowFilterRows;
    for (const QString& column : filter_->rangeColumns()) {
        QVariantList params;
        const QString range = filter_->rangeSql(column, &params);
        const int found = countUpTo(Backend::selectSql(QStringLiteral("1"), sql_->table, {range}), params,
                                    kNarrowFilterRows);
        if (found < fewest) {
            narrowest = column;
            fewest = found;
        }
    }
    return narrowest;
}

// Ranges over several columns (created in March, settled in March or April): Debian's SQLite keeps no
// distribution of a column's values (no STAT4), so it cannot tell the narrower range and may take the
// wider one's index. PostgreSQL tells each range's size, but joins both ranges' indexes and takes
// their dates for unrelated, where an order is settled soon after it is made: it reckoned the
// cancelled orders created in a month and settled in two at 217 rows of 8,777, and so left out the
// flags' index, reading 7,600 pages for 845 orders where the month's index joined with the flags'
// reads 731 (14 ms against 4). Each column's range is counted alone through its own index, up to
// the bound of a sorted view (an index-only count, under a millisecond a range on either engine),
// and the narrowest one's is left the only index the ranges can be read through; the other ranges
// are tested on each row it gives. Done before the view is counted, so that the count goes the same
// way.
void Table::rangeByNarrowest() {
    if (!filter_)
        return;
    const QStringList columns = filter_->rangeColumns();
    if (columns.size() < 2)
        return;
    QString narrowest;
    int fewest = 0;
    for (const QString& column : columns) {
        QVariantList params;
        const QString range = filter_->rangeSql(column, &params);
        const int found = countUpTo(Backend::selectSql(QStringLiteral("1"), sql_->table, {range}), params,
                                    kSortedViewRows + 1);
        if (narrowest.isEmpty() || found < fewest) {
            narrowest = column;
            fewest = found;
        }
    }
    rangedFilterSql_ = filter_->sqlReadingThrough(narrowest, Filter::Others::Ranges, *backend_);
}

QString Table::firstScreenSql(int count, QVariantList* params) {
    if (const qint64 reach = walkReach(count)) {
        const WalkRead read{.skips = true};
        *params = walkParams(read, reach, count, 0);
        return walkSql(read);
    }
    const QString where = filterWhere(readingWay());
    *params = filterParams(readingWay());
    *params << qint64(count) << qint64(0);
    return sql_->select(where.isEmpty() ? QStringList() : QStringList{where}, true,
                        Backend::Paging::LimitOffset, readsSorted());
}

QList<Table::CachedRow> Table::fetch(bool forward, bool fromCurrent, int limit) {
    QList<CachedRow> out;
    if (auto walked = walkedRows({.ascending = forward, .fromCurrent = fromCurrent}, limit)) {
        for (Row& r : *walked)
            out << toCachedRow(std::move(r));
        return out;
    }
    // The four texts stay the same until the filter changes, so the engine's prepared statements are reused.
    QString& text = fetchSql_[(forward ? 2 : 0) + (fromCurrent ? 1 : 0)];
    if (text.isEmpty()) {
        QStringList where;
        if (const QString view = filterWhere(readingWay()); !view.isEmpty())
            where << view;
        if (fromCurrent)
            where << (forward ? sql_->after : sql_->before);
        text = sql_->select(where, forward, Backend::Paging::Limit, readsSorted());
    }
    QVariantList params = filterParams(readingWay());
    if (fromCurrent) {
        if (!sql_->sequential)
            params << key_;
        params << rowId_;
    }
    params << qint64(limit);
    QList<Row> rows = backend_->query(text, params, limit);
    out.reserve(rows.size());
    for (Row& r : rows)
        out << toCachedRow(std::move(r));
    return out;
}

// The first record of the view. The same read asks whether any row of the table lacks a sort key;
// when one does, the keys are filled in and the record is read again. An empty view asks nothing: no
// row of it can lack a key.
// A sorted or searched view's first read gives up to kFirstScreenRows records, the rest for the window
// ahead; `complete`, when given, tells whether they are all the view holds.
QList<Table::CachedRow> Table::fetchFirst(bool* complete) {
    const bool sorted = readsSorted();
    const QString where = filterWhere(readingWay());
    if (firstSql_.isEmpty())
        firstSql_ = sql_->first(where.isEmpty() ? QStringList() : QStringList{where}, sorted);
    const bool screen = sorted || (filter_ && !searchSql_[int(SearchWay::Listed)].isEmpty());
    const int limit = screen ? kFirstScreenRows : 1;
    QVariantList params = filterParams(readingWay());
    if (!where.isEmpty())
        params << qint64(limit);
    bool keysMissing = false;
    auto read = [&] {
        std::optional<QList<Row>> walked = walkedRows({.probe = sql_->probes()}, limit);
        QList<Row> rows = walked ? std::move(*walked) : backend_->query(firstSql_, params, limit);
        if (!rows.isEmpty() && sql_->probes()) {
            keysMissing = rows[0].last().toLongLong() != 0;
            for (Row& r : rows)
                r.removeLast();
        }
        return rows;
    };
    QList<Row> rows = read();
    if (keysMissing && fillMissingKeys())
        rows = read();
    if (complete)
        *complete = screen && rows.size() < limit;
    QList<CachedRow> out;
    for (Row& r : rows)
        out << toCachedRow(std::move(r));
    return out;
}

// `keysMissing`, when given and the row comes back, tells whether any row of the table lacks a sort key.
std::optional<Table::CachedRow> Table::fetchById(qint64 id, bool inView, bool* keysMissing) {
    QStringList where{Backend::quote(QStringLiteral("_id")) + QLatin1String(" = ?")};
    QVariantList params{id};
    if (inView && !filterWhere(SearchWay::RowByRow).isEmpty()) {
        where << filterWhere(SearchWay::RowByRow);
        params << filterParams(SearchWay::RowByRow);
    }
    const bool probe = keysMissing && sql_->probes();
    const QString columns = probe ? sql_->columns + QLatin1String(", ") + sql_->keysMissing : sql_->columns;
    QList<Row> rows = backend_->query(Backend::selectSql(columns, sql_->table, where), params, 1);
    if (rows.isEmpty())
        return std::nullopt;
    if (probe)
        *keysMissing = rows[0].takeLast().toLongLong() != 0;
    return toCachedRow(std::move(rows[0]));
}

// Rows that other tools wrote have no sort keys (and a key field that one changed has lost its key to
// the table's trigger), so walks along an index pass them by. They are found through the key columns'
// indexes and given the keys the program gives its own rows, all in one transaction. Only the keys are
// written, so no record lock is taken and a record another station edits keeps what it posts; a row
// whose key fields changed meanwhile is left to the next fill. Returns whether any key was written.
bool Table::fillMissingKeys() {
    if (sql_->missingRows.isEmpty())
        return false;
    constexpr int kFillBatch = 1000;
    const QVariantList batch{qint64(kFillBatch)};
    QList<Row> rows = backend_->query(sql_->missingRows, batch, kFillBatch);
    if (rows.isEmpty())
        return false;
    Transaction tx(*backend_);
    QList<QVariant> record = emptyRecord();
    qint64 filled = 0;
    for (;;) {
        qint64 filledNow = 0;
        for (const Row& r : std::as_const(rows)) {
            QVariantList params, unchanged;
            for (qsizetype i = 0; i < sql_->keyFields.size(); ++i) {
                const int p = sql_->keyFields[i];
                record[p] = r[i + 1];
                unchanged << toParam(def_.fields[p].type, record[p]);
            }
            for (int i = 0; i < sql_->indexFields.size(); ++i)
                params << indexKey(i, record);
            params << r[0] << unchanged;
            filledNow += backend_->execute(sql_->keysUpdate, params);
        }
        filled += filledNow;
        if (rows.size() < kFillBatch || filledNow == 0)
            break;
        rows = backend_->query(sql_->missingRows, batch, kFillBatch);
    }
    tx.commit();
    if (filled > 0)
        dropWindows();
    return filled > 0;
}

std::vector<Table::CachedRow> Table::fetchRange(int offset, int count) {
    const int total = recordCount();
    if (offset < 0)
        offset = 0;
    if (offset >= total || count <= 0)
        return {};
    count = std::min(count, total - offset);
    // Rows the windows hold around the current record are not read again.
    if (state_ == State::Browse && hasRecord_ && pos_ >= 0 && offset >= pos_ - int(behind_.size()) &&
        offset + count <= pos_ + 1 + int(ahead_.size())) {
        std::vector<CachedRow> out;
        out.reserve(std::size_t(count));
        for (int row = offset; row < offset + count; ++row) {
            if (row < pos_)
                out.push_back(behind_[std::size_t(pos_ - 1 - row)]);
            else if (row == pos_)
                out.push_back(CachedRow{rowId_, key_, current_});
            else
                out.push_back(ahead_[std::size_t(row - pos_ - 1)]);
        }
        return out;
    }
    // Rows near the end are read backwards from the end, so that no read skips more than half the view.
    const bool fromEnd = offset > total / 2;
    const int skip = fromEnd ? total - offset - count : offset;
    // Far from either end, a walk that tests each row it passes costs more than listing the search's
    // rows once and passing the others untested.
    const SearchWay way = readsSorted() || skip <= kRowByRowSkip ? readingWay() : SearchWay::Listed;
    QString& text = rangeSql_[(fromEnd ? 2 : 0) + int(way)];
    if (text.isEmpty()) {
        const QString where = filterWhere(way);
        text = sql_->select(where.isEmpty() ? QStringList() : QStringList{where}, !fromEnd,
                            Backend::Paging::LimitOffset, readsSorted());
    }
    QVariantList params = filterParams(way);
    params << qint64(count) << qint64(skip);
    std::optional<QList<Row>> walked = walkedRows({.ascending = !fromEnd, .skips = true}, count, skip);
    std::vector<CachedRow> out;
    for (Row& r : walked ? *walked : backend_->query(text, params, count))
        out.push_back(toCachedRow(std::move(r)));
    if (fromEnd)
        std::reverse(out.begin(), out.end());
    return out;
}

void Table::loadRow(CachedRow row, int pos) {
    pos_ = pos;
    rowId_ = row.id;
    key_ = std::move(row.key);
    current_ = std::move(row.values);
    hasRecord_ = true;
}

void Table::showNoRecord() {
    hasRecord_ = false;
    rowId_ = 0;
    key_.clear();
    current_ = emptyRecord();
    eof_ = bof_ = true;
}

void Table::moveAfterScroll() {
    Q_EMIT recordChanged();
    Q_EMIT afterScroll();
}

// ---- cursor ----

void Table::checkBrowseMode() {
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    if (!windowsValid())
        dropWindows();
}

void Table::first() {
    checkBrowseMode();
    bool complete = false;
    QList<CachedRow> rows = fetchFirst(&complete);
    ahead_.clear();
    behind_.clear();
    behindComplete_ = true;
    aheadComplete_ = complete;
    if (rows.isEmpty()) {
        showNoRecord();
    } else {
        for (qsizetype i = 1; i < rows.size(); ++i)
            ahead_.push_back(std::move(rows[i]));
        loadRow(std::move(rows[0]), 0);
        bof_ = true;
        eof_ = false;
    }
    moveAfterScroll();
}

void Table::last() {
    checkBrowseMode();
    const QList<CachedRow> rows = fetch(false, false, 1);
    ahead_.clear();
    behind_.clear();
    aheadComplete_ = true;
    behindComplete_ = false;
    if (rows.isEmpty()) {
        showNoRecord();
    } else {
        loadRow(rows[0], count_ > 0 ? count_ - 1 : -1);
        eof_ = true;
        bof_ = false;
    }
    moveAfterScroll();
}

void Table::next() {
    step(true);
}
void Table::prior() {
    step(false);
}

// One record forward or back: taken from the window on that side, which is refilled from the
// engine in batches that grow while the user keeps walking in one direction.
void Table::step(bool forward) {
    checkBrowseMode();
    bool& atEnd = forward ? eof_ : bof_;
    if (!hasRecord_) {
        atEnd = true;
        return;
    }
    std::deque<CachedRow>& toward = forward ? ahead_ : behind_;
    std::deque<CachedRow>& away = forward ? behind_ : ahead_;
    bool& towardComplete = forward ? aheadComplete_ : behindComplete_;
    bool& awayComplete = forward ? behindComplete_ : aheadComplete_;
    if (toward.empty() && !towardComplete) {
        const int batch = std::clamp(int(away.size()) * 2, kFirstBatch, kMaxBatch);
        QList<CachedRow> rows = fetch(forward, true, batch);
        towardComplete = rows.size() < batch;
        for (auto& r : rows)
            toward.push_back(std::move(r));
    }
    if (toward.empty()) {
        atEnd = true;
        return;
    }
    away.push_front(CachedRow{rowId_, key_, current_});
    if (away.size() > kMaxBehind) {
        away.pop_back();
        awayComplete = false;
    }
    loadRow(std::move(toward.front()), pos_ < 0 ? -1 : pos_ + (forward ? 1 : -1));
    toward.pop_front();
    eof_ = bof_ = false;
    moveAfterScroll();
}

void Table::refresh() {
    checkBrowseMode();
    dropWindows();
    if (hasRecord_) {
        // Unknown until the record is read; when it is gone, the fill's own read finds out.
        bool keysMissing = true;
        std::optional<CachedRow> row = fetchById(rowId_, true, &keysMissing);
        if (keysMissing && fillMissingKeys() && row)
            row = fetchById(rowId_, true);
        if (row) {
            loadRow(std::move(*row));
        } else {
            QList<CachedRow> rows = fetch(true, true, 1);
            if (rows.isEmpty())
                rows = fetch(false, true, 1);
            if (rows.isEmpty())
                showNoRecord();
            else
                loadRow(rows[0]);
        }
    } else {
        const QList<CachedRow> rows = fetchFirst();
        if (!rows.isEmpty())
            loadRow(rows[0]);
    }
    if (hasRecord_)
        eof_ = bof_ = false;
    // Re-reading is not a move: the record is shown anew, but no after-scroll handler runs.
    Q_EMIT recordChanged();
}

int Table::recordCount() {
    requireOpen();
    if (!windowsValid())
        dropWindows();
    // Deciding how to read the view may count it already.
    if (count_ < 0 && !sorted_)
        readsSorted();
    if (count_ < 0)
        count_ = countView();
    return count_;
}

// The records of the view; a search alone from its index where the engine keeps that as a table, and
// the rows it found listed for the sorted reads where the engine can take them back (foundIds): the
// count's second column.
QString Table::countSql(QVariantList* params) const {
    if (filter_ && filter_->sql().isEmpty() && !searchRowsSql_.isEmpty()) {
        *params = searchRowsParams_;
        // Where the view may yet be read sorted, the count lists the search's rows for those reads.
        const QString ids =
            sorted_.value_or(true) ? backend_->idListSql(Backend::quote(QStringLiteral("_id"))) : QString();
        return QLatin1String("SELECT COUNT(*)") + (ids.isEmpty() ? QString() : QLatin1String(", ") + ids) +
               QLatin1String(" FROM (") + searchRowsSql_ + QLatin1String(") AS ") +
               Backend::quote(QStringLiteral("v"));
    }
    *params = conditionParams(listWay_);
    const QString ids =
        readsFoundIds() ? backend_->idListSql(Backend::quote(QStringLiteral("_id"))) : QString();
    const QString where = conditionSql(listWay_);
    return Backend::selectSql(QStringLiteral("COUNT(*)") +
                                  (ids.isEmpty() ? QString() : QLatin1String(", ") + ids),
                              sql_->table, where.isEmpty() ? QStringList() : QStringList{where});
}

int Table::countView() {
    QVariantList params;
    const QList<Row> rows = backend_->query(countSql(&params), params, 1);
    if (rows.isEmpty())
        return 0;
    if (rows[0].size() > 1)
        foundIds_ = rows[0][1];
    return int(rows[0][0].toLongLong());
}

int Table::countWhere(const QString& filterText) {
    requireOpen();
    const std::unique_ptr<Filter> filter = Filter::parse(filterText, def_);
    QStringList where;
    if (!filter->sql().isEmpty())
        where << QLatin1Char('(') + filter->sql() + QLatin1Char(')');
    const QList<Row> rows = backend_->query(
        Backend::selectSql(QStringLiteral("COUNT(*)"), sql_->table, where), filter->params(), 1);
    return rows.isEmpty() ? 0 : int(rows[0][0].toLongLong());
}

bool Table::locate(const QString& fieldName, const QVariant& value) {
    checkBrowseMode();
    const Field& f = fieldByName(fieldName);
    const QVariant stored = toStored(f.type(), toFieldValue(f.def(), value));
    QStringList where;
    QVariantList params;
    if (const QString view = filterWhere(readingWay()); !view.isEmpty()) {
        where << view;
        params << filterParams(readingWay());
    }
    // An index over this field alone narrows the search to equal sort keys first.
    for (const IndexDef& ix : def_.indexes) {
        if (f.type() == FieldType::String && ix.fields.size() == 1 &&
            ix.fields[0].compare(f.name(), Qt::CaseInsensitive) == 0) {
            where << Backend::quote(sortKeyColumn(ix.name)) + QLatin1String(" = ?");
            params << collationKey(stored.toString());
            break;
        }
    }
    if (stored.isNull()) {
        where << Backend::quote(f.name()) + QLatin1String(" IS NULL");
    } else {
        where << Backend::quote(f.name()) + QLatin1String(" = ?");
        params << toParam(f.type(), stored);
    }
    params << qint64(1);
    QList<Row> rows = backend_->query(sql_->select(where, true, Backend::Paging::Limit), params, 1);
    if (rows.isEmpty())
        return false;
    CachedRow c = toCachedRow(std::move(rows[0]));
    ahead_.clear();
    behind_.clear();
    aheadComplete_ = behindComplete_ = false;
    loadRow(std::move(c));
    eof_ = bof_ = false;
    moveAfterScroll();
    return true;
}

int Table::recNo() {
    requireOpen();
    if (!hasRecord_)
        return -1;
    if (!windowsValid())
        dropWindows();
    if (pos_ >= 0)
        return pos_;
    QStringList where{sql_->before};
    QVariantList params;
    if (!sql_->sequential)
        params << key_;
    params << rowId_;
    if (const QString view = filterWhere(listWay_); !view.isEmpty()) {
        where << view;
        params << filterParams(listWay_);
    }
    const QList<Row> rows =
        backend_->query(Backend::selectSql(QStringLiteral("COUNT(*)"), sql_->table, where), params, 1);
    pos_ = rows.isEmpty() ? 0 : int(rows[0][0].toLongLong());
    return pos_;
}

void Table::moveTo(int row) {
    checkBrowseMode();
    const int total = recordCount();
    if (total == 0) {
        first();
        return;
    }
    row = std::clamp(row, 0, total - 1);
    std::vector<CachedRow> rows = fetchRange(row, 1);
    if (rows.empty()) {
        first();
        return;
    }
    ahead_.clear();
    behind_.clear();
    aheadComplete_ = row == total - 1;
    behindComplete_ = row == 0;
    loadRow(std::move(rows.front()), row);
    bof_ = row == 0;
    eof_ = false;
    moveAfterScroll();
}

QList<Record> Table::rows(int row, int count) {
    requireOpen();
    if (!windowsValid())
        dropWindows();
    QList<Record> out;
    for (CachedRow& c : fetchRange(row, count))
        out.append(Record{c.id, std::move(c.values)});
    return out;
}

} // namespace kv::store
