/*
 * Gathers the main window's widgets, layouts and spacers as plain pointers in one struct, with no
 * behaviour of its own. The types are only forward-declared, so code that calls into a widget must
 * include that widget's header itself. Each pointer starts null and is usable only once the form
 * has been built. Copying the struct copies the pointers, not the widgets.
 */
#pragma once

class DeckBoard;
class DialBoard;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Widgets of the main window's form by the names the rest of the window addresses them with.
// The window builds them (tavelodeck_mainform.cpp) and owns them through its widget tree.
struct MainWindowForm
{
    // These are raw pointers, so none of them turns null by itself when its widget is deleted;
    // code that removes a widget early must reset its member too.
    QWidget *titleBar = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    // A QSpacerItem is neither a QObject nor a QWidget: findChild() cannot find it, and the layout
    // it was added to deletes it.
    QSpacerItem *spacerA = nullptr;
    QSpacerItem *spacerB = nullptr;
    QPushButton *pushButtonBack = nullptr;
    QLabel *labelBack = nullptr;
    QLabel *lb_deviceName = nullptr;
    QLabel *label_battery = nullptr;
    QWidget *widget_5 = nullptr;
    QToolButton *toolButton_tikora = nullptr;
    QToolButton *device_tool = nullptr;
    QToolButton *toolButtonExploreMore = nullptr;
    QPushButton *pushButtonUser = nullptr;
    QToolButton *toolButton_4 = nullptr;
    QToolButton *toolButtonShop = nullptr;
    QToolButton *toolButtonFeedback = nullptr;
    QWidget *deviceManagementPanel = nullptr;
    // A layout only arranges its widgets; their parent widget owns them, so deleting the layout
    // leaves them alive.
    QVBoxLayout *deviceManagementPanelLayout = nullptr;
    QSplitter *splitter = nullptr;
    QToolButton *profile_tool = nullptr;
    QFrame *frame = nullptr;
    QHBoxLayout *horizontalLayout_profile = nullptr;
    // Despite its name this is a QStackedWidget, which shows one page at a time.
    QStackedWidget *frame_11 = nullptr;
    QScrollArea *devicePagesScroll = nullptr;  // holds frame_11
    QScrollArea *scrollArea = nullptr;
    QWidget *itemPanel = nullptr;
    QWidget *widget_3 = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QWidget *widget_2 = nullptr;
    QWidget *widget_pluginListTab = nullptr;
    QWidget *configPanel = nullptr;
    QFrame *frame_7 = nullptr;
    QFrame *frame_6 = nullptr;
    QFrame *frame_4 = nullptr;
    QFrame *frame_17 = nullptr;
    QFrame *frame_5 = nullptr;
    DeckBoard *bean_panel = nullptr;
    DialBoard *widget_4 = nullptr;
    QWidget *itemSetup = nullptr;
    QWidget *tikoraConfigPanel = nullptr;
    QHBoxLayout *tikoraConfigPanelLayout = nullptr;
    QWidget *itemEdit = nullptr;
    QFrame *frame_9 = nullptr;
    QPushButton *pushButton = nullptr;
    QToolButton *select_done = nullptr;
    QToolButton *toolButton = nullptr;
    QWidget *tikoraTree = nullptr;
    QVBoxLayout *tikoraTreeLayout = nullptr;
};
