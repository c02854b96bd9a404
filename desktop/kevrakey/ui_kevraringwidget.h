#pragma once

#include "accessoryformparts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QSpacerItem>

// The ring's panel: two rings side by side, each with two buttons, their slots and indicators,
// and a status box per microphone above them.
class Ui_KevraRingWidget
{
public:
    QWidget* micAStatusContainer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* micAIndicator = nullptr;
    QLabel* micALabel = nullptr;
    QLabel* micAStatusIcon = nullptr;
    QWidget* micBStatusContainer = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* micBIndicator = nullptr;
    QLabel* micBLabel = nullptr;
    QLabel* micBStatusIcon = nullptr;
    QLabel* micADeviceImage = nullptr;
    QLabel* micBDeviceImage = nullptr;
    PluginSlotWidget* micALeftPluginSlot = nullptr;
    PluginSlotWidget* micARightPluginSlot = nullptr;
    PluginSlotWidget* micBLeftPluginSlot = nullptr;
    PluginSlotWidget* micBRightPluginSlot = nullptr;
    IndicatorLabel* micALeftIndicator = nullptr;
    IndicatorLabel* micARightIndicator = nullptr;
    IndicatorLabel* micBLeftIndicator = nullptr;
    IndicatorLabel* micBRightIndicator = nullptr;
    QLabel* micALeftButton = nullptr;
    QLabel* micARightButton = nullptr;
    QLabel* micBLeftButton = nullptr;
    QLabel* micBRightButton = nullptr;

    void setupUi(QWidget* root)
    {
        using namespace AccessoryFormParts;
        if (root->objectName().isEmpty())
            root->setObjectName(QStringLiteral("KevraRingWidget"));
        root->resize(788, 396);
        root->setMinimumSize(788, 396);
        root->setStyleSheet(QStringLiteral("QWidget { background-color: transparent; border: none; }"));
        micAStatusContainer = statusBox(root, "micAStatusContainer", "micALabel", QRect(217, 12, 128, 36),
                                        "horizontalLayout", micAIndicator, micALabel, micAStatusIcon,
                                        horizontalLayout);
        micAStatusContainer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        micBStatusContainer = statusBox(root, "micBStatusContainer", "micBLabel", QRect(443, 12, 128, 36),
                                        "horizontalLayout_2", micBIndicator, micBLabel, micBStatusIcon,
                                        horizontalLayout_2);
        micADeviceImage = place<QLabel>(root, "micADeviceImage", QRect(200, 80, 162, 240));
        micBDeviceImage = place<QLabel>(root, "micBDeviceImage", QRect(426, 80, 162, 240));
        for (QLabel* image : {micADeviceImage, micBDeviceImage})
            image->setStyleSheet(QStringLiteral("border-image: url(:/images/kevraring_device.png);"));
        micALeftPluginSlot = place<PluginSlotWidget>(root, "micALeftPluginSlot", QRect(64, 285, 152, 48));
        micARightPluginSlot = place<PluginSlotWidget>(root, "micARightPluginSlot", QRect(202, 340, 152, 48));
        micBLeftPluginSlot = place<PluginSlotWidget>(root, "micBLeftPluginSlot", QRect(450, 340, 152, 48));
        micBRightPluginSlot = place<PluginSlotWidget>(root, "micBRightPluginSlot", QRect(588, 285, 152, 48));
        micALeftIndicator = place<IndicatorLabel>(root, "micALeftIndicator", QRect(244, 295, 12, 12));
        micARightIndicator = place<IndicatorLabel>(root, "micARightIndicator", QRect(306, 295, 12, 12));
        micBLeftIndicator = place<IndicatorLabel>(root, "micBLeftIndicator", QRect(470, 295, 12, 12));
        micBRightIndicator = place<IndicatorLabel>(root, "micBRightIndicator", QRect(532, 295, 12, 12));
        micALeftButton = picture(root, "micALeftButton", QRect(224, 235, 52, 52));
        micARightButton = picture(root, "micARightButton", QRect(286, 235, 52, 52));
        micBLeftButton = picture(root, "micBLeftButton", QRect(450, 235, 52, 52));
        micBRightButton = picture(root, "micBRightButton", QRect(512, 235, 52, 52));
        retranslateUi(root);
        QMetaObject::connectSlotsByName(root);
    }

    void retranslateUi(QWidget* root)
    {
        root->setWindowTitle(QCoreApplication::translate("KevraRingWidget", "Form"));
        micALabel->setText(QCoreApplication::translate("KevraRingWidget", "TX1"));
        micBLabel->setText(QCoreApplication::translate("KevraRingWidget", "TX2"));
        for (QLabel* l : {micAIndicator, micAStatusIcon, micBIndicator, micBStatusIcon, micADeviceImage,
                          micBDeviceImage, static_cast<QLabel*>(micALeftIndicator),
                          static_cast<QLabel*>(micARightIndicator), static_cast<QLabel*>(micBLeftIndicator),
                          static_cast<QLabel*>(micBRightIndicator), micALeftButton, micARightButton, micBLeftButton,
                          micBRightButton})
            l->setText(QString());
    }

private:
    static QWidget* statusBox(QWidget* root, const char* name, const char* labelName, const QRect& geometry,
                              const char* layoutName, QLabel*& light, QLabel*& label, QLabel*& icon,
                              QHBoxLayout*& layout)
    {
        using namespace AccessoryFormParts;
        QWidget* box = place<QWidget>(root, name, geometry);
        box->setFixedSize(128, 36);
        box->setStyleSheet(QStringLiteral("QWidget#%1 { background-color: #000000; border: 1px solid #65686D; "
                                          "border-radius: 18px; }\nQLabel#%2 { background: transparent; color: "
                                          "#FFFFFF; font-style: normal; font-size: 14px; font-family: \"SF Pro "
                                          "Text\"; font-weight: 400; }")
                               .arg(QLatin1String(name), QLatin1String(labelName)));
        layout = new QHBoxLayout(box);
        layout->setObjectName(QLatin1String(layoutName));
        layout->setSpacing(4);
        layout->setContentsMargins(12, 8, 12, 8);
        light = new QLabel(box);
        light->setObjectName(QString::fromLatin1(name).left(4) + QStringLiteral("Indicator"));
        light->setFixedSize(6, 6);
        light->setScaledContents(true);
        layout->addWidget(light);
        label = new QLabel(box);
        label->setObjectName(QLatin1String(labelName));
        label->setStyleSheet(QStringLiteral("color: #D8D9DC; font-size: 12px;"));
        layout->addWidget(label);
        layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        icon = new QLabel(box);
        icon->setObjectName(QString::fromLatin1(name).left(4) + QStringLiteral("StatusIcon"));
        icon->setFixedSize(20, 20);
        icon->setScaledContents(true);
        icon->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);
        return box;
    }
};

namespace Ui {
class KevraRingWidget : public Ui_KevraRingWidget
{
};
}  // namespace Ui
