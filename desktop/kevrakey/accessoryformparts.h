#pragma once

#include <indicatorlabel.h>
#include <pluginslotwidget.h>

#include <QLabel>
#include <QRect>
#include <QWidget>

// Widgets of the absolutely placed accessory forms: named, placed, created in order so that a
// later one lies on top of an earlier one.
namespace AccessoryFormParts {
template <typename W>
W* place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

inline QLabel* picture(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* label = place<QLabel>(parent, name, geometry);
    label->setScaledContents(true);
    return label;
}

inline IndicatorLabel* indicator(QWidget* parent, const char* name, const QRect& geometry)
{
    IndicatorLabel* label = place<IndicatorLabel>(parent, name, geometry);
    label->setScaledContents(true);
    return label;
}
}  // namespace AccessoryFormParts
