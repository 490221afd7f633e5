// Build-time generator of the app's raster artwork.
//
//   tilvora_artgen [--font FILE.ttf]... COMMAND ...
//       Every --font is registered first, for the lettering of the SVGs.
//   tilvora_artgen png   SOURCE.svg OUT.png WIDTH HEIGHT
//   tilvora_artgen webp  SOURCE.svg OUT.webp WIDTH HEIGHT QUALITY opaque|alpha
//   tilvora_artgen sheet news|rewards SOURCE OUT.png REGULAR.ttf BOLD.ttf [COPY.txt]
//       SOURCE is the SVG of the text-free sheet, or a decoded picture such as
//       the embedded WebP. COPY.txt replaces the Slovak copy to proof another
//       language: one line per slot in banner order, "\n" for a line break.
//   tilvora_artgen embed IN.webp OUT.cpp CLASS HEADER
//   tilvora_artgen contact OUT.png CELL SOURCE.svg...   (a proof sheet to look at)
//
// "sheet" paints the Slovak copy into the text-free banner sheet; the slot
// rectangles, font sizes and weights are those the localized banner widgets
// use, so the Slovak sheets and the translated banners set their copy alike.

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Returns 1 so that a caller can write "return fail(...)" and hand the process its exit status in
// the same step.
int fail(const QString &message) {
    std::fprintf(stderr, "tilvora_artgen: %s\n", qPrintable(message));
    return 1;
}

