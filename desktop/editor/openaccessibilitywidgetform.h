#pragma once

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

// The form of the accessibility notice, written in the shape a form compiler gives.
class Ui_OpenAccessibilityWidget
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* labelHotkeyEnableTip = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnOpenSysSetting = nullptr;

    void setupUi(QWidget* widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("OpenAccessibilityWidget"));
        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(6);
        const QMargins margins = verticalLayout->contentsMargins();
        verticalLayout->setContentsMargins(margins.left(), 10, margins.right(), 0);

        horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(6);
        label = new QLabel(widget);
        label->setObjectName(QStringLiteral("label"));
        horizontalLayout_2->addWidget(label);
        labelHotkeyEnableTip = new QLabel(widget);
        labelHotkeyEnableTip->setObjectName(QStringLiteral("labelHotkeyEnableTip"));
        labelHotkeyEnableTip->setWordWrap(true);
        horizontalLayout_2->addWidget(labelHotkeyEnableTip, 1);
        verticalLayout->addLayout(horizontalLayout_2);

        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(6);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        btnOpenSysSetting = new QPushButton(widget);
        btnOpenSysSetting->setObjectName(QStringLiteral("btnOpenSysSetting"));
        btnOpenSysSetting->setMinimumHeight(32);
        horizontalLayout->addWidget(btnOpenSysSetting);
        verticalLayout->addLayout(horizontalLayout);

        retranslateUi(widget);
    }

    void retranslateUi(QWidget* widget)
    {
        widget->setWindowTitle(QCoreApplication::translate("OpenAccessibilityWidget", "Form"));
        labelHotkeyEnableTip->setText(QCoreApplication::translate(
            "OpenAccessibilityWidget", "Tavelo Studio需要访问辅助功能才能正常启用热键功能。"));
        btnOpenSysSetting->setText(QCoreApplication::translate("OpenAccessibilityWidget", "打开系统偏好设置"));
    }
};
