#include "settingslayout.h"

#include <QLabel>
#include <QPushButton>

QLabel *makeSettingsValue(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", QStringLiteral("value"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *makeSettingsButton(const QString &text, const QString &variant)
{
    auto *button = new QPushButton(text);
    button->setFixedHeight(32);
    button->setMinimumWidth(68);
    button->setCursor(Qt::PointingHandCursor);
    if (!variant.isEmpty())
        button->setProperty("variant", variant);
    return button;
}