// Gives a null image when the SVG cannot be read, so callers test isNull() before using the
// result. A size with a zero or negative side counts as empty and is replaced whole by the SVG's
// default size: {0, 300} does not keep the 300.
QImage render(const QString &path, QSize size, QImage::Format format) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    if (size.isEmpty())
        size = renderer.defaultSize();
    QImage image(size, format);
    // The white ground is tied to RGB32 alone, since that format has no alpha to keep. Pass
    // another format without alpha and the picture no longer starts on white.
    image.fill(format == QImage::Format_RGB32 ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    // The drawing is stretched over the whole image, so a size of another aspect than the SVG's
    // distorts it.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// The rectangle is relative to its banner's origin. The size is in pixels and is an upper limit,
// because fitted_font may go lower. Centring concerns the horizontal direction only.
struct Slot {
    QRect rect;
    int size;
    bool bold;
    QColor colour;
    bool centred;
};

// These carry no alpha byte. QColor built from a QRgb ignores alpha and is opaque, so the six
// digits are enough.
constexpr QRgb INK = 0x171a24;
constexpr QRgb MUTED = 0x606573;
constexpr QRgb KICKER = 0x00c6c7;

// Places and copy run in parallel: text i is painted into place i, so copy needs at least as many
// entries as places. Unused places get an empty string, never a missing entry.
struct Banner {
    QPoint origin;
    QList<Slot> places;
    QStringList copy;
};

QList<Banner> news_banners() {
    const int sizes[] = {28, 72, 44, 28, 36, 26};
    // The index fixes the whole style of a slot, so the same index looks alike in both banners: 3
    // and 5 are regular, 0 takes the kicker colour and 4 is centred.
    const auto slot = [&](int index, QRect rect) {
        const bool regular = index == 3 || index == 5;
        return Slot{rect, sizes[index], !regular, QColor(index == 0 ? KICKER : INK), index == 4};
    };
    const QString stores = QStringLiteral("Brevan · Dunel · Kalmira, Bratislava");
    return {
        {{16, 70},
         {slot(0, {48, 48, 550, 44}), slot(1, {44, 94, 560, 180}), slot(2, {48, 275, 490, 56}),
          slot(3, {48, 341, 495, 48}), slot(4, {88, 401, 336, 74}), slot(5, {48, 488, 550, 48})},
         {QStringLiteral("NOVINKY TILVORA"), QStringLiteral("Malý dumpling.\nVeľká radosť."),
          QStringLiteral("Squishy Dumpling"),
          QStringLiteral("Mäkký na dotyk. Roztomilý na pohľad."),
          QStringLiteral("Objavte v predajni →"), stores}},
        {{16, 639},
         {slot(0, {48, 48, 550, 44}), slot(1, {44, 88, 525, 176}), slot(2, {48, 264, 490, 54}),
          slot(3, {48, 318, 485, 48}), slot(4, {88, 379, 359, 74}), slot(5, {48, 471, 550, 48})},
         {QStringLiteral("V CENTRE POZORNOSTI"), QStringLiteral("Trochu lesku\ndo každého dňa."),
          QStringLiteral("Trblietavé squishy kocky"),
          QStringLiteral("Farby, trblietky a hravý dotyk."),
          QStringLiteral("Vyberte si svoju farbu →"), stores}},
    };
}

// Four banners of five slots, hence twenty lines of replacement copy.
QList<Banner> reward_banners() {
    const int sizes[] = {44, 29, 20, 20, 24};
    const auto slot = [&](int index, QRect rect) {
        // Here the weight settles the colour too: regular slots are muted, bold ones use the ink
        // colour.
        const bool regular = index == 2 || index == 3;
        return Slot{rect, sizes[index], !regular, QColor(regular ? MUTED : INK), index == 4};
    };
    const QString stores = QStringLiteral("Brevan · Dunel · Kalmira, Bratislava");
    const QString minimum = QStringLiteral("Počítajú sa nákupy nad 20 €.");
    const QString terms = QStringLiteral("Podmienky →");
    // A rectangle's position in the list becomes its style index, so the rectangles must stay in
    // slot order and number no more than the five sizes.
    const auto make_slots = [&](QList<QRect> rects) {
        QList<Slot> result;
        for (int i = 0; i < rects.size(); ++i)
            result.append(slot(i, rects[i]));
        return result;
    };
    return {
        {{28, 40},
         make_slots({{48, 20, 430, 65},
                     {48, 190, 430, 54},
                     {48, 230, 400, 40},
                     {48, 260, 1, 1},
                     {71, 266, 151, 51}}),
         {QStringLiteral("Vitajte medzi nami"), QStringLiteral("Uvítací kupón pre nového člena"),
          QStringLiteral("Jednorazovo · Brevan, Dunel, Kalmira"), QString(), terms}},
        {{28, 403},
         make_slots({{48, 20, 430, 65},
                     {48, 186, 440, 54},
                     {48, 232, 430, 36},
                     {48, 261, 430, 36},
                     {71, 292, 151, 51}}),
         {QStringLiteral("Každý 5. nákup"), QStringLiteral("Kupón na ďalší nákup"), minimum, stores,
          terms}},
        {{28, 780},
         make_slots({{48, 21, 430, 65},
                     {48, 190, 430, 54},
                     {48, 237, 430, 36},
                     {48, 263, 430, 36},
                     {71, 293, 151, 50}}),
         {QStringLiteral("Každý 10. nákup"), QStringLiteral("Viac návštev. Viac radosti."), minimum,
          stores, terms}},
        {{28, 1153},
         make_slots({{48, 18, 430, 65},
                     {48, 174, 430, 50},
                     {48, 211, 430, 36},
                     {48, 237, 430, 36},
                     {71, 264, 151, 50}}),
         {QStringLiteral("Každý 25. nákup"), QStringLiteral("Naša veľká odmena za vernosť"),
          minimum, stores, terms}},
    };
}

// The app's weights of its main family: regular copy and bold copy.
constexpr int REGULAR_WEIGHT = 500;
// QFont names no weight of 850, which is why fitted_font casts the number to the enum.
constexpr int BOLD_WEIGHT = 850;

// The largest pixel size from the slot's own size down to 6 at which the
// text fits its rectangle unwrapped. Glyphs the family lacks (such as "→")
// come from Noto Sans, the app's own fallback.
QFont fitted_font(const QString &family, const Slot &slot, const QString &text) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Noto Sans")});
    font.setWeight(QFont::Weight(slot.bold ? BOLD_WEIGHT : REGULAR_WEIGHT));
    // Size 6 is returned even if the text still overflows, which guarantees that the loop ends. A
    // slot of size 44 tries 44, 43, 42 and so on.
    for (int size = slot.size;; --size) {
        font.setPixelSize(size);
        // Without flags the text is not wrapped, but its own line breaks count, so a two-line
        // title is measured at the height of both lines.
        const QSize needed = QFontMetrics(font).size(0, text);
        if ((needed.width() <= slot.rect.width() && needed.height() <= slot.rect.height()) ||
            size <= 6)
            return font;
    }
}

