// The text search of a table: the words a clerk types, each of which a record's searched fields
// (TableDef::searchFields) must contain somewhere, regardless of letter case and of Czech, Slovak and
// German diacritics. The engine's own index finds them (Backend::textSearchSql); this class turns the
// typed text into words and each word into what the engine's query takes literally.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

namespace kv::store {

class Backend;
struct TableDef;

// How a search condition meets the rows. Listed: through the search index, which lists every row
// holding the words; for a view found and sorted, and for counting. RowByRow: each row tested as
// another index walks the table; for a view read along that index, whose first rows come soon.
enum class SearchWay { Listed, RowByRow };

class TextSearch {
public:
    // The words of `typed`, split at white space; no words: the search narrows nothing.
    explicit TextSearch(const QString& typed = {});

    const QString& typed() const { return typed_; }

    // The condition over `def`'s columns for `backend`'s engine, meeting the rows `way`, its parameters
    // appended to `params`; empty for no words or a table without searched fields.
    QString sql(const Backend& backend, const TableDef& def, SearchWay way, QVariantList* params) const;
    // The row ids of the rows that hold the words, from the engine's search index alone
    // (Backend::textSearchRowsSql); empty for no words, no searched fields or an engine without one.
    QString rowsSql(const Backend& backend, const TableDef& def, QVariantList* params) const;

    // A trigram index finds only words of three characters or more; shorter ones are matched by LIKE.
    static bool indexable(const QString& word);
    // "%word%" with %, _ and \ escaped by a backslash: LIKE takes every typed character as itself.
    static QString likePattern(const QString& word);
    // The word as one quoted FTS5 phrase, a double quote inside written twice: no typed character
    // (*, -, parentheses, a colon) nor word (AND, OR, NOT, NEAR) is read as query syntax.
    static QString phrase(const QString& word);
    // The letters folded besides ASCII's upper case, each to its plain lower-case form. An engine
    // without a folding of its own stores its searched text folded by foldedRowsSql() and compares it
    // with words folded by fold(), which folds exactly as that SQL does.
    static const QList<std::pair<QString, QString>>& foldedLetters();
    static QString fold(const QString& text);
    // SELECT of two columns, "_id" := `key` and "Text" := the SQL text expression `text` folded
    // (lower() and foldedLetters()), over `from` (a FROM clause's text; empty: one row).
    static QString foldedRowsSql(const QString& key, const QString& text, const QString& from = {});
    // The searched fields of `def` joined by a blank into one text, each column named with `prefix`
    // ("NEW.", "OLD." or none) and a null taken as empty. A blank between them keeps a word from
    // running across two fields.
    static QString joinedFieldsSql(const TableDef& def, const QString& prefix = {});

private:
    QString typed_;
    QStringList words_;
};

} // namespace kv::store
