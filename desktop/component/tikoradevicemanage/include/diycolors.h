#pragma once

#include <QColor>
#include <QList>

namespace TikoraNameSpace {

// The preset colours of the desk clock's DIY texts, in swatch order: white first (the text's
// starting colour), black last (the background's).
inline const QList<QColor> &diyColorList()
{
    static const QList<QColor> colors{
        QColor::fromString("#FFFFFF"), QColor::fromString("#F3B480"), QColor::fromString("#FCFB7C"),
        QColor::fromString("#B4FD94"), QColor::fromString("#9CFCC5"), QColor::fromString("#99F7FD"),
        QColor::fromString("#85A2F9"), QColor::fromString("#F291E9"), QColor::fromString("#000000")};
    return colors;
}

}  // namespace TikoraNameSpace
