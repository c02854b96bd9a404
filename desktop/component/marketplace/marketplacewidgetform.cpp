/*
 * Builds the marketplace window's widget tree in code and puts the texts on it. setupUi creates a
 * two-page stack: the first page holds a header band, search row, type buttons, sort controls and
 * a scrolling column of product boxes; the second gets an empty layout. The created widgets are
 * stored in the public pointers of Ui_MarketplaceWidget and owned by the window through Qt's
 * parents. retranslateUi writes through those pointers without checking them, so setupUi has to
 * run first, and it ends by calling retranslateUi itself. No signals are connected here.
 */
#include "marketplacewidgetform.h"

#include "checkableiconbutton.h"
#include "searchlineedit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <screenfit.h>

namespace {

// Makes one section of the product column. The box is the result and its grid comes back through
// the reference parameter, so one call sets both of the caller's members.
QGroupBox* productBox(QWidget* parent, const char* name, const char* gridName, QGridLayout*& grid, int minimumWidth)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(minimumWidth, 180);
    // 740 is the 760 px scroll area less the 20 px left margin of the column. The grid's right
    // margin takes 20 of it, which leaves 720: three 232 px cards and two 12 px gaps, 696 + 24.
    if (minimumWidth == 740)
        box->setFixedWidth(740);
    grid = new QGridLayout(box);
    grid->setObjectName(QLatin1String(gridName));
    grid->setSpacing(12);
    grid->setContentsMargins(0, 0, 20, 0);
    // Ties the box to the grid's size hint once the layout is activated, so the box grows and
    // shrinks with the rows of cards put into it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // A hidden widget takes no room in a layout, so a section without products leaves no gap. Code
    // that fills the grid has to show the box as well.
    box->hide();
    return box;
}

} // namespace

