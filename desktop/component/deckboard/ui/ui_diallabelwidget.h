/*
 * Builds a small bar with an icon, a title and three actions. The actions are only created and
 * named here, with the bar as their owner; no signal is connected.
 */
#pragma once

#include "roundpixlabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

// The form of the floating labels of the Q310X controls and of the dial: the action's icon and
// title on a 152 x 48 bar.
class Ui_DialLabelWidget
{
public:
    QAction* act_copy_item = nullptr;
    QAction* act_paste_item = nullptr;
    QAction* act_del_item = nullptr;
    QLabel* label = nullptr;
    RoundPixLabel* label_2 = nullptr;

    void setupUi(QWidget* DialLabelWidget)
    {
        if (DialLabelWidget->objectName().isEmpty())
            DialLabelWidget->setObjectName("DialLabelWidget");
        DialLabelWidget->resize(152, 48);
        act_copy_item = new QAction(DialLabelWidget);
        act_copy_item->setObjectName("act_copy_item");
        act_paste_item = new QAction(DialLabelWidget);
        act_paste_item->setObjectName("act_paste_item");
        act_del_item = new QAction(DialLabelWidget);
        act_del_item->setObjectName("act_del_item");
        label = new QLabel(DialLabelWidget);
        label->setObjectName("label");
        // Icon and title share the centre line y 16 (8 + 8 and 0 + 16), with 4 px between them;
        // the lower 16 px of the bar stay free.
        label->setGeometry(QRect(32, 0, 100, 32));
        label_2 = new RoundPixLabel(DialLabelWidget);
        label_2->setObjectName("label_2");
        label_2->setGeometry(QRect(12, 8, 16, 16));
        retranslateUi(DialLabelWidget);
    }

    // The Chinese source texts are also the keys for the translation, so a changed text no longer
    // finds its old entry. Calling this again also puts the invitation to drag a plugin here back
    // in place of the current title and clears label_2.
    void retranslateUi(QWidget* DialLabelWidget)
    {
        DialLabelWidget->setWindowTitle(QCoreApplication::translate("DialLabelWidget", "Form"));
        act_copy_item->setText(QCoreApplication::translate("DialLabelWidget", "复制"));
        act_paste_item->setText(QCoreApplication::translate("DialLabelWidget", "粘贴"));
        act_del_item->setText(QCoreApplication::translate("DialLabelWidget", "删除"));
        label->setText(QCoreApplication::translate("DialLabelWidget", "拖动插件到这…"));
        label_2->setText(QString());
    }
};
