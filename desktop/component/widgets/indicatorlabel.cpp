#include "indicatorlabel.h"

#include "widgetkitlog.h"

IndicatorLabel::IndicatorLabel(QWidget *parent) : QLabel(parent)
{
    ensureWidgetKitResources();
    setScaledContents(true);
    setFixedSize(12, 12);
    setPixmap(QPixmap(QStringLiteral(":/devicecontrolitem/indicator.svg")));
}
