#pragma once

#include <QMap>
#include <QString>

#include <optional>

// One style-sheet rule as a record: only the fields that are set are written, so a later change
// of one field regenerates the whole rule.
class StyleSheetData
{
public:
    QString getStyleSheet() const;

    std::optional<QString> selector;
    std::optional<QString> backgroundColor;
    std::optional<QString> borderColor;
    std::optional<int> borderWidth;
    std::optional<int> borderRadius;
    std::optional<int> minHeight;
    std::optional<QString> padding;
    // Further rules, written after this one as "<selector><key>" (e.g. ":hover").
    QMap<QString, StyleSheetData> nested;
    QMap<QString, QString> extra;
    std::optional<QString> fontFamily;
    std::optional<int> fontSize;
    std::optional<QString> fontWeight;
    std::optional<QString> color;
};
