// A sorted view whose count listed its rows, walked along the index (Sql::walk). The sorted read reads
// and sorts every row of the view for a screen of them (8,290 orders a search found among a million:
// 94 to 180 ms on PostgreSQL); the walk passes the index entries up to the screen's last row, testing
// each against the list, and reads the screen's rows alone from the table (2 ms). An index entry costs
// the walk 0.26 µs, a row the sorted read 11 µs (Table::kWalkEntriesPerRow). Rows lying further along
// the index than the walk reaches (a supplier's orders, all of the last year, in a list by number) are
// read sorted after it.
#include "table.h"

#include "backend.h"
#include "tablesql.h"

#include <algorithm>

namespace kv::store {

// The index entries a walk for `rows` rows passes at most, as far as for a screen's for fewer (the
// last record alone); 0 where the view is not walked.
qint64 Table::walkReach(int rows) {
    if (rows <= 0 || !readsFoundIds() || backend_->idListMemberSql(QString()).isEmpty())
        return 0;
    if (foundIds().isNull() || count_ <= 0 || span_ <= 0)
        return 0;
    const qint64 reach = kWalkReach * std::max(rows, kFirstScreenRows) * span_ / count_;
    return reach <= qint64(count_) * kWalkEntriesPerRow ? reach : 0;
}

const QString& Table::walkSql(const WalkRead& read) {
    QString& text = walkSql_[int(read.ascending) | int(read.fromCurrent) << 1 | int(read.probe) << 2 |
                             int(read.skips) << 3];
    if (text.isEmpty()) {
        const QString from = read.fromCurrent ? (read.ascending ? sql_->after : sql_->before) : QString();
        text =
            sql_->walk(backend_->idListMemberSql(Backend::quote(QStringLiteral("_id"))), read.ascending, from,
                       read.probe, read.skips ? Backend::Paging::LimitOffset : Backend::Paging::Limit);
    }
    return text;
}

QVariantList Table::walkParams(const WalkRead& read, qint64 reach, int limit, int skip) {
    QVariantList params;
    if (read.fromCurrent) {
        if (!sql_->sequential)
            params << key_;
        params << rowId_;
    }
    params << reach << foundIds() << qint64(limit);
    if (read.skips)
        params << qint64(skip);
    return params;
}

// The `limit` rows after `skip` ones the walk keeps; none where the view is not walked or the walk
// kept fewer within its reach, which the view's end may also be: the sorted read then tells.
std::optional<QList<Row>> Table::walkedRows(const WalkRead& read, int limit, int skip) {
    const qint64 reach = walkReach(limit + skip);
    if (reach == 0)
        return std::nullopt;
    QList<Row> rows = backend_->query(walkSql(read), walkParams(read, reach, limit, skip), limit);
    if (rows.size() < limit)
        return std::nullopt;
    return rows;
}

} // namespace kv::store
