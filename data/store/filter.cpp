// A recursive-descent parser over a small token stream:
//   condition := term { AND term }
//   term      := '(' condition ')' | Field op Literal
// The tree is rendered straight into SQL while parsing; every literal becomes a parameter.
#include "filter.h"

#include "backend.h"
#include "base/czechformat.h"
#include "storeerror.h"
#include "valueconv.h"

#include <QList>

namespace kv::store {

// Outside the file's own namespace: the parser, a class of the header, keeps a list of them.
struct FilterToken {
    // Literal is a text in apostrophes, Op a comparison sign. End closes every token list, so the
    // parser can look at the next token without checking for the end of the list.
    enum Kind { Name, Literal, Op, Open, Close, End } kind;
    // For a Literal, the text without its outer apostrophes and with doubled ones already made
    // single; empty for End.
    QString text;
    // Counted from 0 in the filter text; messages add 1.
    qsizetype pos;
};

namespace {

// Both texts go in through one arg() call, so a "%2" typed in the filter is not taken for a place
// marker. As it never returns, callers need no return or break after it.
[[noreturn]] void fail(const QString& text, const QString& why) {
    throw StoreError(StoreError::Kind::Filter, QStringLiteral("Chybný filtr \"%1\": %2").arg(text, why));
}

QList<FilterToken> tokenize(const QString& s) {
    QList<FilterToken> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            out.append({c == QLatin1Char('(') ? FilterToken::Open : FilterToken::Close, QString(c), i});
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op(c);
            // Joins "<=", ">=" and "<>" into one token. After "=" nothing is joined, so "==" gives
            // two Op tokens and term() refuses the second, where it wants a literal.
            if (i + 1 < s.size() &&
                (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))) &&
                c != QLatin1Char('='))
                op += s[i + 1];
            out.append({FilterToken::Op, op, i});
            i += op.size();
        } else if (c == QLatin1Char('\'')) {
            QString lit;
            const qsizetype start = i++;
            for (;;) {
                if (i >= s.size())
                    fail(s, QStringLiteral("neukončený text v apostrofech od pozice %1").arg(start + 1));
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled apostrophe stands for one and the literal goes on: 'a''b' reads as
                    // a'b. A single one ends it.
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                        lit += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                lit += s[i++];
            }
            out.append({FilterToken::Literal, lit, start});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_')))
                ++i;
            out.append({FilterToken::Name, s.mid(start, i - start), start});
        } else {
            fail(s, QStringLiteral("nečekaný znak '%1' na pozici %2").arg(c).arg(i + 1));
        }
    }
    out.append({FilterToken::End, QString(), s.size()});
    return out;
}

} // namespace

class Filter::Parser {
public:
    // The whole text is split here, so a bad character or an unclosed literal throws before any
    // grammar is checked. Text and definition are held by reference and must outlive the parser.
    Parser(const QString& text, const TableDef& def)
        : text_(text)
        , def_(def)
        , tokens_(tokenize(text)) {}

    void run(Filter* filter) {
        filter_ = filter;
        condition();
        // condition() stops at the first token that is not AND. Without this check a stray ")" or
        // a second comparison lacking its AND would be dropped silently.
        if (peek().kind != FilterToken::End)
            fail(text_, QStringLiteral("nečekané \"%1\" na pozici %2").arg(peek().text).arg(peek().pos + 1));
    }

private:
    const FilterToken& peek() const { return tokens_[pos_]; }
    // Taking End moves past the list, but term() then fails at once, since it accepts End nowhere,
    // so no later read goes beyond the last token.
    FilterToken take() { return tokens_[pos_++]; }
    static bool isAnd(const FilterToken& t) {
        return t.kind == FilterToken::Name && t.text.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
    }

    void condition() {
        term();
        while (isAnd(peek())) {
            take();
            filter_->sql_ += QLatin1String(" AND ");
            term();
        }
    }

