/*
 * Builds the window at fixed pixel positions: setupUi creates three overlapping children of one
 * central widget and sets the title last. The pointers are null until setupUi has run, and the
 * window owns what they point to, so they are valid only while it lives.
 */
#pragma once

#include "dailindicator.h"
#include "dialdevice.h"
#include "diallabel.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QWidget>

// A stand-alone window with the dial board's three layers.
class Ui_main_dial_window
{
public:
    QWidget* centralwidget = nullptr;
    diallabel* widget = nullptr;
    DialDevice* widget_3 = nullptr;
    dailIndicator* widget_2 = nullptr;

    void setupUi(QMainWindow* main_dial_window)
    {
        if (main_dial_window->objectName().isEmpty())
            main_dial_window->setObjectName("main_dial_window");
        main_dial_window->resize(540, 396);
        main_dial_window->setStyleSheet("QMainWindow { background-color: #1E1F22; }");
        centralwidget = new QWidget(main_dial_window);
        centralwidget->setObjectName("centralwidget");
        widget = new diallabel(centralwidget);
        widget->setObjectName("widget");
        widget->setGeometry(QRect(-4, 0, 540, 396));
        widget_3 = new DialDevice(centralwidget);
        widget_3->setObjectName("widget_3");
        widget_3->setGeometry(QRect(148, 64, 244, 268));
        widget_2 = new dailIndicator(centralwidget);
        widget_2->setObjectName("widget_2");
        widget_2->setGeometry(QRect(142, 74, 256, 166));
        main_dial_window->setCentralWidget(centralwidget);
        // Later siblings lie on top, so by creation order alone widget_3 would cover widget. These
        // calls fix the stacking from bottom to top as widget_3, widget, widget_2.
        widget_3->raise();
        widget->raise();
        widget_2->raise();
        retranslateUi(main_dial_window);
    }

    void retranslateUi(QMainWindow* main_dial_window)
    {
        main_dial_window->setWindowTitle(QCoreApplication::translate("main_dial_window", "MainWindow"));
    }
};