// Splits into slots first and turns the escaped breaks into real ones afterwards. The other way
// round, a two-line title would become two slots and shift all the copy after it.
QStringList copy_lines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return lines;
}

int paint_sheet(const QString &kind, const QString &source, const QString &out,
                const QString &regular_file, const QString &bold_file, const QString &copy_file) {
    const int regular = QFontDatabase::addApplicationFont(regular_file);
    const int bold = QFontDatabase::addApplicationFont(bold_file);
    if (regular < 0 || bold < 0)
        return fail(QStringLiteral("cannot load the lettering fonts"));
    // The family name comes from the regular file alone. The bold file has to register under the
    // same name for the weight in fitted_font to find it.
    const QString family = QFontDatabase::applicationFontFamilies(regular).value(0);

    // The empty size keeps the SVG's default dimensions, the pixels in which origins and slots are
    // given. Converting a null picture leaves it null, so one check covers both kinds of source.
    QImage sheet = source.endsWith(QLatin1String(".svg"))
                       ? render(source, {}, QImage::Format_RGB32)
                       : QImage(source).convertToFormat(QImage::Format_RGB32);
    if (sheet.isNull())
        return fail(QStringLiteral("cannot render ") + source);
    QList<Banner> banners = kind == QLatin1String("news") ? news_banners() : reward_banners();
    if (!copy_file.isEmpty()) {
        const QStringList lines = copy_lines(copy_file);
        qsizetype next = 0;
        // The line counter runs on across banners. Past the end value() gives an empty string, so
        // a short file leaves the remaining slots unpainted, and surplus lines are ignored.
        for (Banner &banner : banners)
            for (QString &text : banner.copy)
                text = lines.value(next++);
    }
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const Banner &banner : banners) {
        for (qsizetype i = 0; i < banner.places.size(); ++i) {
            const QString &text = banner.copy.at(i);
            if (text.isEmpty())
                continue;
            const Slot &slot = banner.places.at(i);
            painter.setFont(fitted_font(family, slot, text));
            painter.setPen(slot.colour);
            // Vertical centring keeps a text that fitted_font has shrunk on the middle line of its
            // slot.
            const int align = Qt::AlignVCenter | (slot.centred ? Qt::AlignHCenter : Qt::AlignLeft);
            // Moves the slot to sheet coordinates: the second news banner's slot 4 at (88, 379)
            // with origin (16, 639) lands at (104, 1018).
            painter.drawText(slot.rect.translated(banner.origin), align, text);
        }
    }
    painter.end();
    if (!sheet.save(out, "PNG"))
        return fail(QStringLiteral("cannot write ") + out);
    return 0;
}

// Base64 contains neither quotes nor backslashes, so the data fits a string literal without
// escaping. The header must declare the class in namespace tilvora with a const char array DATA,
// or the generated definition does not compile.
int embed(const QString &in, const QString &out, const QString &class_name, const QString &header) {
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + in);
    const QByteArray base64 = file.readAll().toBase64();
    // QSaveFile replaces the target only on commit, so a failed run leaves the earlier output as
    // it was.
    QSaveFile target(out);
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + out);
    target.write("// Generated in the build from the WebP artwork; edit the SVG source instead.\n");
    target.write("#include \"" + header.toUtf8() + "\"\n\n");
    target.write("const char tilvora::" + class_name.toUtf8() + "::DATA[] = \"");
    target.write(base64);
    target.write("\";\n");
    // commit() also reports an error from the writes above, which is why they are not checked
    // singly.
    return target.commit() ? 0 : fail(QStringLiteral("cannot write ") + out);
}

