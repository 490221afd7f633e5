#include "locale/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A source text read with the placeholder rules: literal runs, "%%" and placeholders.
struct Piece {
    enum Kind { Literal, Percent, Placeholder } kind;
    QStringView text; // the literal run (Literal only)
    QChar letter;     // 's', 'd' or 'f' (Placeholder only)
};

bool is_width_char(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// Reads left to right once: "%%" is a percent sign; "%", digits and points, then s, d or f is
// a placeholder; any other "%" is an ordinary character, and so is whatever follows it.
QList<Piece> read_pieces(QStringView text) {
    QList<Piece> pieces;
    qsizetype literal_start = 0;
    auto flush = [&](qsizetype end) {
        if (end > literal_start)
            pieces.append({Piece::Literal, text.sliced(literal_start, end - literal_start), {}});
    };
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'%') {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            flush(i);
            pieces.append({Piece::Percent, {}, {}});
            i += 2;
            literal_start = i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && is_width_char(text[end]))
            ++end;
        if (end < text.size() && (text[end] == u's' || text[end] == u'd' || text[end] == u'f')) {
            flush(i);
            pieces.append({Piece::Placeholder, {}, text[end]});
            i = end + 1;
            literal_start = i;
            continue;
        }
        ++i; // an ordinary "%": carry on right after it
    }
    flush(text.size());
    return pieces;
}

QString group_for(QChar letter) {
    if (letter == u's')
        return QStringLiteral("(.+?)");
    if (letter == u'd')
        return QStringLiteral("(-?[0-9]+)");
    return QStringLiteral("(-?[0-9]+(?:\\.[0-9]+)?)");
}

// A literal run of a source as expression text: only the 14 characters that the expression
// language gives a meaning are escaped. QRegularExpression::escape writes a NUL as "\0", which
// reads as an octal escape together with a digit right after it.
QString escaped_literal(QStringView text) {
    static constexpr QStringView SPECIAL = u"\\.^$|?*+()[]{}";
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (SPECIAL.contains(c))
            result += u'\\';
        result += c;
    }
    return result;
}

struct PatternEntry {
    QRegularExpression regex;
    const CatalogRow *row;
    QString head; // the literal text before the first placeholder
};

// The pattern entry of a source, or nothing when it has no placeholder or does not compile.
std::optional<PatternEntry> compile(const CatalogRow &row) {
    QString pattern;
    QString head;
    bool has_group = false;
    for (const Piece &piece : read_pieces(row.key())) {
        switch (piece.kind) {
        case Piece::Literal:
            pattern += escaped_literal(piece.text);
            if (!has_group)
                head += piece.text;
            break;
        case Piece::Percent:
            pattern += u'%';
            if (!has_group)
                head += u'%';
            break;
        case Piece::Placeholder:
            pattern += group_for(piece.letter);
            has_group = true;
            break;
        }
    }
    if (!has_group)
        return std::nullopt;
    // \A...\z: "$" alone would also accept a final line feed after the text.
    QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    if (!expression.isValid())
        return std::nullopt;
    expression.optimize();
    return PatternEntry{std::move(expression), &row, std::move(head)};
}

struct State {
    QString current_code = QStringLiteral("sk");
    qint64 minimum_cents = AppLocale::DEFAULT_MINIMUM_CENTS;
    std::optional<QList<CatalogRow>> fixture_rows;
    QHash<QString, const CatalogRow *> index;
    QList<PatternEntry> patterns;
};

State &state() {
    static State s;
    return s;
}

const QList<CatalogRow> &rows() {
    const State &s = state();
    return s.fixture_rows ? *s.fixture_rows : CATALOG::ROWS();
}

const std::array<QString, 3> PREFIXES = {
    QStringLiteral("Platí do: "), QStringLiteral("Uplatnené: "), QStringLiteral("Zákaznícke ID: ")};

const std::array<QString, 5> AMOUNT_FORMS = {QStringLiteral("20 €"), QStringLiteral("€20"),
                                             QStringLiteral("20€"), QStringLiteral("20 欧元"),
                                             QStringLiteral("20欧元")};

qsizetype column_of(QStringView code) {
    const auto &codes = AppLocale::CODES;
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : qsizetype(it - codes.begin());
}

// How a source text relates to the catalog.
struct Lookup {
    enum Kind { Unknown, Exact, Pattern, Prefix } kind = Unknown;
    const CatalogRow *row = nullptr;
    std::optional<QRegularExpressionMatch> match; // Pattern
    qsizetype prefix_length = 0;                  // Prefix
};

Lookup find(const QString &source) {
    AppLocale::_prepare();
    const State &s = state();
    if (const auto it = s.index.constFind(source); it != s.index.constEnd())
        return {Lookup::Exact, it.value(), std::nullopt, 0};
    for (const PatternEntry &entry : s.patterns) {
        if (!source.startsWith(entry.head))
            continue; // cheap test before running the expression
        QRegularExpressionMatch match = entry.regex.match(source);
        if (match.hasMatch())
            return {Lookup::Pattern, entry.row, std::move(match), 0};
    }
    for (const QString &prefix : PREFIXES) {
        if (!source.startsWith(prefix))
            continue;
        const auto it = s.index.constFind(prefix);
        if (it == s.index.constEnd())
            return {}; // no row: the prefix stays Slovak, and so does the whole text
        return {Lookup::Prefix, it.value(), std::nullopt, prefix.size()};
    }
    return {};
}

