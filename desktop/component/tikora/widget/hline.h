#pragma once

#include <QFrame>

// A one-pixel horizontal separator.
class HLine : public QFrame
{
    Q_OBJECT

public:
    explicit HLine(QWidget *parent = nullptr);
};
