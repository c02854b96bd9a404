#pragma once

#include <accessoryformparts.h>

#include <QCoreApplication>
#include <QMetaObject>

// The small dial's panel: its picture, the knob and the key over it, their slots and indicators.
class Ui_TurnletWidget
{
public:
    QLabel* deviceImage = nullptr;
    PluginSlotWidget* knobPluginSlot = nullptr;
    PluginSlotWidget* buttonPluginSlot = nullptr;
    IndicatorLabel* knobIndicator = nullptr;
    IndicatorLabel* buttonIndicator = nullptr;
    QLabel* knobDeviceButton = nullptr;
    QLabel* buttonDeviceButton = nullptr;

    void setupUi(QWidget* root)
    {
        using namespace AccessoryFormParts;
        if (root->objectName().isEmpty())
            root->setObjectName(QStringLiteral("TurnletWidget"));
        root->setFixedSize(626, 396);
        root->setStyleSheet(QStringLiteral("QWidget { background-color: transparent; border: none; }"));
        deviceImage = picture(root, "deviceImage", QRect(193, 78, 240, 240));
        deviceImage->setStyleSheet(QStringLiteral("QLabel { border-image: url(:/turnlet/images/turnlet_device.png); }"));
        knobPluginSlot = place<PluginSlotWidget>(root, "knobPluginSlot", QRect(245, 59, 152, 48));
        buttonPluginSlot = place<PluginSlotWidget>(root, "buttonPluginSlot", QRect(62, 270, 152, 48));
        knobIndicator = indicator(root, "knobIndicator", QRect(307, 113, 12, 12));
        buttonIndicator = indicator(root, "buttonIndicator", QRect(204, 280, 12, 12));
        knobDeviceButton = picture(root, "knobDeviceButton", QRect(233, 118, 160, 160));
        buttonDeviceButton = picture(root, "buttonDeviceButton", QRect(208, 269, 34, 34));
        retranslateUi(root);
        QMetaObject::connectSlotsByName(root);
    }

    void retranslateUi(QWidget* root)
    {
        root->setWindowTitle(QCoreApplication::translate("TurnletWidget", "Form"));
        for (QLabel* l : {deviceImage, static_cast<QLabel*>(knobIndicator), static_cast<QLabel*>(buttonIndicator),
                          knobDeviceButton, buttonDeviceButton})
            l->setText(QString());
    }
};

namespace Ui {
class TurnletWidget : public Ui_TurnletWidget
{
};
}  // namespace Ui
