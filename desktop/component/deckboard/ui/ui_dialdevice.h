/*
 * Lays out the dial's eight controls in nested containers, so each position below is relative to
 * its container and not to the body. The numbers in the member names do not follow the order on
 * the dial; the template argument tells which control it is.
 */
#pragma once

#include "dialelements.h"

#include <QCoreApplication>
#include <QWidget>

// The dial's body layer: the top buttons, the knob and the side buttons in four containers
// that together cover the body picture.
class Ui_DialDevice
{
public:
    QWidget* widget = nullptr;
    TypedDWidget<DECK_DIAL_TL>* widget_6 = nullptr;
    TypedDWidget<DECK_DIAL_TM>* widget_7 = nullptr;
    TypedDWidget<DECK_DIAL_TR>* widget_8 = nullptr;
    QWidget* widget_2 = nullptr;
    QWidget* widget_4 = nullptr;
    TypedDWidget<DECK_DIAL_KNOB>* widget_13 = nullptr;
    QWidget* widget_3 = nullptr;
    TypedDWidget<DECK_DIAL_LS1>* widget_10 = nullptr;
    TypedDWidget<DECK_DIAL_LS2>* widget_9 = nullptr;
    QWidget* widget_5 = nullptr;
    TypedDWidget<DECK_DIAL_RS1>* widget_11 = nullptr;
    TypedDWidget<DECK_DIAL_RS2>* widget_12 = nullptr;

    void setupUi(QWidget* DialDevice)
    {
        if (DialDevice->objectName().isEmpty())
            DialDevice->setObjectName("DialDevice");
        DialDevice->resize(244, 268);
        DialDevice->setAutoFillBackground(false);
        // The type selector limits the rule to the DialDevice itself; a bare rule would be
        // inherited by the controls.
        DialDevice->setStyleSheet("DialDevice { background: transparent; }");

        widget = new QWidget(DialDevice);
        widget->setObjectName("widget");
        widget->setGeometry(QRect(0, 0, 244, 76));
        widget->setFixedSize(244, 76);
        // The row is symmetrical with 1 px gaps: 9 to 85, 86 to 158 and 159 to 235, which leaves 9
        // px of the 244 on the right.
        place(widget_6 = new TypedDWidget<DECK_DIAL_TL>(widget), "widget_6", QRect(9, 4, 76, 69));
        place(widget_7 = new TypedDWidget<DECK_DIAL_TM>(widget), "widget_7", QRect(86, 4, 72, 69));
        place(widget_8 = new TypedDWidget<DECK_DIAL_TR>(widget), "widget_8", QRect(159, 4, 76, 69));

        widget_2 = new QWidget(DialDevice);
        widget_2->setObjectName("widget_2");
        widget_2->setGeometry(QRect(0, 76, 244, 196));
        widget_4 = new QWidget(widget_2);
        widget_4->setObjectName("widget_4");
        // Inset by 12 px on both sides, the width of the side strips. The knob is centred in it:
        // 40 + 140 + 40 = 220.
        widget_4->setGeometry(QRect(12, 0, 220, 196));
        widget_4->setStyleSheet(QString());
        place(widget_13 = new TypedDWidget<DECK_DIAL_KNOB>(widget_4), "widget_13", QRect(40, 20, 140, 140));

        // Both side strips are created after widget_2, which spans the full width, and so lie
        // above it. In the other order it would cover the side buttons.
        widget_3 = new QWidget(DialDevice);
        widget_3->setObjectName("widget_3");
        widget_3->setGeometry(QRect(0, 0, 12, 268));
        // The strip runs the full height, so y counts from the top of the body: 77 starts just
        // below the 76 px top row. The first button ends at 134 and the second starts at 139.
        place(widget_10 = new TypedDWidget<DECK_DIAL_LS1>(widget_3), "widget_10", QRect(-1, 77, 12, 57));
        place(widget_9 = new TypedDWidget<DECK_DIAL_LS2>(widget_3), "widget_9", QRect(-1, 139, 12, 59));

        widget_5 = new QWidget(DialDevice);
        widget_5->setObjectName("widget_5");
        widget_5->setGeometry(QRect(232, 0, 12, 268));
        place(widget_11 = new TypedDWidget<DECK_DIAL_RS1>(widget_5), "widget_11", QRect(0, 77, 12, 57));
        place(widget_12 = new TypedDWidget<DECK_DIAL_RS2>(widget_5), "widget_12", QRect(0, 139, 12, 59));

        retranslateUi(DialDevice);
    }

    void retranslateUi(QWidget* DialDevice)
    {
        DialDevice->setWindowTitle(QCoreApplication::translate("DialDevice", "MainWindow"));
    }

private:
    static void place(QWidget* button, const char* name, const QRect& geometry)
    {
        button->setObjectName(name);
        button->setGeometry(geometry);
    }
};
