#include "hline.h"

HLine::HLine(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("line"));
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 20);"));
    setFixedHeight(1);
}
