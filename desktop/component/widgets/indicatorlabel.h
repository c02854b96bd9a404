#pragma once

#include <QLabel>

// The 12 x 12 px status dot beside an accessory's controls.
class IndicatorLabel : public QLabel
{
    Q_OBJECT

public:
    explicit IndicatorLabel(QWidget *parent = nullptr);
};
