#pragma once

#include <pluginslotwidget.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

// The wireless key's panel: the device picture with the knob and key icons over it, a column of
// indicators and a column of action slots.
class Ui_KevraKeyWidget
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* contentWidget = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QWidget* widgetDevIcon = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* devKnobIcon = nullptr;
    QWidget* devKeyIcon = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* devKeyTalkIcon = nullptr;
    QLabel* devKeyConfirmIcon = nullptr;
    QLabel* devKeyCancelIcon = nullptr;
    QWidget* widgetSlot = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* widgetIndicator = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QLabel* labeKnobIndicator = nullptr;
    QWidget* keyIndicator = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QLabel* keyTalkIndicator = nullptr;
    QLabel* keyConfirmIndicator = nullptr;
    QLabel* keyCancelIndicator = nullptr;
    QWidget* widgetPluginSlot = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    PluginSlotWidget* knobPluginSlot = nullptr;
    QWidget* widgetKeyPluginSlot = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    PluginSlotWidget* KeyTalkPluginSlot = nullptr;
    PluginSlotWidget* keyConfirmPluginSlot = nullptr;
    PluginSlotWidget* KeyCancelPluginSlot = nullptr;

    void setupUi(QWidget* root)
    {
        if (root->objectName().isEmpty())
            root->setObjectName(QStringLiteral("KevraKeyWidget"));
        root->resize(494, 396);
        root->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        root->setMinimumSize(494, 396);
        root->setMaximumSize(494, QWIDGETSIZE_MAX);
        root->setStyleSheet(QStringLiteral("QWidget{ background: transparent; }"));

        horizontalLayout = box<QHBoxLayout>(root, "horizontalLayout", -1, QMargins(200, 24, 32, 24));
        contentWidget = widget(root, "contentWidget");
        contentWidget->setMaximumWidth(346);
        horizontalLayout->addWidget(contentWidget);
        horizontalLayout_3 = box<QHBoxLayout>(contentWidget, "horizontalLayout_3", 4, QMargins());

        widgetDevIcon = widget(contentWidget, "widgetDevIcon");
        widgetDevIcon->setFixedSize(94, 346);
        widgetDevIcon->setStyleSheet(QStringLiteral("#widgetDevIcon{\nborder-image: url(:/images/kevrakey.png);\n}"));
        horizontalLayout_3->addWidget(widgetDevIcon);
        verticalLayout = box<QVBoxLayout>(widgetDevIcon, "verticalLayout", 16, QMargins(6, 64, 6, 24));
        devKnobIcon = label(widgetDevIcon, "devKnobIcon");
        devKnobIcon->setFixedSize(82, 82);
        verticalLayout->addWidget(devKnobIcon);
        devKeyIcon = widget(widgetDevIcon, "devKeyIcon");
        devKeyIcon->setFixedHeight(160);
        verticalLayout->addWidget(devKeyIcon);
        verticalLayout_4 = box<QVBoxLayout>(devKeyIcon, "verticalLayout_4", 11, QMargins(18, 0, 18, 0));
        devKeyTalkIcon = label(devKeyIcon, "devKeyTalkIcon");
        devKeyConfirmIcon = label(devKeyIcon, "devKeyConfirmIcon");
        devKeyCancelIcon = label(devKeyIcon, "devKeyCancelIcon");
        devKeyCancelIcon->setStyleSheet(QString());
        for (QLabel* key : {devKeyTalkIcon, devKeyConfirmIcon, devKeyCancelIcon})
            verticalLayout_4->addWidget(key);

        widgetSlot = widget(contentWidget, "widgetSlot");
        horizontalLayout_3->addWidget(widgetSlot);
        horizontalLayout_2 = box<QHBoxLayout>(widgetSlot, "horizontalLayout_2", 0, QMargins());
        widgetIndicator = widget(widgetSlot, "widgetIndicator");
        widgetIndicator->setMinimumHeight(12);
        widgetIndicator->setMaximumWidth(12);
        widgetIndicator->setStyleSheet(QString());
        horizontalLayout_2->addWidget(widgetIndicator);
        verticalLayout_6 = box<QVBoxLayout>(widgetIndicator, "verticalLayout_6", 67, QMargins(0, 99, 0, 40));
        labeKnobIndicator = label(widgetIndicator, "labeKnobIndicator");
        labeKnobIndicator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        labeKnobIndicator->setFixedSize(12, 12);
        labeKnobIndicator->setScaledContents(false);
        verticalLayout_6->addWidget(labeKnobIndicator);
        keyIndicator = widget(widgetIndicator, "keyIndicator");
        verticalLayout_6->addWidget(keyIndicator);
        verticalLayout_5 = box<QVBoxLayout>(keyIndicator, "verticalLayout_5", 46, QMargins());
        keyTalkIndicator = label(keyIndicator, "keyTalkIndicator");
        keyConfirmIndicator = label(keyIndicator, "keyConfirmIndicator");
        keyCancelIndicator = label(keyIndicator, "keyCancelIndicator");
        for (QLabel* indicator : {keyTalkIndicator, keyConfirmIndicator, keyCancelIndicator}) {
            indicator->setScaledContents(false);
            indicator->setFixedHeight(12);
            verticalLayout_5->addWidget(indicator);
        }

        widgetPluginSlot = widget(widgetSlot, "widgetPluginSlot");
        horizontalLayout_2->addWidget(widgetPluginSlot);
        verticalLayout_2 = box<QVBoxLayout>(widgetPluginSlot, "verticalLayout_2", 31, QMargins(0, 89, 0, 14));
        knobPluginSlot = slot(widgetPluginSlot, "knobPluginSlot");
        verticalLayout_2->addWidget(knobPluginSlot);
        widgetKeyPluginSlot = widget(widgetPluginSlot, "widgetKeyPluginSlot");
        verticalLayout_2->addWidget(widgetKeyPluginSlot);
        verticalLayout_3 = box<QVBoxLayout>(widgetKeyPluginSlot, "verticalLayout_3", 10, QMargins());
        KeyTalkPluginSlot = slot(widgetKeyPluginSlot, "KeyTalkPluginSlot");
        keyConfirmPluginSlot = slot(widgetKeyPluginSlot, "keyConfirmPluginSlot");
        KeyCancelPluginSlot = slot(widgetKeyPluginSlot, "KeyCancelPluginSlot");
        for (PluginSlotWidget* s : {KeyTalkPluginSlot, keyConfirmPluginSlot, KeyCancelPluginSlot})
            verticalLayout_3->addWidget(s);

        retranslateUi(root);
        QMetaObject::connectSlotsByName(root);
    }

    void retranslateUi(QWidget* root)
    {
        root->setWindowTitle(QCoreApplication::translate("KevraKeyWidget", "KevraKey"));
        for (QLabel* l : {devKnobIcon, devKeyTalkIcon, devKeyConfirmIcon, devKeyCancelIcon, labeKnobIndicator,
                          keyTalkIndicator, keyConfirmIndicator, keyCancelIndicator})
            l->setText(QString());
    }

private:
    template <typename Box>
    static Box* box(QWidget* on, const char* name, int spacing, const QMargins& margins)
    {
        auto* layout = new Box(on);
        layout->setObjectName(QLatin1String(name));
        if (spacing >= 0)
            layout->setSpacing(spacing);
        layout->setContentsMargins(margins);
        return layout;
    }
    static QWidget* widget(QWidget* parent, const char* name)
    {
        auto* w = new QWidget(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }
    static QLabel* label(QWidget* parent, const char* name)
    {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setScaledContents(true);
        return l;
    }
    static PluginSlotWidget* slot(QWidget* parent, const char* name)
    {
        auto* s = new PluginSlotWidget(parent);
        s->setObjectName(QLatin1String(name));
        s->setFixedHeight(48);
        return s;
    }
};

namespace Ui {
class KevraKeyWidget : public Ui_KevraKeyWidget
{
};
}  // namespace Ui
