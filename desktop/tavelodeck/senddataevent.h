#pragma once

#include <QPixmap>
#include <QString>

// A request of the profile presenter to the main window to send something for one key. Only
// kind 4, a run-result mark, is built and acted on.
struct SendDataEvent
{
    enum Kind { RunResultMark = 4 };

    explicit SendDataEvent(int k = 0) : kind(k) {}

    int kind = 0;
    QString key;
    QString actionId;
    QString action;
    int state = 0;
    int progress = 0;
    QString text;
    QPixmap image;
    QString sn;
    QString beanType;
};
