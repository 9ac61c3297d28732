// Typed words, their escaping for LIKE and FTS5, and the folding of letters in plain SQL.
#include "textsearch.h"

#include "backend.h"
#include "tabledef.h"

#include <QHash>

namespace kv::store {

TextSearch::TextSearch(const QString& typed)
    : typed_(typed)
    , words_(typed.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {}

QString TextSearch::sql(const Backend& backend, const TableDef& def, SearchWay way,
                        QVariantList* params) const {
    if (words_.isEmpty() || def.searchFields.isEmpty())
        return {};
    return backend.textSearchSql(def, words_, way, params);
}

QString TextSearch::rowsSql(const Backend& backend, const TableDef& def, QVariantList* params) const {
    if (words_.isEmpty() || def.searchFields.isEmpty())
        return {};
    return backend.textSearchRowsSql(def, words_, params);
}

bool TextSearch::indexable(const QString& word) {
    return word.toUcs4().size() >= 3;
}

QString TextSearch::likePattern(const QString& word) {
    QString out = QStringLiteral("%");
    for (QChar c : word) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('%');
}

QString TextSearch::phrase(const QString& word) {
    QString inner = word;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Czech and Slovak letters with their háček, čárka and kroužek, and German umlauts and sharp s, in both
// cases: SQLite's lower() folds ASCII only, so the capitals are mapped here as well.
const QList<std::pair<QString, QString>>& TextSearch::foldedLetters() {
    static const QList<std::pair<QString, QString>> letters = [] {
        static const char16_t* const pairs[][2] = {
            {u"á", u"a"}, {u"ä", u"a"}, {u"č", u"c"}, {u"ď", u"d"},  {u"é", u"e"},  {u"ě", u"e"},
            {u"í", u"i"}, {u"ĺ", u"l"}, {u"ľ", u"l"}, {u"ň", u"n"},  {u"ó", u"o"},  {u"ô", u"o"},
            {u"ö", u"o"}, {u"ŕ", u"r"}, {u"ř", u"r"}, {u"š", u"s"},  {u"ť", u"t"},  {u"ú", u"u"},
            {u"ů", u"u"}, {u"ü", u"u"}, {u"ý", u"y"}, {u"ž", u"z"},  {u"ß", u"ss"}, {u"Á", u"a"},
            {u"Ä", u"a"}, {u"Č", u"c"}, {u"Ď", u"d"}, {u"É", u"e"},  {u"Ě", u"e"},  {u"Í", u"i"},
            {u"Ĺ", u"l"}, {u"Ľ", u"l"}, {u"Ň", u"n"}, {u"Ó", u"o"},  {u"Ô", u"o"},  {u"Ö", u"o"},
            {u"Ŕ", u"r"}, {u"Ř", u"r"}, {u"Š", u"s"}, {u"Ť", u"t"},  {u"Ú", u"u"},  {u"Ů", u"u"},
            {u"Ü", u"u"}, {u"Ý", u"y"}, {u"Ž", u"z"}, {u"ẞ", u"ss"},
        };
        QList<std::pair<QString, QString>> out;
        for (const auto& [from, to] : pairs)
            out.append({QString::fromUtf16(from), QString::fromUtf16(to)});
        return out;
    }();
    return letters;
}

// SQLite's lower() folds ASCII only, and the letters not in the list stay as they are.
QString TextSearch::fold(const QString& text) {
    static const QHash<QChar, QString> letters = [] {
        QHash<QChar, QString> out;
        for (const auto& [from, to] : foldedLetters())
            out.insert(from[0], to);
        return out;
    }();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            out += QChar(c.unicode() + ('a' - 'A'));
        else if (const auto it = letters.constFind(c); it != letters.cend())
            out += *it;
        else
            out += c;
    }
    return out;
}

// SQLite's parser nests some thirty calls at most, fewer inside a statement, so the letters are
// replaced in two steps of half the list each, the first in a subquery.
QString TextSearch::foldedRowsSql(const QString& key, const QString& text, const QString& from) {
    const auto& letters = foldedLetters();
    const qsizetype half = letters.size() / 2;
    auto replaced = [&](QString expression, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            expression = QLatin1String("replace(") + expression + QLatin1String(", '") + letters[i].first +
                         QLatin1String("', '") + letters[i].second + QLatin1String("')");
        return expression;
    };
    const QString id = Backend::quote(QStringLiteral("_id"));
    const QString folded = Backend::quote(QStringLiteral("Text"));
    return QLatin1String("SELECT ") + id + QLatin1String(", ") + replaced(folded, half, letters.size()) +
           QLatin1String(" FROM (SELECT ") + key + QLatin1String(" AS ") + id + QLatin1String(", ") +
           replaced(QLatin1String("lower(") + text + QLatin1Char(')'), 0, half) + QLatin1String(" AS ") +
           folded + (from.isEmpty() ? QString() : QLatin1String(" FROM ") + from) + QLatin1Char(')');
}

QString TextSearch::joinedFieldsSql(const TableDef& def, const QString& prefix) {
    QStringList parts;
    for (const QString& field : def.searchFields)
        parts << QLatin1String("coalesce(") + prefix + Backend::quote(field) + QLatin1String(", '')");
    return parts.join(QLatin1String(" || ' ' || "));
}

} // namespace kv::store
