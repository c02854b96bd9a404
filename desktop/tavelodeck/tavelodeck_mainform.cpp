// The main form: the title bar with the device button, the device area with its profile strip,
// the board and the page row, the editor area, the catalogue column and the hosts of the
// desk-clock and device-management views. Widgets carry the object names by which the window's
// parts address them.
#include "tavelodeck.h"

#include <QDesktopServices>

#include "deckboard.h"
#include "deckboardport.h"
#include "deviceareafit.h"
#include "dialboard.h"
#include "elementmanager.h"
#include "editorports.h"

#include <aiagentstatesyncdialog.h>
#include <screenfit.h>

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QLoggingCategory>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

namespace {
// Hands the same pointer back with its own type, so a widget can be created, named and stored in
// one expression. The name is looked up as a string, by findChild and by #name style rules, so the
// compiler does not notice when a rename breaks such a lookup.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// L cannot be deduced and is given at each call. Left out, margins become 0 on all four sides
// instead of the style's default. With an owner the layout is installed on that widget at once;
// with nullptr it stays free until another layout takes it, as editorRow does in setupDeviceArea.
template <typename L>
L *boxLayout(QWidget *owner, const char *name, int spacing, const QMargins &margins = {})
{
    auto *layout = new L(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// The name is relative to the resource folder. A misspelt one raises no error: QIcon accepts the
// path and the button shows up blank.
QIcon resourceIcon(const char *name)
{
    return QIcon(QStringLiteral(":/TaveloDeck/resource/") + QLatin1String(name));
}

// A template because it serves both QPushButton and QToolButton. The size is that of the square
// icon, not of the button, which a caller fixes separately where it matters, as with toolButton_4.
template <typename B>
void iconOnly(B *button, const char *icon, int size)
{
    button->setIcon(resourceIcon(icon));
    button->setIconSize(QSize(size, size));
    button->setText(QString());
}

QString mainStyleSheet()
{
    QFile file(QStringLiteral(":/TaveloDeck/resource/tavelodeck.qss"));
    // Without the resource the result is an empty sheet, so the form is still built, just without
    // styling of its own.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
}  // namespace

// Builds the whole widget tree and fills m_form with the pointers that other methods use. It has
// to run before installDeckBoard, which does nothing without bean_panel, and before
// initMainPanels, which connects the title bar's buttons. Each setup helper stores its top widget
// in m_form and leaves it to this method to place that widget in a layout.
void TaveloDeck::setupMainForm()
{
    // Registers the compiled-in resources explicitly, since a linker may drop their automatic
    // registration when they sit in a static library. It comes first because the style sheet and
    // the icons below are read from them.
    Q_INIT_RESOURCE(mainwindow);
    MainForm &f = m_form;
    // A name given by the window's creator is kept; the default fills in only when there is none.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TaveloDeckClass"));
    // Set before the form exists, so there is no finished tree to restyle; the widgets made below
    // inherit the sheet through their parents.
    setStyleSheet(mainStyleSheet());

    auto *central = named(new QWidget(this), "centralWidget");
    auto *root = boxLayout<QVBoxLayout>(central, "verticalLayout", 0);
    auto *widget = named(new QWidget(central), "widget");
    auto *columns = boxLayout<QHBoxLayout>(widget, "horizontalLayout_2", 0);
    root->addWidget(widget);

    f.configPanel = named(new QWidget(widget), "configPanel");
    f.configPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *configLayout = boxLayout<QVBoxLayout>(f.configPanel, "verticalLayout_2", 1);
    // Has to come before the next line, because the call is what sets f.titleBar. The same holds
    // for setupDeviceArea with f.splitter and setupItemPanel with f.itemPanel.
    setupTitleBar(f.configPanel);
    configLayout->addWidget(f.titleBar);

    // Holds three views in one vertical layout: the splitter, tikoraConfigPanel and
    // deviceManagementPanel. This is not a stacked widget, so views that are visible together
    // share the height, and switching between them means hiding one and showing another.
    f.frame_7 = named(new QFrame(f.configPanel), "frame_7");
    f.frame_7->setFrameShape(QFrame::StyledPanel);
    f.frame_7->setFrameShadow(QFrame::Raised);
    f.frame_7->setLineWidth(0);
    auto *body = boxLayout<QVBoxLayout>(f.frame_7, "verticalLayout_8", 0);
    setupDeviceArea(f.frame_7);
    body->addWidget(f.splitter);
    f.tikoraConfigPanel = named(new QWidget(f.frame_7), "tikoraConfigPanel");
    f.tikoraConfigPanelLayout = boxLayout<QHBoxLayout>(f.tikoraConfigPanel, "tikoraConfigPanelLayout", 0);
    f.tikoraConfigPanel->hide();
    body->addWidget(f.tikoraConfigPanel);
    f.deviceManagementPanel = named(new QWidget(f.frame_7), "deviceManagementPanel");
    f.deviceManagementPanelLayout = boxLayout<QVBoxLayout>(f.deviceManagementPanel, "deviceManagementPanelLayout", 0);
    body->addWidget(f.deviceManagementPanel);
    // Stretch 1 gives the body the height that the title bar leaves. In a 768 px high central
    // widget that is 768 - 58 - 1 = 709 px, the 1 being the layout's spacing.
    configLayout->addWidget(f.frame_7, 1);

    setupItemPanel(widget);
    // With stretch 1 here and 0 for the catalogue column, width gained by enlarging the window
    // goes to the configuration side.
    columns->addWidget(f.configPanel, 1);
    columns->addWidget(f.itemPanel, 0);

    // The main window takes ownership of the central widget and deletes an earlier one, so
    // pointers into a previous form would dangle after a second build.
    setCentralWidget(central);
    // Uses the form's pointers without checking them, so it must come after all three setup
    // helpers.
    applyMainFormTexts();
    // Room for the board, the editor and the catalogue side by side.
    resize(1280, 768);
    onSetSizeWindows();
}

// Creates the bar's widgets first and adds them to the layout afterwards; the order of the
// addWidget calls, not that of creation, decides what stands where from left to right.
void TaveloDeck::setupTitleBar(QWidget *parent)
{
    MainForm &f = m_form;
    auto *bar = named(new QFrame(parent), "frame_3");
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    bar->setFixedHeight(58);
    bar->setLineWidth(0);
    f.titleBar = bar;
    f.horizontalLayout_5 = boxLayout<QHBoxLayout>(bar, "horizontalLayout_5", 16, QMargins(20, 0, 20, 0));

    f.pushButtonBack = named(new QPushButton(bar), "pushButtonBack");
    iconOnly(f.pushButtonBack, "icon_back.svg", 24);
    f.labelBack = named(new QLabel(bar), "labelBack");
    // Spacers are no QObjects and have no parent: the layout owns them once they are added, and
    // m_form merely keeps their addresses. Both have zero width, so they take no room beside the
    // Expanding spacer added further on.
    f.spacerA = new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
    f.spacerB = new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
    f.lb_deviceName = named(new QLabel(bar), "lb_deviceName");
    f.lb_deviceName->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    f.label_battery = named(new QLabel(bar), "label_battery");
    f.label_battery->setFixedSize(28, 28);

    f.widget_5 = named(new QWidget(bar), "widget_5");
    auto *deviceRow = boxLayout<QHBoxLayout>(f.widget_5, "horizontalLayout_14", 4);
    f.toolButton_tikora = named(new QToolButton(f.widget_5), "toolButton_tikora");
    f.toolButton_tikora->setFixedSize(20, 20);
    iconOnly(f.toolButton_tikora, "tikora_tip_offline.svg", 20);
    f.toolButton_tikora->hide();
    f.device_tool = named(new QToolButton(f.widget_5), "device_tool");
    f.device_tool->setIconSize(QSize(20, 20));
    // A press opens the button's menu at once and does not trigger the button's own action, so
    // whatever this button offers has to be in its menu.
    f.device_tool->setPopupMode(QToolButton::InstantPopup);
    f.device_tool->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    deviceRow->addWidget(f.toolButton_tikora);
    deviceRow->addWidget(f.device_tool);

    f.toolButtonExploreMore = named(new QToolButton(bar), "toolButtonExploreMore");
    iconOnly(f.toolButtonExploreMore, "exploremore.svg", 24);
    f.pushButtonUser = named(new QPushButton(bar), "pushButtonUser");
    iconOnly(f.pushButtonUser, "user_profile.svg", 24);
    f.toolButton_4 = named(new QToolButton(bar), "toolButton_4");
    f.toolButton_4->setFixedSize(24, 24);
    iconOnly(f.toolButton_4, "settings.svg", 24);
    f.toolButtonShop = named(new QToolButton(bar), "toolButtonShop");
    iconOnly(f.toolButtonShop, "marketplace.svg", 24);
    f.toolButtonFeedback = named(new QToolButton(bar), "toolButtonFeedback");
    f.toolButtonFeedback->setMaximumSize(24, 24);
    f.toolButtonFeedback->setMouseTracking(true);
    iconOnly(f.toolButtonFeedback, "feedback2.svg", 24);

    f.horizontalLayout_5->addWidget(f.pushButtonBack);
    f.horizontalLayout_5->addWidget(f.labelBack);
    f.horizontalLayout_5->addSpacerItem(f.spacerA);
    f.horizontalLayout_5->addSpacerItem(f.spacerB);
    f.horizontalLayout_5->addWidget(f.lb_deviceName);
    f.horizontalLayout_5->addWidget(f.label_battery);
    f.horizontalLayout_5->addWidget(f.widget_5);
    // Takes the bar's free width and thereby pushes the five buttons after it to the right edge.
    f.horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The list mixes QToolButton and QPushButton pointers; without the casts to one common type
    // the loop's initializer list could not be deduced.
    for (QWidget *button : {static_cast<QWidget *>(f.toolButtonExploreMore), static_cast<QWidget *>(f.pushButtonUser),
                            static_cast<QWidget *>(f.toolButton_4), static_cast<QWidget *>(f.toolButtonShop),
                            static_cast<QWidget *>(f.toolButtonFeedback)})
        f.horizontalLayout_5->addWidget(button);
    // An explicit hide outlasts the showing of the window, so these three stay away until they are
    // shown by name. Hidden widgets take neither width nor spacing: lb_deviceName then starts at
    // the bar's left margin, 20 px in.
    f.pushButtonBack->hide();
    f.labelBack->hide();
    f.label_battery->hide();
}

// Builds the vertical splitter with the device pages above and the action editor below. The pages
// sit in a stack and are selected by index, so the order in which they are added matters.
void TaveloDeck::setupDeviceArea(QWidget *parent)
{
    MainForm &f = m_form;
    f.splitter = named(new QSplitter(Qt::Vertical, parent), "splitter");
    f.splitter->setOpaqueResize(true);
    f.splitter->setHandleWidth(1);
    // Keeps the handle from being dragged until one side vanishes; each side stops at its minimum
    // height.
    f.splitter->setChildrenCollapsible(false);
    // Expanding in height, so that in frame_7 the splitter, not the panels beside it, receives the
    // spare height.
    f.splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // Device side: the profile row above the stack of device pages.
    f.frame_6 = named(new QFrame(f.splitter), "frame_6");
    auto *deviceSide = boxLayout<QVBoxLayout>(f.frame_6, "verticalLayout_6", 0);
    auto *preview = named(new QFrame(f.frame_6), "deckPreview");
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *previewLayout = boxLayout<QVBoxLayout>(preview, "verticalLayout_4", 6);
    auto *frame2 = named(new QFrame(preview), "frame_2");
    auto *frame2Layout = boxLayout<QVBoxLayout>(frame2, "verticalLayout_9", 0);
    previewLayout->addWidget(frame2);
    deviceSide->addWidget(preview);

    f.frame_4 = named(new QFrame(frame2), "frame_4");
    f.frame_4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    f.frame_4->setFixedHeight(54);
    auto *profileRow = boxLayout<QHBoxLayout>(f.frame_4, "horizontalLayout_6", 0);
    f.profile_tool = named(new QToolButton(f.frame_4), "profile_tool");
    f.profile_tool->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    f.profile_tool->setPopupMode(QToolButton::InstantPopup);
    f.frame = named(new QFrame(f.frame_4), "frame");
    f.frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    f.horizontalLayout_profile = boxLayout<QHBoxLayout>(f.frame, "horizontalLayout_profile", 0);
    profileRow->addWidget(f.profile_tool);
    profileRow->addWidget(f.frame);
    frame2Layout->addWidget(f.frame_4, 0, Qt::AlignTop);

    f.frame_11 = named(new QStackedWidget(frame2), "frame_11");
    f.frame_11->setMinimumSize(704, 357);
    f.frame_11->setMaximumHeight(436);
    struct Page
    {
        const char *name;
        const char *layout;
        int minimumHeight;
        bool capped;
    };
    // The order of the rows is the page index in frame_11, from 0 for frameKevraKey to 4 for
    // frame_13; frame_17 is added after the loop as 5. New rows belong at the end unless every
    // index in use is adapted.
    const Page pages[] = {{"frameKevraKey", "hlayoutKevraKey", 394, false},
                          {"frameKevraRing", "horizontalLayoutKevraRing", 357, true},
                          {"frameKevraTalk", "horizontalLayoutKevraTalk", 396, true},
                          {"frameTurnlet", "horizontalLayoutTurnlet", 396, true},
                          {"frame_13", "horizontalLayout_19", 357, false}};
    for (const Page &page : pages) {
        auto *frame = named(new QFrame(f.frame_11), page.name);
        frame->setMinimumSize(704, page.minimumHeight);
        // A page without this cap is still limited by the 436 px maximum of the stack around it.
        if (page.capped)
            frame->setMaximumHeight(436);
        QHBoxLayout *layout = boxLayout<QHBoxLayout>(frame, page.layout, 0);
        f.frame_11->addWidget(frame);
        // The dial's page holds the board of the dial, centred; its controls file themselves with
        // the board registry as they are built.
        if (qstrcmp(page.name, "frame_13") == 0) {
            f.widget_4 = named(new DialBoard(frame), "widget_4");
            f.widget_4->setMinimumSize(544, 396);
            // The alignment keeps the board at its own size in the middle; without it the layout
            // would stretch the board over the page.
            layout->addWidget(f.widget_4, 0, Qt::AlignCenter);
        }
    }

    // The grid deck's page: the board, and under it the page row with its tabs.
    f.frame_17 = named(new QFrame(f.frame_11), "frame_17");
    // As high as the board and the rows around it take: a Q310X's board is higher than a Q310's.
    f.frame_17->setMinimumWidth(704);
    f.frame_17->setMaximumHeight(436);
    // Column 1 holds the content, and the rows are: 0 top gap, 1 board, 2 gap, 3 page row, 4
    // bottom gap, 5 spare height. Spacing is 0, so the gaps come from the spacer items alone.
    auto *grid = new QGridLayout(f.frame_17);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(9, 0, 9, 0);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 1);
    f.bean_panel = named(new DeckBoard(f.frame_17), "bean_panel");
    f.bean_panel->setMinimumSize(452, 268);
    // The tallest board that fits the page: the fixed rows take 20 + 24 + 22 + 24 = 90 px, and 90
    // + 346 is exactly the page's maximum of 436. Changing one of these heights means adapting the
    // others.
    f.bean_panel->setMaximumHeight(346);
    f.bean_panel->setStyleSheet(QStringLiteral("QGroupBox { border: none; background: transparent; }"));
    grid->addWidget(f.bean_panel, 1, 1, Qt::AlignHCenter);
    grid->addItem(new QSpacerItem(20, 24, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 1);
    grid->addItem(new QSpacerItem(40, 22, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
    f.frame_5 = named(new QFrame(f.frame_17), "frame_5");
    f.frame_5->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    f.frame_5->setFixedHeight(22);
    // The result is not kept: frame_5 owns the layout, which can be reached through the frame or
    // by its name.
    boxLayout<QHBoxLayout>(f.frame_5, "horizontalLayout_9", 6);
    grid->addWidget(f.frame_5, 3, 1, Qt::AlignHCenter);
    grid->addItem(new QSpacerItem(40, 22, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
    grid->addItem(new QSpacerItem(20, 24, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 1);
    // Row 5 has no item. Its stretch collects the spare height, so the board and the page row stay
    // together at the top instead of drifting apart.
    grid->setRowStretch(5, 1);
    f.frame_11->addWidget(f.frame_17);
    // Counts in the order the pages were added, so 3 is frameTurnlet, the page shown until another
    // is chosen; frame_17 would be 5.
    f.frame_11->setCurrentIndex(3);
    // The pages scroll where the window is too low for the shown page beside the settings, and
    // sideways where it is too narrow for it (a KevraRing's panel on a 1024 px screen).
    f.devicePagesScroll = named(ScreenFit::scrolling(f.frame_11, frame2), "devicePagesScroll");
    f.devicePagesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frame2Layout->addWidget(f.devicePagesScroll);

    // Editor side: the action editor between two spacers that keep it centred.
    f.itemSetup = named(new QWidget(f.splitter), "itemSetup");
    f.itemSetup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *setupLayout = boxLayout<QVBoxLayout>(f.itemSetup, "verticalLayout_11", 1, QMargins(12, 0, 12, 0));
    // Created without an owner because setupLayout already occupies itemSetup and a widget has one
    // layout; addLayout on the next line takes it over.
    auto *editorRow = boxLayout<QHBoxLayout>(nullptr, "horizontalLayout", 0);
    setupLayout->addLayout(editorRow);
    // The vertical policy Minimum makes 294 px the least height the row asks for. Horizontally the
    // spacer can shrink to nothing.
    editorRow->addItem(new QSpacerItem(153, 294, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.scrollArea = named(new QScrollArea(f.itemSetup), "scrollArea");
    f.scrollArea->setFrameShape(QFrame::NoFrame);
    f.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.scrollArea->setWidgetResizable(true);
    f.scrollArea->setMinimumWidth(600);
    f.scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stretch 4 against 0 gives spare width to the scroll area while the spacers keep 153 px each:
    // of 1000 px inside the margins the area gets 694. When it gets tight the spacers yield first:
    // at 800 px they shrink to 100 each and the area holds its 600.
    editorRow->addWidget(f.scrollArea, 4);
    editorRow->addItem(new QSpacerItem(153, 294, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Adding both sides explicitly fixes their indices, 0 for the device side and 1 for the
    // editor, which the stretch factors below refer to.
    f.splitter->addWidget(f.frame_6);
    f.splitter->addWidget(f.itemSetup);
    f.splitter->setStretchFactor(0, 0);
    // When the splitter grows, the editor receives the extra height and the device side keeps its
    // own.
    f.splitter->setStretchFactor(1, 1);
    // Takes five finished widgets, so it stays at the end, after the splitter has both its sides.
    new DeviceAreaFit(f.splitter, f.frame_4, f.devicePagesScroll, f.frame_11, f.itemSetup);
}

// Builds the right-hand column: the search row, the catalogue and tikoraTree, which starts hidden.
// The catalogue's action tree is not created here.
void TaveloDeck::setupItemPanel(QWidget *parent)
{
    MainForm &f = m_form;
    f.itemPanel = named(new QWidget(parent), "itemPanel");
    f.itemPanel->setMinimumWidth(320);
    auto *panel = boxLayout<QVBoxLayout>(f.itemPanel, "verticalLayout_3", 5);

    // Search row: the field in its box, and the catalogue's edit and done buttons.
    f.itemEdit = named(new QWidget(f.itemPanel), "itemEdit");
    auto *searchRow = boxLayout<QHBoxLayout>(f.itemEdit, "horizontalLayout_13", 8, QMargins(16, 8, 16, 8));
    f.frame_9 = named(new QFrame(f.itemEdit), "frame_9");
    f.frame_9->setFixedHeight(42);
    auto *box = boxLayout<QHBoxLayout>(f.frame_9, "horizontalLayout_12", 2, QMargins(8, 0, 8, 0));
    f.pushButton = named(new QPushButton(f.frame_9), "pushButton");
    // Disabled, so it serves as a mere search glyph in front of the field and takes no clicks.
    f.pushButton->setEnabled(false);
    f.pushButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    iconOnly(f.pushButton, "search.svg", 16);
    f.lineEdit = named(new QLineEdit(f.frame_9), "lineEdit");
    f.lineEdit->setFocusPolicy(Qt::StrongFocus);
    f.lineEdit->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    f.pushButton_2 = named(new QPushButton(f.frame_9), "pushButton_2");
    iconOnly(f.pushButton_2, "clear.svg", 16);
    box->addWidget(f.pushButton);
    box->addWidget(f.lineEdit, 1);
    box->addWidget(f.pushButton_2);
    f.widget_3 = named(new QWidget(f.itemEdit), "widget_3");
    auto *editButtons = boxLayout<QHBoxLayout>(f.widget_3, "horizontalLayout_3", 0);
    f.select_done = named(new QToolButton(f.widget_3), "select_done");
    // Reachable with the Tab key, but a click leaves the keyboard focus where it is, for instance
    // in the search field.
    f.select_done->setFocusPolicy(Qt::TabFocus);
    iconOnly(f.select_done, "plugin_list_edit_2.svg", 24);
    f.toolButton = named(new QToolButton(f.widget_3), "toolButton");
    iconOnly(f.toolButton, "plugin_list_edit_1.svg", 24);
    editButtons->addWidget(f.select_done);
    editButtons->addWidget(f.toolButton);
    f.select_done->hide();
    searchRow->addWidget(f.frame_9, 1);
    searchRow->addWidget(f.widget_3);
    // At the column's top also when the catalogue below it gives way to the no-device panel.
    panel->addWidget(f.itemEdit, 0, Qt::AlignTop);

    // The catalogue: its type tabs and the action tree, which takes the column's remaining height.
    f.widget_2 = named(new QWidget(f.itemPanel), "widget_2");
    // The left margin of 16 px lies inside this width, which leaves 326 px for the tabs and the
    // tree.
    f.widget_2->setFixedWidth(342);
    auto *catalogueLayout = boxLayout<QVBoxLayout>(f.widget_2, "verticalLayout_10", 5, QMargins(16, 0, 0, 0));
    f.widget_pluginListTab = named(new QWidget(f.widget_2), "widget_pluginListTab");
    f.widget_pluginListTab->setMinimumHeight(48);
    boxLayout<QHBoxLayout>(f.widget_pluginListTab, "horizontalLayout_4", 0, QMargins(4, 0, 0, 0));
    // While hidden, the tab row does not claim its 48 px, and the catalogue starts directly under
    // the search row.
    f.widget_pluginListTab->hide();
    catalogueLayout->addWidget(f.widget_pluginListTab);
    panel->addWidget(f.widget_2, 1);

    f.tikoraTree = named(new QWidget(f.itemPanel), "tikoraTree");
    f.tikoraTreeLayout = boxLayout<QVBoxLayout>(f.tikoraTree, "tikoraTreeLayout", 0, QMargins(16, 0, 0, 0));
    f.tikoraTree->hide();
    panel->addWidget(f.tikoraTree);
}

// Sets texts and creates nothing, so it can run again on a finished form. A repeated call puts
// lb_deviceName and profile_tool back to their default texts, overwriting whatever they showed.
void TaveloDeck::applyMainFormTexts()
{
    MainForm &f = m_form;
    f.labelBack->setText(tr("返回"));
    f.lb_deviceName->setText(QStringLiteral("Tavelo Studio"));
    f.toolButton_tikora->setToolTip(tr("设备离线"));
    // Asks the device list at the time of the call, so a repeated call shows the current
    // connection state and not the one from start-up.
    f.device_tool->setText(m_deviceList.deviceToolConnected() ? tr("已连接") : tr("未连接"));
    f.pushButtonBack->setToolTip(tr("返回"));
    f.toolButtonExploreMore->setToolTip(tr("探索更多"));
    f.pushButtonUser->setToolTip(tr("账号"));
    f.toolButton_4->setToolTip(tr("偏好设置"));
    f.toolButtonShop->setToolTip(tr("应用商店"));
    f.toolButtonFeedback->setToolTip(tr("反馈"));
    f.profile_tool->setText(tr("配置文件"));
    f.profile_tool->setToolTip(tr("配置文件"));
    f.lineEdit->setPlaceholderText(tr("搜索"));
    f.pushButton_2->setToolTip(tr("清除"));
    f.toolButton->setToolTip(tr("编辑"));
    f.select_done->setToolTip(tr("完成"));
}

// Connects the board widget with the parts that draw and edit on it. Calling it again is harmless:
// once the port exists it returns at once. Called before the form is built it also returns,
// without recording anything, so a later call can still do the work.
void TaveloDeck::installDeckBoard()
{
    if (m_deckBoardPort || !m_form.bean_panel)
        return;
    m_deckBoardPort = new DeckBoardPort(
        m_form.bean_panel, [this] {
            // Looked up each time the callback runs, so a layouts port that is set or replaced
            // later is picked up. The callback yields nullptr as long as there is none.
            const TaveloDeckEditorPorts &ports = m_editors.editorPorts();
            return ports.layouts ? ports.layouts->layoutProcessor() : nullptr;
        },
        this);
    // A component handed in from outside keeps its place; the real board fills only empty ones.
    if (!m_viewPorts.board)
        m_viewPorts.board = m_deckBoardPort;
    // editorPorts() gives access to the ports themselves, so this assignment takes effect
    // directly.
    if (!m_editors.editorPorts().board)
        m_editors.editorPorts().board = m_deckBoardPort;
    // Unlike the editor ports this is a local copy; filling its board changes nothing until
    // setDispatchPorts hands the copy back.
    TaveloDeckPorts ports = dispatchPorts();
    if (!ports.board) {
        ports.board = m_deckBoardPort;
        setDispatchPorts(ports);
    }
    // The strip's elements report their edits through the registry: the editor area follows the
    // selection and deletes, the presenter saves the page.
    ElementManager *registry = ElementManager::getInstance();
    registry->setSignalHandler(&m_editors);
    registry->setProfileUpdater(m_presenter);
}

// Meant to run once, after setupMainForm. The connections below are not unique ones, so a second
// call would make every click run its handler twice.
void TaveloDeck::initMainPanels()
{
    m_addDevice.addBluetoothButtonToMenu();
    m_addDevice.addWifiButtonToMenu();
    m_addDevice.setupMenuStyle();
    initDefaultNoDevicePanel();
    initProfileMainWidget();
    initSearchLineEdit();
    m_account.init();
    m_explore.init();
    // The consent card of agent sync links to the privacy page of the same site.
    AiAgentStateSyncDialog::setWebOrigin(ExploreMenu::serviceSite());
    connect(m_form.toolButtonExploreMore, &QToolButton::clicked, &m_explore, &ExploreMenu::onExploreMoreBtnClicked);
    connect(m_form.toolButton_tikora, &QToolButton::clicked, this, &TaveloDeck::onShowDeviceOffineDlg);
    connect(m_form.toolButton_4, &QToolButton::clicked, this, &TaveloDeck::OpenSetting);
    connect(m_form.toolButtonShop, &QToolButton::clicked, this, &TaveloDeck::onShowMarketplace);
    connect(m_form.pushButtonBack, &QPushButton::clicked, this, &TaveloDeck::showNoDevicePanel);
    // Passing the window as context ends the connection when the window is destroyed, so the
    // lambda cannot run on a dead object. The address is fetched at the click, not at start-up.
    connect(m_form.toolButtonFeedback, &QToolButton::clicked, this, [this] {
        const QUrl url(getTaveloFeedbackUrl());
        // A false result means that the system could not hand the address to a browser; it is
        // logged and the user sees no message. True does not tell whether the page loaded.
        if (!QDesktopServices::openUrl(url))
            qCWarning(lcMainWindow) << "Cannot open the feedback page" << url.toString();
    });
}
