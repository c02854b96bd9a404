#pragma once

#include "tikoradef.h"

#include <QChar>
#include <QImage>
#include <QMap>
#include <QRect>

// Glyphs of the display preview: built-in small (5 rows) and large (10 rows) pixel fonts for
// digits, Latin letters and a few signs; every other character is rendered once with a system
// font and kept. Static and GUI-thread only.
class TikoraFontManager
{
public:
    TikoraFontManager() = delete;

    static void init();
    static void initCustomFonts();
    static void initSmallFont();
    static void initLargeFont();

    static TikoraCharData getCharData(QChar ch, int height, TikoraFontType fontType);
    static int getCharWidth(QChar ch, const TikoraLayer& layer);

    static TikoraCharData createCharDataFromBitmap(QChar ch, int size);
    static QImage createPixelArtText(QChar ch, int size, QRect& boundingRect);
    static QImage pixelArt(const QImage& image, int factor);

private:
    static QMap<QChar, TikoraCharData> m_smallFontMap;
    static QMap<QChar, TikoraCharData> m_largeFontMap;
    static QMap<QChar, TikoraCharData> m_chineseSmallFontMap;
    // Keyed by the character alone: the first size generated stays for every later height.
    static QMap<QChar, TikoraCharData> m_chineseLargeFontMap;
};
