#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

// Value types of the desk clock's display preview: a scene of layers drawn onto the clock's
// 52 x 16 cells, and the pixel glyphs the layers' texts are written with.

// The font of a layer. Any value other than Auto and Small counts as Large.
enum class TikoraFontType : int {
    Auto = 0,  // small below 9 rows, large otherwise
    Small = 1, // 5 rows
    Large = 2, // 10 rows
};

// One glyph: one word per column, left to right; bit (height - 1) is the top row, bit 0 the
// bottom row, a set bit a lit cell.
struct TikoraCharData
{
    quint16 width = 0;
    quint16 height = 0;
    QList<quint16> columns;
};

// A text or an icon placed on the display's cells. Position and size may reach past the display.
struct TikoraLayer
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;         // also chooses the font; an icon of height below 1 takes its image's size
    QString text;
    QString backgroundColor; // empty or invalid: no box
    QString color;           // empty or invalid: the scene's text colour, then white
    bool marquee = false;
    bool autoMarquee = false; // each drawing sets marquee to whether the text is wider than the layer
    int marqueeOffset = 0;    // columns added to the text's start while it scrolls
    int marqueeMode = 0;      // 0: scrolls over the whole display; 1: clipped to the layer's columns
    int gravity = 0;          // 0 left, 1 centre, 2 right
    int type = 0;             // 0 text, 1 icon; other values draw the box only
    int fontType = 0;         // a TikoraFontType
    QString iconPath;         // file path, "file://" URL or ":/" resource
    QImage icon;
    bool visible = true;      // the text or icon is drawn; the box is drawn either way
};

// The whole display: background, default text colour and layers drawn in order. Layer 0 is the
// one the clock text is written into.
struct TikoraScene
{
    QString backgroundColor; // invalid: black
    QString textColor;       // invalid: white
    QList<TikoraLayer> layers;
};

// Constructing one makes sure the pixel fonts are ready.
struct TikoraDef
{
    TikoraDef();
};

Q_DECLARE_METATYPE(TikoraLayer)
Q_DECLARE_METATYPE(TikoraScene)
Q_DECLARE_METATYPE(TikoraCharData)
