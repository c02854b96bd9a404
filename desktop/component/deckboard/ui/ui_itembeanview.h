/*
 * Nests the tile from the outside in: the button holds the frame, the frame the picture, and the
 * picture the title. Each level has its own layout without margins, so the picture fills the tile
 * and the title spans the picture at any size. After that, setupUi() sets the texts and wires the
 * actions to slots of the view.
 */
#pragma once

#include "outlinelabel.h"
#include "roundedgiflabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QRadioButton>
#include <QVBoxLayout>

// The form of a key tile: a frame holding the picture, with the title lying over the picture.
class Ui_ItemBeanView
{
public:
    QAction* act_copy_item = nullptr;
    QAction* act_paste_item = nullptr;
    QAction* act_del_item = nullptr;
    QAction* act_to_folder = nullptr;
    QAction* act_to_flow = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* item_par = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    RoundedGifLabel* icon = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    OutlineLabel* text = nullptr;

    void setupUi(QRadioButton* view)
    {
        if (view->objectName().isEmpty())
            view->setObjectName("ItemBeanView");
        view->resize(56, 56);
        view->setMinimumSize(QSize(56, 56));
        // 16777215 is Qt's own limit for a widget's size, so the tile has no upper bound and can
        // grow from 56 x 56.
        view->setMaximumSize(QSize(16777215, 16777215));
        // With this policy Qt shows no menu itself but emits customContextMenuRequested().
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setAcceptDrops(true);
        view->setStyleSheet("background-color: rgb(30, 30, 30);\nborder-radius: 6px;");
        // The view owns each action. The name is set at once because connectSlotsByName() below
        // matches slots by it.
        auto action = [view](const char* name) {
            auto* a = new QAction(view);
            a->setObjectName(name);
            return a;
        };
        act_copy_item = action("act_copy_item");
        act_paste_item = action("act_paste_item");
        act_del_item = action("act_del_item");
        act_to_folder = action("act_to_folder");
        act_to_flow = action("act_to_flow");

        verticalLayout_2 = new QVBoxLayout(view);
        verticalLayout_2->setObjectName("verticalLayout_2");
        verticalLayout_2->setSpacing(6);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        item_par = new QFrame(view);
        item_par->setObjectName("item_par");
        // Drops are left to the view, which accepts them, so one place handles a drop anywhere on
        // the tile.
        item_par->setAcceptDrops(false);
        item_par->setLineWidth(0);
        // The view's style rule has no selector and so reaches its children too; this one replaces
        // its dark background inside the frame.
        item_par->setStyleSheet("background-color: transparent;\nborder: none;\nborder-radius: 6px;");
        verticalLayout_2->addWidget(item_par);

        horizontalLayout = new QHBoxLayout(item_par);
        horizontalLayout->setObjectName("horizontalLayout");
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        icon = new RoundedGifLabel(item_par);
        icon->setObjectName("icon");
        icon->setFrameShape(QFrame::NoFrame);
        icon->setFrameShadow(QFrame::Plain);
        icon->setLineWidth(0);
        icon->setAlignment(Qt::AlignCenter);
        horizontalLayout->addWidget(icon);

        // The layout sits on the picture label itself, which is what lays the title over the
        // picture and not beside it.
        verticalLayout = new QVBoxLayout(icon);
        verticalLayout->setObjectName("verticalLayout");
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        text = new OutlineLabel(icon);
        text->setObjectName("text");
        text->setStyleSheet("background-color: rgba(255, 255, 255, 0);\ncolor: rgb(225, 225, 225);");
        // The title stands on the lower edge, so a wrapped one grows upwards over the picture.
        text->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        text->setWordWrap(true);
        verticalLayout->addWidget(text);

        // Uses the actions and the title label unchecked, so it has to follow their creation.
        retranslateUi(view);
        // The slots are looked up by name at run time, because QRadioButton does not declare them.
        // The class of the view must have Copy(), Paste(), Delete(), MoveToFolder() and
        // MoveToFlow() as slots; a missing one gives only a warning and an action without effect.
        QObject::connect(act_copy_item, SIGNAL(triggered()), view, SLOT(Copy()));
        QObject::connect(act_paste_item, SIGNAL(triggered()), view, SLOT(Paste()));
        QObject::connect(act_del_item, SIGNAL(triggered()), view, SLOT(Delete()));
        QObject::connect(act_to_folder, SIGNAL(triggered()), view, SLOT(MoveToFolder()));
        QObject::connect(act_to_flow, SIGNAL(triggered()), view, SLOT(MoveToFlow()));
        // Also connects slots of the view named on_object_signal to its children, so renaming an
        // object can break such a connection without a compile error.
        QMetaObject::connectSlotsByName(view);
    }

    void retranslateUi(QRadioButton* view)
    {
        view->setWindowTitle(QCoreApplication::translate("ItemBeanView", "ItemBean"));
        act_copy_item->setText(QCoreApplication::translate("ItemBeanView", "复制"));
        act_paste_item->setText(QCoreApplication::translate("ItemBeanView", "粘贴"));
        act_del_item->setText(QCoreApplication::translate("ItemBeanView", "删除"));
        act_to_folder->setText(QCoreApplication::translate("ItemBeanView", "移至文件夹"));
        act_to_flow->setText(QCoreApplication::translate("ItemBeanView", "移至多项操作"));
        // Clears the title, so a caller that translates again later has to set it anew.
        text->setText(QString());
    }
};
