/*
 * Places eight labels of 152 x 48 around the dial, three above, two on each side and one below.
 * The positions count from this layer's corner, which the dial board puts at x -4, so subtract 4
 * for board coordinates.
 */
#pragma once

#include "dialelements.h"

#include <QCoreApplication>
#include <QWidget>

// The layer of the controls' labels around the dial; the labels style themselves.
class Ui_diallabel
{
public:
    TypedLabel<DECK_DIAL_TL>* widget = nullptr;
    TypedLabel<DECK_DIAL_TM>* widget_2 = nullptr;
    TypedLabel<DECK_DIAL_TR>* widget_3 = nullptr;
    TypedLabel<DECK_DIAL_LS1>* widget_4 = nullptr;
    TypedLabel<DECK_DIAL_LS2>* widget_5 = nullptr;
    TypedLabel<DECK_DIAL_RS1>* widget_7 = nullptr;
    TypedLabel<DECK_DIAL_RS2>* widget_8 = nullptr;
    TypedLabel<DECK_DIAL_KNOB>* widget_6 = nullptr;

    void setupUi(QWidget* diallabel)
    {
        if (diallabel->objectName().isEmpty())
            diallabel->setObjectName("diallabel");
        diallabel->resize(540, 396);
        // The top labels end at y 68, where the top buttons of the body begin on the board (64 +
        // 4).
        place(widget = new TypedLabel<DECK_DIAL_TL>(diallabel), "widget", 54, 20);
        place(widget_2 = new TypedLabel<DECK_DIAL_TM>(diallabel), "widget_2", 202, 20);
        place(widget_3 = new TypedLabel<DECK_DIAL_TR>(diallabel), "widget_3", 350, 20);
        // On the board this label runs from -4 to 148 and so ends at the body's left edge. The
        // side labels are 62 px apart in height, like the side dots.
        place(widget_4 = new TypedLabel<DECK_DIAL_LS1>(diallabel), "widget_4", 0, 156);
        place(widget_5 = new TypedLabel<DECK_DIAL_LS2>(diallabel), "widget_5", 0, 218);
        place(widget_7 = new TypedLabel<DECK_DIAL_RS1>(diallabel), "widget_7", 404, 156);
        place(widget_8 = new TypedLabel<DECK_DIAL_RS2>(diallabel), "widget_8", 404, 218);
        // The knob's label stands below the body: above the knob it covered the middle top key.
        place(widget_6 = new TypedLabel<DECK_DIAL_KNOB>(diallabel), "widget_6", 198, 340);
        retranslateUi(diallabel);
    }

    void retranslateUi(QWidget* diallabel)
    {
        diallabel->setWindowTitle(QCoreApplication::translate("diallabel", "Form"));
    }

private:
    // Gives every label the same size, so a call states only the corner.
    static void place(QWidget* label, const char* name, int x, int y)
    {
        label->setObjectName(name);
        label->setGeometry(QRect(x, y, 152, 48));
    }
};
