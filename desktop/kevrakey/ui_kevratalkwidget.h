#pragma once

#include "accessoryformparts.h"

#include <QCoreApplication>
#include <QMetaObject>

// The talk device's panel: its picture, two buttons over it, their slots and indicators.
class Ui_KevraTalkWidget
{
public:
    QLabel* deviceImage = nullptr;
    PluginSlotWidget* firstPluginSlot = nullptr;
    PluginSlotWidget* secondPluginSlot = nullptr;
    IndicatorLabel* firstIndicator = nullptr;
    IndicatorLabel* secondIndicator = nullptr;
    QLabel* firstDeviceButton = nullptr;
    QLabel* secondDeviceButton = nullptr;

    void setupUi(QWidget* root)
    {
        using namespace AccessoryFormParts;
        if (root->objectName().isEmpty())
            root->setObjectName(QStringLiteral("KevraTalkWidget"));
        root->setFixedSize(626, 396);
        root->setStyleSheet(QStringLiteral("QWidget{\n\tbackground-color: transparent;\n\tborder:  none;\n}"));
        deviceImage = picture(root, "deviceImage", QRect(200, 64, 226, 268));
        deviceImage->setFixedSize(226, 268);
        deviceImage->setStyleSheet(
            QStringLiteral("background: transparent; border: none; border-image: url(:/images/kevratalk.png);"));
        deviceImage->setAlignment(Qt::AlignCenter);
        firstPluginSlot = place<PluginSlotWidget>(root, "firstPluginSlot", QRect(62, 117, 152, 48));
        secondPluginSlot = place<PluginSlotWidget>(root, "secondPluginSlot", QRect(50, 189, 152, 48));
        firstIndicator = indicator(root, "firstIndicator", QRect(206, 127, 12, 12));
        secondIndicator = indicator(root, "secondIndicator", QRect(194, 199, 12, 12));
        firstDeviceButton = picture(root, "firstDeviceButton", QRect(215, 113, 35, 54));
        firstDeviceButton->setFixedSize(35, 54);
        secondDeviceButton = picture(root, "secondDeviceButton", QRect(210, 176, 26, 60));
        secondDeviceButton->setFixedSize(26, 60);
        retranslateUi(root);
        QMetaObject::connectSlotsByName(root);
    }

    void retranslateUi(QWidget* root)
    {
        root->setWindowTitle(QCoreApplication::translate("KevraTalkWidget", "Form"));
        for (QLabel* l : {deviceImage, static_cast<QLabel*>(firstIndicator), static_cast<QLabel*>(secondIndicator),
                          firstDeviceButton, secondDeviceButton})
            l->setText(QString());
    }
};

namespace Ui {
class KevraTalkWidget : public Ui_KevraTalkWidget
{
};
}  // namespace Ui