// Every source drawn into a cell of a grid, fitted with its aspect kept,
// over alternating white and grey cells so white artwork shows too.
int contact_sheet(const QString &out, int cell, const QStringList &sources) {
    // The sources must not be empty, or the next line divides by zero; main ensures at least one.
    // Ten sources give 8 columns and (10 + 7) / 8 = 2 rows.
    const int columns = std::min<int>(8, int(sources.size()));
    const int rows = int((sources.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell, QImage::Format_RGB32);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (int i = 0; i < sources.size(); ++i) {
        const QRect box((i % columns) * cell, (i / columns) * cell, cell, cell);
        // Adding the row number shifts the pattern by one per row. A second row exists only with 8
        // columns, where i alone would colour each column uniformly: cell 0 is white, cell 8 gives
        // 8 + 1 = 9 and is grey.
        painter.fillRect(box, (i + i / columns) % 2 ? QColor(0x8a, 0x90, 0x9c) : Qt::white);
        QSvgRenderer renderer(sources[i]);
        QSizeF size = renderer.defaultSize();
        // Leaves at least 6 pixels on each side. With a cell of 200, a 400 by 100 source becomes
        // 188 by 47.
        size.scale(QSizeF(cell - 12, cell - 12), Qt::KeepAspectRatio);
        renderer.render(&painter,
                        QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size));
    }
    painter.end();
    return sheet.save(out) ? 0 : fail(QStringLiteral("cannot write ") + out);
}

} // namespace

int main(int argc, char **argv) {
    // Must be set before QGuiApplication is built, which loads the platform plugin. Offscreen lets
    // a build without a display run; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Strips the font pairs, so args[0] is the command afterwards and the counts below include it.
    // The fonts need the application object above.
    while (args.size() >= 2 && args[0] == QLatin1String("--font")) {
        if (QFontDatabase::addApplicationFont(args[1]) < 0)
            return fail(QStringLiteral("cannot load the font ") + args[1]);
        args = args.mid(2);
    }
    const QString command = args.value(0);

    if (command == QLatin1String("png") && args.size() == 5) {
        // Text that is no number becomes 0, and render then falls back to the SVG's default size.
        const QImage image = render(args[1], {args[3].toInt(), args[4].toInt()},
                                    QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || !image.save(args[2], "PNG"))
            return fail(QStringLiteral("cannot make ") + args[2]);
        return 0;
    }
    if (command == QLatin1String("webp") && args.size() == 7) {
        const bool opaque = args[6] == QLatin1String("opaque");
        QImage image = render(args[1], {args[3].toInt(), args[4].toInt()},
                              opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        // Drawn as RGB32 to get render's white ground, then converted to a format without a fourth
        // byte. A null image stays null and is caught below.
        if (opaque)
            image = image.convertToFormat(QImage::Format_RGB888);
        if (image.isNull() || !image.save(args[2], "webp", args[5].toInt()))
            return fail(QStringLiteral("cannot make ") + args[2]);
        return 0;
    }
    // Without a seventh argument the copy file is an empty string, which keeps the Slovak copy.
    if (command == QLatin1String("sheet") && (args.size() == 6 || args.size() == 7))
        return paint_sheet(args[1], args[2], args[3], args[4], args[5], args.value(6));
    if (command == QLatin1String("embed") && args.size() == 5)
        return embed(args[1], args[2], args[3], args[4]);
    if (command == QLatin1String("contact") && args.size() >= 4)
        return contact_sheet(args[1], args[2].toInt(), args.mid(3));
    return fail(QStringLiteral("usage: png | webp | sheet | embed (see the source)"));
}
