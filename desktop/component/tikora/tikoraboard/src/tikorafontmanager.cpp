/*
 * Turns a character and a layer height into a glyph made of column words, in which bit 0 is the
 * bottom row. The built-in fonts are drawn as text art, converted to tables during static
 * initialisation and copied into the shared maps by init, which getCharData runs when the small
 * map is still empty. getCharData looks in the built-in map first, then among the characters
 * generated earlier, and only then renders the character and stores the result. Measuring a
 * character takes the same path as fetching its glyph.
 */
#include "tikorafontmanager.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QPainter>

#include <initializer_list>
#include <map>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcTikoraBoard)

namespace {

using GlyphTable = std::map<char, std::vector<quint16>>;

// One character drawn as text. The number of rows gives the glyph's height and the first row its
// width, so the rows of one glyph need equal lengths. The small list uses 5 rows and the large
// list 10, matching the heights passed to fillMap.
struct GlyphArt
{
    char ch;
    std::initializer_list<const char*> rows; // top to bottom, '#' lit
};

// The small font, 5 rows. Keys in the font's order: digits, capitals, small letters, signs.
const GlyphArt kSmallArt[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}},
    {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "###"}},
    {'A', {"###", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "###", "#..", "###"}},
    {'F', {"###", "#..", "###", "#..", "#.."}},
    {'G', {"####", "#...", "#.##", "#..#", "####"}},
    {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', {"...#", "...#", "...#", "#..#", "####"}},
    {'K', {"#..#", "#.#.", "##..", "#.#.", "#..#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}},
    {'R', {"###.", "#..#", "###.", "#.#.", "#..#"}},
    {'S', {"###", "#..", "###", "..#", "###"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'Y', {"#...#", ".#.#.", "..#..", "..#..", "..#.."}},
    {'Z', {"####", "..#.", ".#..", "#...", "####"}},
    {'a', {"...", ".##", "#.#", "#.#", ".##"}},
    {'b', {"#..", "###", "#.#", "#.#", "###"}},
    {'c', {"###", "#..", "#..", "#..", "###"}},
    {'d', {"..#", "###", "#.#", "#.#", "###"}},
    {'e', {"###", "#.#", "###", "#..", "###"}},
    {'f', {"###", "#..", "###", "#..", "#.."}},
    {'g', {"###", "#.#", "###", "..#", "###"}},
    {'h', {"#..", "#..", "###", "#.#", "#.#"}},
    {'i', {"#", ".", "#", "#", "#"}},
    {'j', {"..#", "...", "..#", "#.#", "###"}},
    {'k', {"#..", "#.#", "##.", "#.#", "#.#"}},
    {'l', {"#", "#", "#", "#", "#"}},
    {'m', {".....", "##.#.", "#.#.#", "#.#.#", "#.#.#"}},
    {'n', {"...", "##.", "#.#", "#.#", "#.#"}},
    {'o', {"...", "###", "#.#", "#.#", "###"}},
    {'p', {"###", "#.#", "###", "#..", "#.."}},
    {'q', {"###", "#.#", "###", "..#", "..#"}},
    {'r', {"...", "#.#", "##.", "#..", "#.."}},
    {'s', {"###", "#..", "###", "..#", "###"}},
    {'t', {".#.", "###", ".#.", ".#.", ".##"}},
    {'u', {"...", "#.#", "#.#", "#.#", "###"}},
    {'v', {"...", "#.#", "#.#", "#.#", ".#."}},
    {'w', {".....", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'x', {".....", "#...#", ".#.#.", ".#.#.", "#...#"}},
    {'y', {".....", "#...#", ".#.#.", "..#..", "##..."}},
    {'z', {"###", "..#", ".#.", "#..", "###"}},
    {':', {".", "#", ".", "#", "."}},
    {'%', {".#..#", "...#.", "..#..", ".#...", "#..#."}},
    {'/', {"....#", "...#.", "..#..", ".#...", "#...."}},
    {'|', {"#", "#", "#", "#", "#"}},
    {'.', {".", ".", ".", ".", "#"}},
    {' ', {".", ".", ".", ".", "."}},
};

// Large glyphs, 10 rows, that are not the small glyph doubled in both directions.
const GlyphArt kLargeArt[] = {
    {'1', {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "######", "######"}},
    {'G', {"######", "######", "##....", "##....", "##.###", "##.###", "##..##", "##..##", "######", "######"}},
    {'H', {"##..##", "##..##", "##..##", "##..##", "######", "######", "##..##", "##..##", "##..##", "##..##"}},
    {'J', {"....##", "....##", "....##", "....##", "....##", "....##", "##..##", "##..##", "######", "######"}},
    {'K', {"##..##", "##..##", "##.##.", "####..", "###...", "###...", "####..", "##.##.", "##..##", "##..##"}},
    {'M', {"##....##", "###..###", "###..###", "########", "##.##.##", "##....##", "##....##", "##....##",
           "##....##", "##....##"}},
    {'N', {"##...##", "###..##", "####.##", "####.##", "##.####", "##.####", "##..###", "##..###", "##...##",
           "##...##"}},
    {'R', {"#####.", "######", "##..##", "##..##", "######", "#####.", "##.##.", "##.##.", "##..##", "##..##"}},
    {'W', {"##....##", "##....##", "##....##", "##....##", "##....##", "##.##.##", "########", "###..###",
           "###..###", "##....##"}},
    {'X', {"##....##", "##....##", ".##..##.", "..####..", "...##...", "...##...", "..####..", ".##..##.",
           "##....##", "##....##"}},
    {'Y', {"##..##", "##..##", "##..##", ".####.", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {'Z', {"######", "######", "....##", "...##.", "..##..", "..##..", ".##...", "##....", "######", "######"}},
    {'m', {"........", "........", "###.##..", "########", "##.##.##", "##.##.##", "##.##.##", "##.##.##",
           "##.##.##", "##.##.##"}},
    {'w', {"........", "........", "##....##", "##....##", "##....##", "##.##.##", "##.##.##", "########",
           ".##..##.", ".##..##."}},
    {'x', {"......", "......", "##..##", "##..##", ".####.", "..##..", ".####.", "##..##", "##..##", "##..##"}},
    {'y', {"......", "......", "##..##", "##..##", "##..##", "######", "....##", "....##", "######", "######"}},
    {'%', {"....##", "##..##", "##.##.", "...##.", "..##..", "..##..", ".##...", ".##...", "##..##", "##..##"}},
    {'/', {"....##", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "##....", "##...."}},
    {' ', {".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
};

// Turns text art into one word per column, the top row in the highest used bit. The small '1'
// becomes {9, 31, 1}: its left column is lit in the second row (bit 3, value 8) and in the bottom
// row (bit 0, value 1), its middle column in all five.
std::vector<quint16> columnsFromArt(std::initializer_list<const char*> rows)
{
    const int height = int(rows.size());
    // The first row is read without a check, so the art must have at least one. A longer row below
    // it is cut at this width, and a shorter one leaves the remaining columns unlit.
    const int width = int(qstrlen(*rows.begin()));
    std::vector<quint16> columns(width, 0);
    int row = 0;
    for (const char* line : rows) {
        for (int x = 0; x < width && line[x]; ++x) {
            if (line[x] == '#')
                columns[x] |= quint16(1u << (height - 1 - row));
        }
        ++row;
    }
    return columns;
}

// Each small column becomes two columns, each row two rows.
std::vector<quint16> doubled(const std::vector<quint16>& small)
{
    std::vector<quint16> result;
    for (quint16 word : small) {
        quint16 tall = 0;
        // Bit n of the small word fills bits 2n and 2n + 1 of the tall one. The word 9 has bits 0
        // and 3 set and becomes 3 + 192 = 195. Only five bits are read, the height of the small
        // font.
        for (int bit = 0; bit < 5; ++bit) {
            if (word & (1u << bit))
                tall |= quint16(3u << (bit * 2));
        }
        result.push_back(tall);
        result.push_back(tall);
    }
    return result;
}

GlyphTable makeSmallTable()
{
    GlyphTable table;
    for (const GlyphArt& art : kSmallArt)
        table[art.ch] = columnsFromArt(art.rows);
    return table;
}

// The large font starts as a doubled copy of the small one, so a character added to the small art
// gets a large form without further work.
GlyphTable makeLargeTable(const GlyphTable& small)
{
    GlyphTable table;
    for (const auto& [ch, columns] : small)
        table[ch] = doubled(columns);
    // Has to follow the doubling, because the assignment replaces the entry. The small 'G' is 4
    // columns wide and would double to 8; its own large art brings it down to 6.
    for (const GlyphArt& art : kLargeArt)
        table[art.ch] = columnsFromArt(art.rows);
    return table;
}

// The order of these two definitions matters: the large table is computed from the small one, and
// constants in one source file are initialised from top to bottom.
const GlyphTable FONT_DATA_SMALL = makeSmallTable();
const GlyphTable FONT_DATA_LARGE = makeLargeTable(FONT_DATA_SMALL);

void fillMap(QMap<QChar, TikoraCharData>& map, const GlyphTable& table, int height)
{
    for (const auto& [ch, words] : table) {
        TikoraCharData glyph;
        // The width is the number of columns, so it varies by character: in the small font 'i'
        // takes 1 column and 'M' takes 5. The height is the caller's and must match the rows of
        // the art.
        glyph.width = quint16(words.size());
        glyph.height = quint16(height);
        glyph.columns = QList<quint16>(words.begin(), words.end());
        map.insert(QChar::fromLatin1(ch), glyph);
    }
}

} // namespace

QMap<QChar, TikoraCharData> TikoraFontManager::m_smallFontMap;
QMap<QChar, TikoraCharData> TikoraFontManager::m_largeFontMap;
// Holds characters generated at 5 pixels. Since that size is fixed, the character alone is enough
// as the key.
QMap<QChar, TikoraCharData> TikoraFontManager::m_chineseSmallFontMap;
QMap<QChar, TikoraCharData> TikoraFontManager::m_chineseLargeFontMap;

// May be called repeatedly: a filled small map marks the work as done. A new step that fills
// another map belongs behind the same check, or it would run again on a later call.
void TikoraFontManager::init()
{
    if (!m_smallFontMap.isEmpty())
        return;
    initCustomFonts();
    initSmallFont();
    initLargeFont();
}

void TikoraFontManager::initCustomFonts()
{
    // The folder is found relative to the executable, four levels up, not relative to the working
    // directory.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../../../../dotted_songti_v_0_1/");
    const char* const files[] = {"DottedSongtiSquareRegular.otf", "DottedSongtiCircleRegular.otf",
                                 "DottedSongtiDiamondRegular.otf"};
    for (const char* file : files) {
        const QString path = folder + QLatin1String(file);
        const int id = QFontDatabase::addApplicationFont(path);
        // A font that cannot be loaded is logged and passed over, and the remaining ones are still
        // tried. The built-in glyph maps do not depend on these files.
        if (id == -1) {
            qCDebug(lcTikoraBoard) << "Failed to load font:" << path;
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        qCDebug(lcTikoraBoard) << "Loaded font:" << families.value(0);
    }
}

void TikoraFontManager::initSmallFont()
{
    fillMap(m_smallFontMap, FONT_DATA_SMALL, 5);
}

void TikoraFontManager::initLargeFont()
{
    fillMap(m_largeFontMap, FONT_DATA_LARGE, 10);
}

// Chooses the font first and then searches that font's two maps, built-in before generated. The
// result is returned by value, so a caller can keep it while the maps grow.
TikoraCharData TikoraFontManager::getCharData(QChar ch, int height, TikoraFontType fontType)
{
    if (m_smallFontMap.isEmpty())
        init();
    TikoraFontType effective = fontType;
    // Auto goes by the layer's height: 8 rows still select the small font, 9 rows the large one.
    // An explicit font type is kept whatever the height.
    if (effective == TikoraFontType::Auto)
        effective = height < 9 ? TikoraFontType::Small : TikoraFontType::Large;

    if (effective == TikoraFontType::Small) {
        auto it = m_smallFontMap.constFind(ch);
        if (it != m_smallFontMap.constEnd())
            return *it;
        it = m_chineseSmallFontMap.constFind(ch);
        if (it != m_chineseSmallFontMap.constEnd())
            return *it;
        // The small font ignores the layer's height and generates at 5 pixels, so these glyphs
        // line up with the built-in ones.
        const TikoraCharData glyph = createCharDataFromBitmap(ch, 5);
        m_chineseSmallFontMap.insert(ch, glyph);
        return glyph;
    }

    // Built-in large glyphs have 10 rows and are returned before the height is looked at, so even
    // a very low layer gets them when the large font is chosen.
    auto it = m_largeFontMap.constFind(ch);
    if (it != m_largeFontMap.constEnd())
        return *it;
    // A layer too low for any generated glyph gets an empty one, also where a taller layer
    // generated the character before.
    if (height - 2 <= 0)
        return TikoraCharData();
    it = m_chineseLargeFontMap.constFind(ch);
    if (it != m_chineseLargeFontMap.constEnd())
        return *it;
    // Two rows less than the layer leave one row free above and one below once the glyph is
    // centred: a layer 12 high gets a glyph of 10 rows.
    const TikoraCharData glyph = createCharDataFromBitmap(ch, height - 2);
    // An empty glyph from a layer too low for any is not kept, or the character would stay
    // invisible on every taller layer.
    if (glyph.width > 0)
        m_chineseLargeFontMap.insert(ch, glyph);
    return glyph;
}

// Fetches the whole glyph to learn its width, so measuring a text for the first time may already
// render and store its characters.
int TikoraFontManager::getCharWidth(QChar ch, const TikoraLayer& layer)
{
    return getCharData(ch, layer.height, TikoraFontType(layer.fontType)).width;
}

// Renders the character into a square image and reads it column by column. The glyph is therefore
// as wide as it is high, blank columns included: at size 5 it takes 5 columns, even for a narrow
// character.
TikoraCharData TikoraFontManager::createCharDataFromBitmap(QChar ch, int size)
{
    TikoraCharData glyph;
    // A layer too low for any glyph gets an empty one rather than an image of no size.
    if (size <= 0)
        return glyph;

    QRect boundingRect;
    const QImage image = createPixelArtText(ch, size, boundingRect);
    glyph.width = quint16(image.width());
    glyph.height = quint16(size);
    glyph.columns.fill(0, size);
    for (int i = 0; i < size; ++i) {
        quint16 word = 0;
        for (int j = 0; j < size; ++j) {
            const QRgb pixel = image.pixel(i, j);
            // A pixel counts as lit when it is at least half opaque or bright enough. The colour
            // weights add up to 32, so a grey pixel passes from 128 upwards, as 32 * 128 = 4096.
            const bool lit = qAlpha(pixel) >= 128
                             || 11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel) >= 4096;
            // Row 0 is the top and goes to the highest bit, as in columnsFromArt: at size 10 it
            // lands in bit 9 and the last row in bit 0. The check below keeps the shift within the
            // 16 bits of a column word.
            const int bit = size - 1 - j;
            if (lit && bit < 16)
                word |= quint16(1u << bit);
        }
        glyph.columns[i] = word;
    }
    return glyph;
}

QImage TikoraFontManager::createPixelArtText(QChar ch, int size, QRect& boundingRect)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined contents. Without this fill, leftover memory could be read as lit
    // pixels.
    image.fill(Qt::transparent);

    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(size);
    font.setWeight(QFont::Bold);
    // Smoothing is turned off here and on the painter, so that edges do not come out half
    // transparent and leave the shape to the lit threshold.
    font.setStyleStrategy(QFont::NoAntialias);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString(ch));
    // Ends the drawing before the image is returned, so that no painter is still active on it.
    painter.end();

    boundingRect = QFontMetrics(font).boundingRect(ch);
    return image;
}

// Gives a picture a coarse, blocky look at unchanged size. A null image or a factor of zero or
// less returns the picture as it came, which also avoids a division by zero.
QImage TikoraFontManager::pixelArt(const QImage& image, int factor)
{
    if (image.isNull() || factor <= 0)
        return image;
    // With factor 4 a picture of 100 x 60 shrinks to 25 x 15, and scaling back turns every
    // remaining pixel into a 4 x 4 block. The lower limit of 1 keeps a picture smaller than the
    // factor from vanishing. Fast transformation is needed both ways, as smoothing would blur the
    // blocks.
    const QImage small = image.scaled(qMax(1, image.width() / factor), qMax(1, image.height() / factor),
                                      Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
