// Editing a table's records: the record lock taken by edit() and released by post() and cancel(),
// inserting, posting with the sort keys of every index, and deleting.
#include "table.h"

#include "backend.h"
#include "collationkey.h"
#include "storeerror.h"
#include "tablesql.h"
#include "valueconv.h"

#include <algorithm>

namespace kv::store {

// ---- editing ----

void Table::setValue(int i, const QVariant& v) {
    // Values can be set only between edit() or append() and post() or cancel(). In any other state
    // this throws a State error.
    if (state_ != State::Edit && state_ != State::Insert)
        throw StoreError(StoreError::Kind::State,
                         QStringLiteral("Tabulka '%1' není v režimu úprav.").arg(tableName_));
    // The value is first normalised for the field, which truncates strings and parses text, and
    // then converted to stored form. The comparison below therefore sees stored values: with size
    // 5, setting "abcdefg" stores "abcde".
    const QVariant nv = toStored(def_.fields[i].type, toFieldValue(def_.fields[i], v));
    // When the stored value and its nullness are both unchanged, the record is not marked modified
    // and no fieldChanged is emitted.
    if (current_[i] == nv && current_[i].isNull() == nv.isNull())
        return;
    current_[i] = nv;
    modified_ = true;
    Q_EMIT fieldChanged(i);
}

// Failures to unlock are swallowed, so every caller leaves with locked_ false. The backend is
// called only when this table holds a lock.
void Table::releaseLock() {
    if (locked_ && backend_) {
        try {
            backend_->unlockRow(tableTag(def_.name), rowId_);
        } catch (...) {
        }
    }
    locked_ = false;
}

void Table::edit(int lockWaitMs) {
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (!hasRecord_) {
        append();
        return;
    }
    if (!backend_->tryLockRow(tableTag(def_.name), rowId_, lockWaitMs))
        throw StoreError(
            StoreError::Kind::Locked,
            QStringLiteral("Záznam v tabulce '%1' je právě upravován jiným uživatelem.").arg(tableName_));
    locked_ = true;
    std::optional<CachedRow> fresh;
    try {
        fresh = fetchById(rowId_, false);
    } catch (...) {
        releaseLock();
        throw;
    }
    if (!fresh) {
        releaseLock();
        throw StoreError(
            StoreError::Kind::Engine,
            QStringLiteral("Záznam v tabulce '%1' byl mezitím vymazán jiným uživatelem.").arg(tableName_));
    }
    const bool changed = fresh->values != current_;
    loadRow(std::move(*fresh), pos_);
    original_ = current_;
    modified_ = false;
    setState(State::Edit);
    if (changed)
        Q_EMIT recordChanged();
}

void Table::append() {
    checkBrowseMode();
    // The current row id, active key and record flag are saved so cancel() can return to this
    // position. The new record starts from emptyRecord().
    original_ = current_;
    savedRowId_ = hasRecord_ ? rowId_ : 0;
    savedKey_ = key_;
    savedHadRecord_ = hasRecord_;
    current_ = emptyRecord();
    modified_ = false;
    setState(State::Insert);
    Q_EMIT recordChanged();
}

// The sort key of one index of the definition over a record in stored form.
QByteArray Table::indexKey(int index, const QList<QVariant>& record) const {
    QStringList texts;
    // An index field missing from the definition has position -1 and contributes an empty text,
    // which keeps the other texts in their key positions.
    for (int p : sql_->indexFields[index])
        texts << (p < 0 ? QString() : storedText(def_.fields[p].type, record[p]));
    return collationKey(texts);
}

// Returns one parameter per field in the program's order and appends one sort key per index to
// keys. Together they match writtenColumns: fields first, then keys.
QVariantList Table::storedValues(QList<QVariant>* keys) const {
    QVariantList out;
    for (int i = 0; i < def_.fields.size(); ++i)
        out << toParam(def_.fields[i].type, current_[i]);
    for (int i = 0; i < sql_->indexFields.size(); ++i)
        keys->append(indexKey(i, current_));
    return out;
}

// Whether the edit changed an index's fields but not its key: a change of case alone.
bool Table::keyKeptThroughChange() const {
    // Returns true at the first index whose fields changed while collationKey still gives the same
    // key for original_ and current_.
    for (int i = 0; i < sql_->indexFields.size(); ++i) {
        const QList<int>& positions = sql_->indexFields[i];
        const bool changed = std::any_of(positions.begin(), positions.end(),
                                         [&](int p) { return p >= 0 && original_[p] != current_[p]; });
        if (changed && indexKey(i, original_) == indexKey(i, current_))
            return true;
    }
    return false;
}

void Table::post() {
    requireOpen();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // updateRecord is emitted before the values are collected, so anything its receivers set
    // through setValue is part of this write.
    Q_EMIT updateRecord();
    QList<QVariant> keys;
    QVariantList params = storedValues(&keys);
    // The parameters are the fields, then the keys, and for an update the row id last, which
    // matches the update statement's trailing storage key.
    params << keys;
    const QByteArray activeKey =
        sql_->activeIndex >= 0 ? keys[sql_->activeIndex].toByteArray() : QByteArray();
    if (state_ == State::Insert) {
        // The insert returns the new row's id, which becomes the current record.
        rowId_ = backend_->insert(sql_->insert, params);
        hasRecord_ = true;
    } else {
        params << rowId_;
        // The table's trigger cannot tell the program from another tool: when a key field changes but
        // its key does not, it drops the key this update writes, so the keys are written once more.
        const bool keyKept = keyKeptThroughChange();
        // A transaction is opened only when a second write follows, so the update and the key
        // rewrite commit together. If anything throws before commit(), tx is destroyed
        // uncommitted.
        std::optional<Transaction> tx;
        if (keyKept)
            tx.emplace(*backend_);
        if (backend_->execute(sql_->update, params) == 0)
            throw StoreError(StoreError::Kind::Engine,
                             QStringLiteral("Záznam v tabulce '%1' byl mezitím vymazán jiným uživatelem.")
                                 .arg(tableName_));
        if (keyKept) {
            // The keysUpdate parameters are the keys, the row id, and then the current values of
            // keyFields, which the statement checks are still in the row.
            QVariantList keysParams = keys;
            keysParams << rowId_;
            for (int p : sql_->keyFields)
                keysParams << toParam(def_.fields[p].type, current_[p]);
            backend_->execute(sql_->keysUpdate, keysParams);
            tx->commit();
        }
        releaseLock();
    }
    key_ = activeKey;
    modified_ = false;
    // After posting, the cursor stands on a record. Cached windows are dropped because the write
    // may have moved rows in the active order.
    eof_ = bof_ = false;
    dropWindows();
    setState(State::Browse);
    Q_EMIT recordChanged();
}

void Table::cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Cancelling an insert restores the saved position and record. Nothing was written and no lock
    // was taken.
    if (state_ == State::Insert) {
        hasRecord_ = savedHadRecord_;
        rowId_ = savedRowId_;
        key_ = savedKey_;
        current_ = original_;
        if (!hasRecord_)
            showNoRecord();
    } else {
        current_ = original_;
        releaseLock();
    }
    modified_ = false;
    setState(State::Browse);
    Q_EMIT recordChanged();
}

