/*
 * Builds the board in three stacked bands and lays the labels over the seam between the lower two.
 * The heights add up to the board's own: 268 for the keys, 2 for the divider and 76 for the strip
 * make 346. The labels are created last because later siblings lie on top.
 */
#pragma once

#include "maskwidget.h"
#include "typedelements.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QWidget>

// The form of the deck board: the key area, the divider, the strip of Q310X extra controls and
// the layer of their floating labels, at fixed places.
class Ui_DeckBoard
{
public:
    QGroupBox* deckArea = nullptr;
    QWidget* rectangle = nullptr;
    QWidget* dialArea = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    TypedQ3XWidget<DECK_Q310X_BTN1>* btn_1 = nullptr;
    TypedQ3XWidget<DECK_Q310X_BTN2>* btn_2 = nullptr;
    TypedQ3XWidget<DECK_Q310X_KNOB1>* knob_1 = nullptr;
    TypedQ3XWidget<DECK_Q310X_KNOB2>* knob_2 = nullptr;
    TypedQ3XWidget<DECK_Q310X_KNOB3>* knob_3 = nullptr;
    MaskWidget* floatLabels = nullptr;
    TypedQ3XLabel<DECK_Q310X_BTN1>* label_1 = nullptr;
    TypedQ3XLabel<DECK_Q310X_BTN2>* label_2 = nullptr;
    TypedQ3XLabel<DECK_Q310X_KNOB1>* label_3 = nullptr;
    TypedQ3XLabel<DECK_Q310X_KNOB2>* label_4 = nullptr;
    TypedQ3XLabel<DECK_Q310X_KNOB3>* label_5 = nullptr;

    void setupUi(QFrame* board)
    {
        // A name given by the caller is kept, so style rules and lookups by that name go on
        // working.
        if (board->objectName().isEmpty())
            board->setObjectName("DeckBoard");
        board->resize(452, 346);
        board->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        board->setAutoFillBackground(true);
        board->setStyleSheet(QString());

        deckArea = new QGroupBox(board);
        deckArea->setObjectName("deckArea");
        deckArea->setGeometry(2, 0, 448, 268);
        // Holds the height even if the board is resized later; setGeometry() alone would not.
        deckArea->setFixedHeight(268);
        deckArea->setStyleSheet("QGroupBox { border:0px; margin:0px; background: transparent; }");

        rectangle = new QWidget(board);
        rectangle->setObjectName("rectangle");
        rectangle->setGeometry(14, 268, 424, 2);
        rectangle->setFixedSize(424, 2);
        rectangle->setStyleSheet("border-image: url(:/TaveloDeck/resource/Q310X/Rectangle.png);\nborder: none;");

        dialArea = new QWidget(board);
        dialArea->setObjectName("dialArea");
        dialArea->setGeometry(2, 270, 448, 76);
        dialArea->setFixedHeight(76);
        dialArea->setAttribute(Qt::WA_StyledBackground);
        // The id selector keeps the picture on the strip itself; a rule without one would also
        // reach the controls inside it.
        dialArea->setStyleSheet("QWidget#dialArea { border-image: url(:/TaveloDeck/resource/Q310X/DialArea.png); border: none; }");
        horizontalLayout = new QHBoxLayout(dialArea);
        horizontalLayout->setObjectName("horizontalLayout");
        horizontalLayout->setSpacing(32);
        // The strip is filled exactly: 56 + 5 x 44 + 4 x 32 + 44 = 448 across and 16 + 44 + 16 =
        // 76 down. A change to the control size, the spacing or a margin needs a matching change
        // elsewhere.
        horizontalLayout->setContentsMargins(56, 16, 44, 16);
        // Uses horizontalLayout, so the layout must exist before the first call. The order of the
        // calls is the order from left to right.
        auto place = [this](QWidget* control, const char* name) {
            control->setObjectName(name);
            control->setFixedSize(44, 44);
            horizontalLayout->addWidget(control);
        };
        place(btn_1 = new TypedQ3XWidget<DECK_Q310X_BTN1>(dialArea), "btn_1");
        place(btn_2 = new TypedQ3XWidget<DECK_Q310X_BTN2>(dialArea), "btn_2");
        place(knob_1 = new TypedQ3XWidget<DECK_Q310X_KNOB1>(dialArea), "knob_1");
        place(knob_2 = new TypedQ3XWidget<DECK_Q310X_KNOB2>(dialArea), "knob_2");
        place(knob_3 = new TypedQ3XWidget<DECK_Q310X_KNOB3>(dialArea), "knob_3");

        floatLabels = new MaskWidget(board);
        floatLabels->setObjectName("floatLabels");
        // Spans y 242 to 290, so the labels cover the lowest 26 px of the key area, the divider
        // and the top 20 px of the strip.
        floatLabels->setGeometry(8, 242, 444, 48);
        // The x values rise by 76, one control plus one gap (44 + 32), so each label keeps the
        // same offset to its control. At 152 px wide, neighbours overlap by half.
        auto label = [this](QWidget* l, const char* name, int x) {
            l->setObjectName(name);
            l->setGeometry(x, 0, 152, 48);
        };
        label(label_1 = new TypedQ3XLabel<DECK_Q310X_BTN1>(floatLabels), "label_1", 0);
        label(label_2 = new TypedQ3XLabel<DECK_Q310X_BTN2>(floatLabels), "label_2", 76);
        label(label_3 = new TypedQ3XLabel<DECK_Q310X_KNOB1>(floatLabels), "label_3", 152);
        label(label_4 = new TypedQ3XLabel<DECK_Q310X_KNOB2>(floatLabels), "label_4", 228);
        label(label_5 = new TypedQ3XLabel<DECK_Q310X_KNOB3>(floatLabels), "label_5", 304);
        // Called once the labels exist and have their places.
        floatLabels->updateMask();

        retranslateUi(board);
    }

    void retranslateUi(QFrame* board)
    {
        board->setWindowTitle(QCoreApplication::translate("DeckBoard", "Frame"));
        // An empty title leaves the group box without a heading over the keys.
        deckArea->setTitle(QString());
    }
};