// The minimum as the texts state it: whole euros, or euros with two decimals after a decimal
// comma (a point in English and Chinese). Integer arithmetic only.
QString amount_text(qint64 cents, QStringView code) {
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100);
    if (magnitude % 100 != 0) {
        text += (code == u"en" || code == u"zh") ? u'.' : u',';
        text += QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QString rewrite_amount(QString text, qint64 cents, QStringView code) {
    if (!text.contains(QLatin1String("20")))
        return text;
    const QString amount = amount_text(cents, code);
    for (const QString &form : AMOUNT_FORMS)
        text.replace(form, QString(form).replace(QLatin1String("20"), amount));
    return text;
}

} // namespace

QString AppLocale::current_code() {
    return state().current_code;
}

qint64 AppLocale::minimum_cents() {
    return state().minimum_cents;
}

void AppLocale::set_minimum_cents(qint64 cents) {
    state().minimum_cents = cents;
}

QString AppLocale::saved_language_path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/language.cfg");
}

void AppLocale::load_saved() {
    const QString path = saved_language_path();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return;
    set_code(settings.value(QStringLiteral("app/language"), QStringLiteral("sk")).toString(),
             false);
}

void AppLocale::set_code(const QString &code, bool persist) {
    const QString chosen = column_of(code) >= 0 ? code : QStringLiteral("sk");
    state().current_code = chosen;
    if (!persist)
        return;
    // Cleared first so the file holds exactly this one key; QSettings replaces the file
    // atomically, and a failed write (status AccessError) is ignored.
    const QString path = saved_language_path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    settings.clear();
    settings.setValue(QStringLiteral("app/language"), chosen);
    settings.sync();
}

void AppLocale::_prepare() {
    State &s = state();
    if (!s.index.isEmpty())
        return;
    for (const CatalogRow &row : rows()) {
        s.index.insert(row.key(), &row);
        if (!row.key().contains(u'%'))
            continue;
        if (std::optional<PatternEntry> entry = compile(row))
            s.patterns.append(std::move(*entry));
    }
}

QString AppLocale::_substitute(const QString &pattern_text, const QRegularExpressionMatch &match) {
    QString result;
    int group = 0;
    for (const Piece &piece : read_pieces(pattern_text)) {
        switch (piece.kind) {
        case Piece::Literal:
            result += piece.text;
            break;
        case Piece::Percent:
            result += u'%';
            break;
        case Piece::Placeholder:
            ++group;
            if (group <= match.lastCapturedIndex())
                result += match.captured(group);
            break;
        }
    }
    return result;
}

QString AppLocale::_translate(const QString &source) {
    const QString &code = state().current_code;
    if (code == u"sk" || source.isEmpty())
        return source;
    const Lookup found = find(source);
    const qsizetype column = column_of(code);
    switch (found.kind) {
    case Lookup::Exact:
        return found.row->text(column);
    case Lookup::Pattern:
        return _substitute(found.row->text(column), *found.match);
    case Lookup::Prefix:
        return found.row->text(column) + QStringView(source).sliced(found.prefix_length);
    case Lookup::Unknown:
        break;
    }
    return source;
}

QString AppLocale::t(const QString &source) {
    const State &s = state();
    if (s.minimum_cents == DEFAULT_MINIMUM_CENTS)
        return _translate(source);
    if (source.isEmpty())
        return source;
    // The amount is rewritten in the row's stored text before the captured values go in, so a
    // value that happens to read "20 €" (a name, say) is never touched.
    const Lookup found = find(source);
    const qsizetype column = column_of(s.current_code);
    switch (found.kind) {
    case Lookup::Exact:
        return rewrite_amount(found.row->text(column), s.minimum_cents, s.current_code);
    case Lookup::Pattern:
        return _substitute(rewrite_amount(found.row->text(column), s.minimum_cents, s.current_code),
                           *found.match);
    case Lookup::Prefix:
        return found.row->text(column) + QStringView(source).sliced(found.prefix_length);
    case Lookup::Unknown:
        break;
    }
    return source;
}

void AppLocale::reset_for_tests(std::optional<QList<CatalogRow>> rows) {
    State &s = state();
    s.index.clear();
    s.patterns.clear();
    s.fixture_rows = std::move(rows);
    s.current_code = QStringLiteral("sk");
    s.minimum_cents = DEFAULT_MINIMUM_CENTS;
}

qsizetype AppLocale::_indexed_rows() {
    return state().index.size();
}

QList<qsizetype> AppLocale::_pattern_positions() {
    _prepare();
    QList<qsizetype> positions;
    for (const PatternEntry &entry : state().patterns)
        positions.append(entry.row - rows().constData());
    return positions;
}