void Table::deleteRecord() {
    requireOpen();
    // Deleting an unposted insert only cancels it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (!hasRecord_)
        throw StoreError(StoreError::Kind::State, QStringLiteral("Tabulka '%1' je prázdná.").arg(tableName_));
    // In Edit the lock is already held from edit(). In Browse it is taken here.
    if (state_ != State::Edit) {
        if (!backend_->tryLockRow(tableTag(def_.name), rowId_))
            throw StoreError(
                StoreError::Kind::Locked,
                QStringLiteral("Záznam v tabulce '%1' je právě upravován jiným uživatelem.").arg(tableName_));
        locked_ = true;
    }
    try {
        backend_->execute(sql_->remove, {rowId_});
    } catch (...) {
        // When the delete fails in Edit, the lock is kept so the edit can go on.
        if (state_ != State::Edit)
            releaseLock();
        throw;
    }
    releaseLock();
    modified_ = false;
    setState(State::Browse);
    dropWindows();
    // After the delete the cursor tries fetch(true, true, 1), then fetch(false, true, 1). If
    // neither returns a row, the table shows no record.
    QList<CachedRow> rows = fetch(true, true, 1);
    if (rows.isEmpty())
        rows = fetch(false, true, 1);
    if (rows.isEmpty()) {
        showNoRecord();
    } else {
        loadRow(rows[0]);
        eof_ = bof_ = false;
    }
    moveAfterScroll();
}

void Table::insertRecord(const QVariantList& values) {
    append();
    try {
        // Values go to fields by position in the program's order. Surplus values are ignored, and
        // fields without a value keep the empty record's value. Any failure cancels the insert and
        // rethrows.
        for (int i = 0; i < values.size() && i < def_.fields.size(); ++i)
            setValue(i, values[i]);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

} // namespace kv::store
