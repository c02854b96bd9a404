#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// In-memory form of a key title's font; travels with the signal that asks views to redraw a title.
// Its JSON form is the key-title font object {"FontName", "Size", "Weight", "Color", "Align",
// "ShowTitle"} stored in an action's view state, in the device settings and sent to the deck.
struct FontSettings
{
    QString fontName = QStringLiteral("Source Han Sans SC");
    int size = 7;
    // Colour text as the font editor gives it ("#rrggbb"); the default has no "#".
    QString color = QStringLiteral("dfdfdf");
    QString align = QStringLiteral("center");  // "top", "center" or "bottom"
    bool showTitle = true;
    int weight = 0;
    bool feedbackType = false;  // set by the font editor in feedback-layout mode; never written

    QJsonObject toJson() const;

    // The 24-bit RGB value of a colour text: "#" and hex digits, a colour name, or six bare hex
    // digits; 0 when the text is none of these.
    static int colorValue(const QString& color);
};

Q_DECLARE_METATYPE(FontSettings)