// Meant to run once per window: a second call would overwrite the pointers, and Qt refuses a
// second layout on a widget that already has one.
void Ui_MarketplaceWidget::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("MarketplaceWidget"));
    window->resize(1280, 768);
    // Set on the window, so it also reaches the children, while the sheets set on single widgets
    // below win over it. The id selector confines the background to the window itself. Both scroll
    // bars get an 8 px handle: 20 px less two 6 px margins, and 12 px less two 2 px margins.
    window->setStyleSheet(QStringLiteral(
        "#MarketplaceWidget{background:rgb(43,46,49);font-family:\"Source Han Sans SC\";}"
        "QLabel{color:#FFFFFF;} QGroupBox{border:none;}"
        "QScrollBar:vertical{width:20px;background:transparent;margin:0px;}"
        "QScrollBar::handle:vertical{min-height:40px;border-radius:4px;margin:0px 6px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5A5D63,stop:1 #46484D);}"
        "QScrollBar:horizontal{height:12px;background:transparent;margin:0px;}"
        "QScrollBar::handle:horizontal{min-width:40px;border-radius:4px;margin:2px 0px;"
        "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #5A5D63,stop:1 #46484D);}"
        "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"
        "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}"));

    verticalLayout_3 = new QVBoxLayout(window);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->setSpacing(16);
    stackedWidget = new QStackedWidget(window);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Its pages scroll where the screen's free area is smaller than the window.
    verticalLayout_3->addWidget(ScreenFit::scrolling(stackedWidget, window));

    page = new QWidget(stackedWidget);
    page->setObjectName(QStringLiteral("page"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(16);

    // The header band: a picture with the title block over it, centred in the window. On a screen
    // narrower than the picture it gives way: the picture keeps its bright right end and loses
    // some of its plain dark left, and the room beside the title shrinks in the proportions it has
    // at full width, down to the title's own width.
    widget_2 = new QWidget(page);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedHeight(160);
    auto* bandLayout = new QHBoxLayout(widget_2);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    widget_4 = new QWidget(widget_2);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    widget_4->setFixedHeight(160);
    // As wide as the band up to the picture's width; a wider band centres it.
    widget_4->setMaximumWidth(1280);
    widget_4->setAttribute(Qt::WA_StyledBackground);
    widget_4->setStyleSheet(QStringLiteral(
        "#widget_4{background-image:url(:/TaveloDeck/resource/marketplace_header.png);background-repeat:no-repeat;"
        "background-position:right top;}"));
    bandLayout->addWidget(widget_4);
    auto* headerLayout = new QHBoxLayout(widget_4);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    // label_6 and label_5 get no text here: they are the flexible room to the left and right of
    // the title block.
    label_6 = new QLabel(widget_4);
    label_6->setObjectName(QStringLiteral("label_6"));
    label_6->setMaximumWidth(280);
    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(0);
    label = new QLabel(widget_4);
    label->setObjectName(QStringLiteral("label"));
    // At least as wide as the title's words, which the layout reads from the label.
    label->setMinimumHeight(42);
    label->setMaximumSize(609, 42);
    label->setStyleSheet(QStringLiteral("font-size:32px;font-weight:bold;color:#FFFFFF;"));
    label_4 = new QLabel(widget_4);
    label_4->setObjectName(QStringLiteral("label_4"));
    // Equal minimum and maximum heights hold the label at 42 px, so a wrapped text does not change
    // the band. The 350 px are also the least width of the title block.
    label_4->setMinimumSize(350, 42);
    label_4->setMaximumSize(609, 42);
    label_4->setWordWrap(true);
    label_4->setStyleSheet(QStringLiteral("font-size:14px;color:#FFFFFF;"));
    // The two equal stretches centre the labels in the band: 160 less 2 x 42 leaves 76, so 38 px
    // above and below.
    titleBlock->addStretch();
    titleBlock->addWidget(label);
    titleBlock->addWidget(label_4);
    titleBlock->addStretch();
    label_5 = new QLabel(widget_4);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setMaximumWidth(415);
    // 280, 585 and 415 px of the picture's 1280.
    headerLayout->addWidget(label_6, 280);
    // The stretch factors keep these proportions on a narrower band: at 1024 px the three parts
    // get 224, 468 and 332, as long as the title's minimum width fits in its share.
    headerLayout->addLayout(titleBlock, 585);
    headerLayout->addWidget(label_5, 415);
    pageLayout->addWidget(widget_2);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    // The content column of the list page. Its rows have 20 px margins on both sides, which leaves
    // 720 px, the width of three cards with their gaps.
    widget->setFixedWidth(760);
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->setSpacing(18);
    pageLayout->addWidget(widget, 1, Qt::AlignHCenter);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 0, 20, 0);
    searchRow->setSpacing(12);
    lineEdit = new SearchLineEdit(widget);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setMinimumSize(448, 48);
    searchRow->addWidget(lineEdit, 1);
    pushButtonHelp = new QPushButton(widget);
    pushButtonHelp->setObjectName(QStringLiteral("pushButtonHelp"));
    pushButtonHelp->setIconSize(QSize(24, 24));
    pushButtonHelp->setCursor(Qt::PointingHandCursor);
    pushButtonHelp->setStyleSheet(QStringLiteral(
        "QPushButton{background-image:url(:/TaveloDeck/marketplace/images/marketplace_help.svg);"
        "background-repeat:no-repeat;background-position:left center;background-color:transparent;"
        "border:none;color:#A6FFFFFF;font-size:14px;padding-left:28px;min-height:24px;}"));
    searchRow->addWidget(pushButtonHelp);
    verticalLayout_2->addLayout(searchRow);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(20, 0, 20, 0);
    horizontalLayout->setSpacing(12);
    const QString typeStyle = QStringLiteral(
        "QPushButton{background:#404249;border:1px solid #65686D;border-radius:8px;color:#FFFFFF;font-size:14px;}"
        "QPushButton:checked{background:#1E1F22;border-color:#00FFE6;color:#00FFE6;}");
    // Each pair holds the address of a member, so the loop stores the new button in the class
    // itself. The order here is the order on screen, and the three fill the row exactly: 3 x 232 +
    // 2 x 12 = 720.
    for (auto [button, name] : {std::pair{&pushButtonPlugin, "pushButtonPlugin"}, std::pair{&pushButtonProfile, "pushButtonProfile"},
                                std::pair{&pushButtonIcon, "pushButtonIcon"}}) {
        *button = new CheckableIconButton(widget);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setFixedSize(232, 48);
        (*button)->setCheckable(true);
        (*button)->setIconSize(QSize(19, 19));
        (*button)->setStyleSheet(typeStyle);
        horizontalLayout->addWidget(*button);
    }
    verticalLayout_2->addLayout(horizontalLayout);

    line = new QFrame(widget);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    // Without a frame shape the frame draws nothing of its own: the visible line is the 1 px high
    // style sheet background.
    line->setFrameShape(QFrame::NoFrame);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("#line{background:rgb(64,66,73);}"));
    auto* lineRow = new QHBoxLayout;
    lineRow->setContentsMargins(20, 0, 20, 0);
    lineRow->addWidget(line);
    verticalLayout_2->addLayout(lineRow);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(20, 0, 20, 0);
    labelType = new QLabel(widget);
    labelType->setObjectName(QStringLiteral("labelType"));
    labelType->setStyleSheet(QStringLiteral("font-size:18px;color:#FFFFFF;"));
    pushButton_refresh = new QPushButton(widget);
    pushButton_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    // A button as the type buttons above it are: framed, so it is not taken for a label.
    pushButton_refresh->setMinimumHeight(29);
    pushButton_refresh->setCursor(Qt::PointingHandCursor);
    pushButton_refresh->setStyleSheet(QStringLiteral(
        "QPushButton{color:#FFFFFF;font-size:14px;background:#404249;border:1px solid #65686D;border-radius:8px;"
        "padding:4px 16px;}"
        "QPushButton:hover{border-color:#00FFE6;}"
        "QPushButton:pressed{background:#1E1F22;border-color:#00FFE6;color:#00FFE6;}"
        "QPushButton:disabled{color:#8C8E93;border-color:#4A4C52;}"));
    label_3 = new QLabel(widget);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setStyleSheet(QStringLiteral("font-size:14px;color:#FFFFFF;"));
    // The 20 px right padding reserves the arrow's place: 16 px of picture placed 4 px from the
    // edge. Changing the arrow's size means changing the padding too.
    const QString menuButtonStyle = QStringLiteral(
        "QToolButton{background:rgba(30,31,34,1);color:#FFFFFF;font-size:14px;border:none;border-radius:6px;"
        "padding-right:20px;padding-left:8px;}"
        "QToolButton::menu-indicator{image:url(:/TaveloDeck/marketplace/images/down_arrow.svg);width:16px;height:16px;"
        "subcontrol-origin:padding;subcontrol-position:right center;right:4px;}");
    toolButton = new QToolButton(widget);
    toolButton->setObjectName(QStringLiteral("toolButton"));
    toolButton_classify = new QToolButton(widget);
    toolButton_classify->setObjectName(QStringLiteral("toolButton_classify"));
    for (QToolButton* button : {toolButton, toolButton_classify}) {
        button->setMinimumSize(86, 29);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setStyleSheet(menuButtonStyle);
    }
    controls->addWidget(labelType);
    controls->addStretch();
    controls->addWidget(pushButton_refresh);
    controls->addWidget(label_3);
    controls->addWidget(toolButton);
    controls->addWidget(toolButton_classify);
    verticalLayout_2->addLayout(controls);

    scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFixedWidth(760);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // With the 20 px vertical bar shown, 740 px stay visible: the 20 px left margin and the 720 px
    // of cards. What is cut off is the empty right margin of the boxes, so no horizontal bar is
    // needed.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    // Made without a parent: the scroll area takes ownership in setWidget below, by when the
    // contents already have their layout.
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // One column of boxes: search results, plug-ins, profiles, icon packs, then the rest.
    gridLayout = new QVBoxLayout(scrollAreaWidgetContents);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(20, 0, 0, 0);
    gridLayout->setSpacing(12);
    groupBox_search = productBox(scrollAreaWidgetContents, "groupBox_search", "gridSearch", gridSearch, 740);
    groupBox = productBox(scrollAreaWidgetContents, "groupBox", "gridPlace", gridPlace, 740);
    groupBox_profile = productBox(scrollAreaWidgetContents, "groupBox_profile", "gridPlace_profile", gridPlace_profile, 740);
    groupBox_icon = productBox(scrollAreaWidgetContents, "groupBox_icon", "gridPlace_icon", gridPlace_icon, 740);
    for (QGroupBox* box : {groupBox_search, groupBox, groupBox_profile, groupBox_icon})
        gridLayout->addWidget(box);
    // Takes up the spare height, so a few cards stay at the top instead of being spread over the
    // area.
    gridLayout->addStretch();
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(scrollArea, 1);
    stackedWidget->addWidget(page);

    page_productDetails = new QWidget(stackedWidget);
    page_productDetails->setObjectName(QStringLiteral("page_productDetails"));
    verticalLayout_productDetails = new QVBoxLayout(page_productDetails);
    verticalLayout_productDetails->setObjectName(QStringLiteral("verticalLayout_productDetails"));
    verticalLayout_productDetails->setContentsMargins(0, 0, 0, 0);
    verticalLayout_productDetails->setSpacing(0);
    stackedWidget->addWidget(page_productDetails);

    retranslateUi(window);
    stackedWidget->setCurrentIndex(0);
}