    void term() {
        const FilterToken t = take();
        if (t.kind == FilterToken::Open) {
            filter_->sql_ += QLatin1Char('(');
            condition();
            if (take().kind != FilterToken::Close)
                fail(text_, QStringLiteral("chybí pravá závorka"));
            filter_->sql_ += QLatin1Char(')');
            return;
        }
        // AND in any letter case is always the joiner, so a field of that name cannot be filtered.
        if (t.kind != FilterToken::Name || isAnd(t))
            fail(text_, QStringLiteral("na pozici %1 má být název pole").arg(t.pos + 1));
        const int fi = def_.fieldIndex(t.text);
        if (fi < 0)
            fail(text_, QStringLiteral("pole '%1' neexistuje").arg(t.text));
        const FieldDef& f = def_.fields[fi];
        const FilterToken op = take();
        if (op.kind != FilterToken::Op)
            fail(text_, QStringLiteral("za polem '%1' má být =, <>, <, <=, > nebo >=").arg(t.text));
        const FilterToken lit = take();
        if (lit.kind != FilterToken::Literal)
            fail(text_, QStringLiteral("za %1 má být hodnota v apostrofech").arg(op.text));
        // Only the definition's field name and an operator from the tokenizer enter the SQL; the
        // literal goes to the parameters.
        const QString comparison = Backend::quote(f.name) + QLatin1Char(' ') + op.text + QLatin1String(" ?");
        const QVariant value = literal(f, lit.text);
        const bool range = op.text != QLatin1String("=") && op.text != QLatin1String("<>");
        // Must come before sql_ and params_ grow, as their present sizes are the term's places.
        // For A >= '1' AND B = '2' the SQL is "A" >= ? AND "B" = ?, with terms at 0 (length 8,
        // parameter 0) and 13 (length 7, parameter 1).
        filter_->terms_.append(
            {f.name, filter_->sql_.size(), comparison.size(), filter_->params_.size(), range});
        if (range)
            ++filter_->ranges_;
        filter_->sql_ += comparison;
        filter_->params_.append(value);
    }

    QVariant literal(const FieldDef& f, const QString& text) const {
        switch (f.type) {
        case FieldType::Boolean:
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return false;
            fail(text_, QStringLiteral("pole '%1' se porovnává s 'True' nebo 'False'").arg(f.name));
        case FieldType::DateTime: {
            const QDate d = parseShortDate(text);
            if (!d.isValid())
                fail(text_, QStringLiteral("'%1' není datum ve tvaru d.M.rrrr").arg(text));
            // The day counts as its midnight, so <= '9.12.2026' leaves out later hours of that
            // day; the whole day needs >= '9.12.2026' AND < '10.12.2026'.
            return toParam(FieldType::DateTime, dateTimeToStored(QDateTime(d, QTime(0, 0))));
        }
        case FieldType::Integer: {
            bool ok = false;
            // Spaces around the number are allowed; an empty literal or a value beyond 32 bits,
            // such as 2147483648, is refused.
            const int v = text.trimmed().toInt(&ok);
            if (!ok)
                fail(text_, QStringLiteral("'%1' není celé číslo").arg(text));
            return qint64(v);
        }
        case FieldType::Graphic:
            fail(text_, QStringLiteral("podle obrázku '%1' nelze filtrovat").arg(f.name));
        case FieldType::String:
        case FieldType::Memo:
            return text;
        }
        return {};
    }

    const QString& text_;
    const TableDef& def_;
    QList<FilterToken> tokens_;
    qsizetype pos_ = 0;
    Filter* filter_ = nullptr;
};

std::unique_ptr<Filter> Filter::parse(const QString& text, const TableDef& def) {
    auto f = std::unique_ptr<Filter>(new Filter);
    // Blank text gives a filter with empty sql() and no parameters, where the parser would fail
    // for want of a field name.
    if (text.trimmed().isEmpty())
        return f;
    // The parser writes into the filter as it reads; if it throws, the half-built filter is
    // destroyed with f.
    Parser(text, def).run(f.get());
    return f;
}

QStringList Filter::rangeColumns() const {
    QStringList out;
    for (const Term& t : terms_)
        if (t.range && !out.contains(t.column))
            out << t.column;
    return out;
}

// The column must be spelled as the definition has it, as rangeColumns() returns it. Without a
// range on it the result is empty and the parameters stay as they were.
QString Filter::rangeSql(const QString& column, QVariantList* params) const {
    QStringList terms;
    for (const Term& t : terms_) {
        if (t.range && t.column == column) {
            terms << sql_.mid(t.at, t.length);
            params->append(params_[t.param]);
        }
    }
    return terms.join(QLatin1String(" AND "));
}

QString Filter::sqlReadingThrough(const QString& column, Others others, const Backend& backend) const {
    QString out = sql_;
    // Works from the last term back: a rewritten term may change length, which shifts only the
    // text after it, so the places of the terms still to come hold. Each rewritten term must keep
    // its one placeholder, or params() would no longer match. Under AllTerms an = or <> on the
    // column itself is rewritten too; only its ranges stay.
    for (auto t = terms_.crbegin(); t != terms_.crend(); ++t)
        if ((t->range || others == Others::AllTerms) && !(t->range && t->column == column))
            out.replace(t->at, t->length, backend.unindexedTerm(out.mid(t->at, t->length)));
    return out;
}

} // namespace kv::store
