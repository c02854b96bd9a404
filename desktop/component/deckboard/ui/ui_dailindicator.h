/*
 * Places eight 12 x 12 dots on a 256 x 236 layer that lies over the dial's body. setupUi() creates
 * the dots as children of the given widget, which deletes them. The numbers in the member names do
 * not follow the order on the dial, so go by the template argument.
 */
#pragma once

#include "dialelements.h"

#include <QCoreApplication>
#include <QWidget>

// The layer of the indicator dots, one white ring per control.
class Ui_dailIndicator
{
public:
    TypedIndicator<DECK_DIAL_TL>* widget = nullptr;
    TypedIndicator<DECK_DIAL_TM>* widget_2 = nullptr;
    TypedIndicator<DECK_DIAL_TR>* widget_3 = nullptr;
    TypedIndicator<DECK_DIAL_LS1>* widget_8 = nullptr;
    TypedIndicator<DECK_DIAL_LS2>* widget_4 = nullptr;
    TypedIndicator<DECK_DIAL_RS1>* widget_7 = nullptr;
    TypedIndicator<DECK_DIAL_RS2>* widget_5 = nullptr;
    TypedIndicator<DECK_DIAL_KNOB>* widget_6 = nullptr;

    void setupUi(QWidget* dailIndicator)
    {
        if (dailIndicator->objectName().isEmpty())
            dailIndicator->setObjectName("dailIndicator");
        dailIndicator->resize(256, 236);
        // On the dial board this layer starts 6 px left of the body and is 12 px wider. A dot at x
        // 0 or 244 therefore has its centre on the body's left or right edge, and the middle one
        // at 122 has its centre at 128, half the layer's width.
        place(widget = new TypedIndicator<DECK_DIAL_TL>(dailIndicator), "widget", 45, 0);
        place(widget_2 = new TypedIndicator<DECK_DIAL_TM>(dailIndicator), "widget_2", 122, 0);
        place(widget_3 = new TypedIndicator<DECK_DIAL_TR>(dailIndicator), "widget_3", 200, 0);
        place(widget_8 = new TypedIndicator<DECK_DIAL_LS1>(dailIndicator), "widget_8", 0, 92);
        place(widget_4 = new TypedIndicator<DECK_DIAL_LS2>(dailIndicator), "widget_4", 0, 154);
        place(widget_7 = new TypedIndicator<DECK_DIAL_RS1>(dailIndicator), "widget_7", 244, 92);
        place(widget_5 = new TypedIndicator<DECK_DIAL_RS2>(dailIndicator), "widget_5", 244, 154);
        // The knob's dot at the knob's lower edge, towards its label below the body.
        place(widget_6 = new TypedIndicator<DECK_DIAL_KNOB>(dailIndicator), "widget_6", 122, 222);
        retranslateUi(dailIndicator);
    }

    void retranslateUi(QWidget* dailIndicator)
    {
        dailIndicator->setWindowTitle(QCoreApplication::translate("dailIndicator", "Form"));
    }

private:
    // Shared by all dots, so the size and the picture are changed for all of them here.
    static void place(QWidget* dot, const char* name, int x, int y)
    {
        dot->setObjectName(name);
        dot->setGeometry(QRect(x, y, 12, 12));
        dot->setStyleSheet("border-image: url(:/resource/dial_indicator.svg);");
    }
};
