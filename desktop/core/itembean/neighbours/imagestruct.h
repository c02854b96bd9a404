#pragma once

#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>

// Image record shared between the action model and the views.
struct ImageStruct
{
    int type = 0; // 0 still image, 1 animation
    QString path;
    QPixmap pixmap;
    QSharedPointer<QMovie> movie;

    bool isUsable() const { return type == 1 ? !movie.isNull() : (type == 0 && !pixmap.isNull()); }
};
