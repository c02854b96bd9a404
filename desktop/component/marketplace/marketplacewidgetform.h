/*
 * Holds the marketplace window's widgets as plain public pointers, null until setupUi has run. The
 * class owns nothing: the widgets belong to the window given to setupUi and go with it, so the
 * pointers must not be used after the window is gone.
 */
#pragma once

// Forward declarations keep this header light; code that calls a member needs the header of its
// class.
class CheckableIconButton;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SearchLineEdit;

// The widget tree of the marketplace window with its object names, sizes, looks and texts; the
// window wires it up. Page 0 of the stack is the product list, page 1 holds the details page.
class Ui_MarketplaceWidget
{
public:
    QVBoxLayout* verticalLayout_3 = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page = nullptr;
    QWidget* widget_2 = nullptr;
    QWidget* widget_4 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_5 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    SearchLineEdit* lineEdit = nullptr;
    QPushButton* pushButtonHelp = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CheckableIconButton* pushButtonPlugin = nullptr;
    CheckableIconButton* pushButtonProfile = nullptr;
    CheckableIconButton* pushButtonIcon = nullptr;
    QFrame* line = nullptr;
    QLabel* labelType = nullptr;
    QPushButton* pushButton_refresh = nullptr;
    QLabel* label_3 = nullptr;
    QToolButton* toolButton = nullptr;
    QToolButton* toolButton_classify = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* gridLayout = nullptr;
    QGroupBox* groupBox_search = nullptr;
    // The grid inside groupBox_search. Cards go in here, while the box around it, hidden at first,
    // is what has to be shown.
    QGridLayout* gridSearch = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridPlace = nullptr;
    QGroupBox* groupBox_profile = nullptr;
    QGridLayout* gridPlace_profile = nullptr;
    QGroupBox* groupBox_icon = nullptr;
    QGridLayout* gridPlace_icon = nullptr;
    QWidget* page_productDetails = nullptr;
    QVBoxLayout* verticalLayout_productDetails = nullptr;

    // Run once on an empty window, before retranslateUi.
    void setupUi(QWidget* window);
    void retranslateUi(QWidget* window);
};
