/*
 * Stacks three layers that share one coordinate frame, so moving one of them means moving the
 * others by the same amount.
 */
#pragma once

#include "dailindicator.h"
#include "dialdevice.h"
#include "diallabel.h"

#include <QCoreApplication>
#include <QWidget>

// The dial board: the body with its buttons at the bottom, the labels above it, the indicator
// dots on top.
class Ui_DialBoard
{
public:
    diallabel* widget = nullptr;
    dailIndicator* widget_2 = nullptr;
    DialDevice* widget_3 = nullptr;

    void setupUi(QWidget* DialBoard)
    {
        if (DialBoard->objectName().isEmpty())
            DialBoard->setObjectName("DialBoard");
        DialBoard->resize(540, 396);
        widget = new diallabel(DialBoard);
        widget->setObjectName("widget");
        widget->setGeometry(QRect(-4, 0, 544, 396));
        widget_2 = new dailIndicator(DialBoard);
        widget_2->setObjectName("widget_2");
        // The body's rectangle widened by 6 px on the left and right, half a dot, so that dots can
        // sit across its edges.
        widget_2->setGeometry(QRect(142, 72, 256, 236));
        widget_3 = new DialDevice(DialBoard);
        widget_3->setObjectName("widget_3");
        widget_3->setGeometry(QRect(148, 64, 244, 268));
        widget_3->setStyleSheet(QString());
        // Each raise() puts its layer on top, so the last call wins. Without them the body,
        // created last, would cover the labels and dots.
        widget_3->raise();
        widget->raise();
        widget_2->raise();
        retranslateUi(DialBoard);
    }

    void retranslateUi(QWidget* DialBoard)
    {
        DialBoard->setWindowTitle(QCoreApplication::translate("DialBoard", "Form"));
    }
};
