// Filter texts: comparisons `Field op 'literal'` (op one of = <> < <= > >=) joined with AND and
// grouped with parentheses. Booleans compare with 'True' / 'False', date-times with a short date
// ('9.12.2026', midnight of that day); an apostrophe inside a literal is written twice.
// The text is parsed into a tree and rendered as SQL with bound parameters only.
#pragma once

#include "tabledef.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace kv::store {

class Backend;

class Filter {
public:
    // Throws StoreError(Filter) naming what is wrong: syntax, an unknown field, a literal that does not
    // convert to the field's type.
    static std::unique_ptr<Filter> parse(const QString& text, const TableDef& def);

    // A condition over double-quoted column names with "?" placeholders, and its parameters.
    const QString& sql() const { return sql_; }
    const QVariantList& params() const { return params_; }
    // Whether a comparison is <, <=, > or >=: such a condition may take a short stretch of rows that
    // lies anywhere along the table's index, as a date range does along the order numbers.
    bool ranges() const { return ranges_ > 0; }
    // Whether every comparison is <, <=, > or >=.
    bool rangesOnly() const { return ranges_ > 0 && ranges_ == terms_.size(); }
    // The columns compared by <, <=, > or >=, each once, in the order the text names them.
    QStringList rangeColumns() const;
    // The range comparisons of `column` alone joined by AND, their parameters appended to `params`.
    QString rangeSql(const QString& column, QVariantList* params) const;
    // Which terms besides `column`'s ranges sqlReadingThrough() writes as terms no index serves.
    enum class Others { Ranges, AllTerms };
    // sql() with the same parameters, its other ranges (or all its other terms) written as
    // Backend::unindexedTerm() writes them: the engine finds the rows through `column`'s index alone
    // and tests the rest on each row it gives.
    QString sqlReadingThrough(const QString& column, Others others, const Backend& backend) const;

private:
    class Parser;
    struct Term {
        QString column; // as the definition names it
        qsizetype at;   // where it begins in sql_
        qsizetype length;
        qsizetype param; // its parameter's place in params_
        bool range;
    };

    QString sql_;
    QVariantList params_;
    QList<Term> terms_;
    qsizetype ranges_ = 0;
};

} // namespace kv::store
