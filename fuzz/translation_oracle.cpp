/*
 * Translates a text by plain lookup in the catalog rows, as a reference to compare another
 * implementation with. The constructor compiles the row keys that hold placeholders into anchored
 * expressions, kept in row order. A translation then tries an exact key, the first matching
 * pattern and a few fixed prefixes, in that order, and otherwise returns the source unchanged.
 * Nothing changes after construction, so a result depends only on the rows and the arguments.
 */
#include "translation_oracle.h"

using namespace Qt::StringLiterals;

namespace {

// Matches do not overlap, so "%%d" is an escaped percent sign and a plain d, not a placeholder.
// "%.2f" is one token whose last character, f, gives its kind.
const QRegularExpression &token_expression() {
    // "%%" first, then a placeholder; any other "%" is not a token at all.
    static const QRegularExpression tokens(u"%%|%[0-9.]*[sdf]"_s);
    return tokens;
}

// The characters that must be escaped to stand for themselves.
bool is_special(QChar c) {
    return QStringView(u"\\.^$|?*+()[]{}").contains(c);
}

// Builds one capturing group per placeholder and escapes the text between them: "Ab. %d %%"
// becomes \AAb\. (-?[0-9]+) %\z. Keys without a placeholder give nothing and can be found only by
// exact_row.
std::optional<QRegularExpression> compile(const QString &source) {
    QString pattern = u"\\A"_s;
    int groups = 0;
    qsizetype at = 0;
    auto literal = [&](QStringView text) {
        for (QChar c : text) {
            if (is_special(c))
                pattern += u'\\';
            pattern += c;
        }
    };
    QRegularExpressionMatchIterator it = token_expression().globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch token = it.next();
        literal(QStringView(source).sliced(at, token.capturedStart() - at));
        at = token.capturedEnd();
        const QString text = token.captured();
        if (text == u"%%") {
            pattern += u'%';
            continue;
        }
        ++groups;
        switch (text.back().unicode()) {
        case 's':
            // Lazy, so the earlier of two values takes as little as it can: "%s: %s" splits "a: b:
            // c" into "a" and "b: c". The dot does not match a line feed, and an empty value does
            // not match either.
            pattern += u"(.+?)"_s;
            break;
        case 'd':
            pattern += u"(-?[0-9]+)"_s;
            break;
        default:
            // The fraction's group does not capture; a capturing one would shift the numbers of
            // the later values. "5" and "-5.25" match, "5." does not.
            pattern += u"(-?[0-9]+(?:\\.[0-9]+)?)"_s;
            break;
        }
    }
    literal(QStringView(source).sliced(at));
    if (groups == 0)
        return std::nullopt;
    // Unlike $, \z does not accept a line feed after the last character.
    QRegularExpression expression(pattern + u"\\z"_s);
    if (!expression.isValid())
        return std::nullopt;
    return expression;
}

// Each entry must equal a row's key exactly, trailing space included, or t returns the source
// untranslated.
const QStringList PREFIXES = {u"Platí do: "_s, u"Uplatnené: "_s, u"Zákaznícke ID: "_s};

bool is_point_language(qsizetype column) {
    return CATALOG_COLUMNS[size_t(column)] == u"en" || CATALOG_COLUMNS[size_t(column)] == u"zh";
}

} // namespace

TranslationOracle::TranslationOracle(QList<CatalogRow> rows)
    : rows_(std::move(rows)) {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (auto expression = compile(rows_[i].key()))
            patterns_.append({i, *expression});
    }
}

QList<QChar> TranslationOracle::placeholders(const QString &text) {
    QList<QChar> letters;
    QRegularExpressionMatchIterator it = token_expression().globalMatch(text);
    while (it.hasNext()) {
        const QString token = it.next().captured();
        if (token != u"%%")
            letters.append(token.back());
    }
    return letters;
}

// Only the template is scanned for tokens, so a "%d" inside a value stays as it is. Values go in
// by position, so a row's translations must keep the placeholder order of its key.
QString TranslationOracle::fill(const QString &text, const QStringList &values) {
    QString result;
    qsizetype at = 0;
    qsizetype next = 0;
    QRegularExpressionMatchIterator it = token_expression().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch token = it.next();
        result += QStringView(text).sliced(at, token.capturedStart() - at);
        at = token.capturedEnd();
        if (token.captured() == u"%%")
            result += u'%';
        else if (next < values.size())
            result += values[next++];
        else
            ++next;
    }
    return result + QStringView(text).sliced(at);
}

QString TranslationOracle::amount(qint64 cents, qsizetype column) {
    // 2000 gives "20" and 1550 gives "15.50", which becomes "15,50" in the comma languages.
    QString text = cents % 100 == 0 ? QString::number(cents / 100)
                                    : QString::asprintf("%.2f", double(cents) / 100.0);
    if (!is_point_language(column))
        text.replace(u'.', u',');
    return text;
}

QString TranslationOracle::rewrite_amount(QString text, qint64 cents, qsizetype column) {
    const QString money = amount(cents, column);
    // Replaces only the number and keeps each form's sign and spacing: at 1550 cents in English,
    // "€20" becomes "€15.50".
    for (const QString &form : {u"20 €"_s, u"€20"_s, u"20€"_s, u"20 欧元"_s, u"20欧元"_s})
        text.replace(form, QString(form).replace(u"20"_s, money));
    return text;
}

qsizetype TranslationOracle::exact_row(const QString &source) const {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].key() == source)
            return i;
    }
    return -1;
}

std::optional<TranslationOracle::PatternMatch>
TranslationOracle::first_pattern(const QString &source) const {
    // Several patterns can match one text; the lowest row wins.
    for (const auto &[row, expression] : patterns_) {
        QRegularExpressionMatch match = expression.match(source);
        if (match.hasMatch())
            return PatternMatch{row, match};
    }
    return std::nullopt;
}

QString TranslationOracle::t(const QString &source, qsizetype column, qint64 minimum_cents) const {
    const bool rewrite = minimum_cents != 2000;
    // Column 0 still goes through the lookup when the minimum differs, because its own texts then
    // need the new amount.
    if (source.isEmpty() || (column == 0 && !rewrite))
        return source;
    auto captured = [](const QRegularExpressionMatch &match) {
        QStringList values;
        for (int group = 1; group <= match.lastCapturedIndex(); ++group)
            values.append(match.captured(group));
        return values;
    };
    auto amounted = [&](const QString &text) {
        return rewrite ? rewrite_amount(text, minimum_cents, column) : text;
    };
    // Comes before the patterns, so a raw template given as source returns its translation with
    // the placeholders unfilled.
    if (const qsizetype row = exact_row(source); row >= 0)
        return amounted(rows_[row].text(column));
    if (const auto found = first_pattern(source)) {
        // The amount goes into the row's own text; the captured values are
        // never rewritten.
        return fill(amounted(rows_[found->row].text(column)), captured(found->match));
    }
    for (const QString &prefix : PREFIXES) {
        if (!source.startsWith(prefix))
            continue;
        const qsizetype row = exact_row(prefix);
        if (row < 0)
            return source;
        // The rest is appended as it stands, and an amount in it is not rewritten.
        return rows_[row].text(column) + QStringView(source).sliced(prefix.size());
    }
    return source;
}