// Can be called again after a language change, since it only replaces texts. It also sets
// toolButton back to Popular, so a caller that shows another sort order has to restore that text
// afterwards.
void Ui_MarketplaceWidget::retranslateUi(QWidget* window)
{
    window->setWindowTitle(QCoreApplication::translate("MarketplaceWidget", "应用市场"));
    label->setText(QStringLiteral("Tavelo Studio MarketPlace"));
    // The Chinese text is both the lookup key and the fallback without a translation, so it must
    // match the translation files exactly, trailing space included.
    label_4->setText(QCoreApplication::translate("MarketplaceWidget", "探索更多插件、预设文件、图标 "));
    pushButtonHelp->setText(QCoreApplication::translate("MarketplaceWidget", "反馈"));
    pushButtonHelp->setToolTip(QCoreApplication::translate("MarketplaceWidget", "点击反馈需求"));
    pushButtonPlugin->setText(QCoreApplication::translate("MarketplaceWidget", "插件"));
    pushButtonProfile->setText(QCoreApplication::translate("MarketplaceWidget", "预设文件"));
    pushButtonIcon->setText(QCoreApplication::translate("MarketplaceWidget", "图标"));
    labelType->setText(QCoreApplication::translate("MarketplaceWidget", "发现"));
    pushButton_refresh->setText(QCoreApplication::translate("MarketplaceWidget", "刷新"));
    label_3->setText(QCoreApplication::translate("MarketplaceWidget", "排序"));
    toolButton->setText(QStringLiteral("Popular"));
}
