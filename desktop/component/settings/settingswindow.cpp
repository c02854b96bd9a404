/*
 * Runs the settings dialog: a tab bar, a stack of pages in a scroll area and an overlaid scroll
 * bar that mirrors the area's hidden one. Pages are built once, on first need, and then only
 * rearranged, so their connections and contents outlive a change of tabs. Tab button ids equal
 * stack positions, and a tab change runs from the bar through the stack to the sizing and the
 * scroll bar. The window also hides and returns with its main window and around an update, and two
 * separate flags remember which of these hid it.
 */
#include "settingswindow.h"

#include "devicesettingspage.h"
#include "settingscontroller.h"
#include "settingsgeneralpage.h"
#include "settingsmask.h"
#include "settingspanelpages.h"
#include "settingsstack.h"
#include "settingsstrings.h"
#include "settingsstylepage.h"
#include "settingstheme.h"

#include <screenfit.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

SettingsTabBar::SettingsTabBar(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("settingsTabBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(36);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(8);
    m_group->setExclusive(true);
    // idClicked reports clicks by the user, not setChecked(), so setCurrentIndex() has to emit
    // currentChanged itself.
    connect(m_group, &QButtonGroup::idClicked, this, &SettingsTabBar::currentChanged);
}

// Replaces all buttons, with ids that count from 0 in the order of the titles. The first tab ends
// up checked without a currentChanged, so the caller must bring its own pages in line.
void SettingsTabBar::setTabs(const QList<QString> &titles)
{
    for (QAbstractButton *button : m_group->buttons()) {
        // deleteLater() acts only when control returns to the event loop. Until then the old
        // button would still sit in the group, with an id that the new ones are about to use, and
        // stay visible in the bar.
        m_group->removeButton(button);
        button->hide();
        button->deleteLater();
    }
    // takeAt() hands over the layout item, which is deleted here; the button it pointed to is not
    // deleted with it.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles.at(i), this);
        button->setCheckable(true);
        button->setFixedHeight(28);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_group->addButton(button, i);
        m_layout->addWidget(button, 1);
    }
    if (QAbstractButton *first = m_group->button(0))
        first->setChecked(true);
}

void SettingsTabBar::setCurrentIndex(int index)
{
    QAbstractButton *button = m_group->button(index);
    // An unknown index or the tab already checked changes nothing and emits nothing, so callers
    // can't count on a signal.
    if (!button || index == m_group->checkedId())
        return;
    button->setChecked(true);
    emit currentChanged(index);
}

int SettingsTabBar::currentIndex() const
{
    // -1 while no button is checked, as before the first setTabs().
    return m_group->checkedId();
}

int SettingsTabBar::count() const
{
    return m_group->buttons().size();
}

SettingsWindow::SettingsWindow(QWidget *parent) : QDialog(parent), m_mainWindow(parent)
{
    setObjectName(QStringLiteral("settingsWindow"));
    setAttribute(Qt::WA_StyledBackground);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::NonModal);
    setFixedWidth(760);
    resize(760, 612);
    // Its whole height where the screen's free area holds it; below that the pages scroll.
    new ScreenFit::MinimumKeeper(this, QSize(760, 612));
    setStyleSheet(SettingsTheme::styleSheet());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    m_tabBar = new SettingsTabBar(this);
    layout->addWidget(m_tabBar, 0);
    layout->addSpacing(20);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("settingsScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the content must not fill themselves, or they would cover the window's
    // background.
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                               "QScrollArea > QWidget > QWidget { background: transparent; }"));
    layout->addWidget(m_scrollArea, 1);

    // Created without a parent because setWidget() makes the scroll area its owner.
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_stack = new SettingsStack(m_content);
    m_stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_contentLayout->addWidget(m_stack, 0);
    // This stretch is item 1 of the layout, after the stack as item 0; updateStackSizing()
    // addresses both by these numbers.
    m_contentLayout->addStretch(1);
    m_scrollArea->setWidget(m_content);

    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setFixedWidth(8);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    m_scrollBar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; }"
        "QScrollBar::handle:vertical { background: #4F5058; min-height: 20px; border: none; border-radius: 3px; margin: 1px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; width: 0px; background: none; border: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; border: none; }"));

    QScrollBar *areaBar = m_scrollArea->verticalScrollBar();
    // The area's bar is the source of range and value. Dragging the visible bar sets the area's
    // value, which comes back through updateScrollBar(); it ends there because that method blocks
    // the visible bar's signals.
    connect(areaBar, &QScrollBar::rangeChanged, this, &SettingsWindow::updateScrollBar);
    connect(areaBar, &QScrollBar::valueChanged, this, &SettingsWindow::updateScrollBar);
    connect(m_scrollBar, &QScrollBar::valueChanged, areaBar, &QScrollBar::setValue);
    // Also runs when openSettings() picks another tab, so tabChanged is emitted for changes by
    // code as well as by click.
    connect(m_tabBar, &SettingsTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || index >= m_stack->count())
            return;
        m_stack->setCurrentIndex(index);
        updateStackSizing();
        updateScrollBar();
        emit tabChanged(index);
    });

    if (parent) {
        m_mask = new SettingsMask(parent);
        parent->installEventFilter(this);
    }
}

SettingsWindow::~SettingsWindow()
{
    // The mask is created with the main window as its parent rather than this dialog, so it has to
    // be deleted here.
    delete m_mask;
}

// Entry points that need pages call this first; later calls return at once. Every page belongs to
// the window from the start, whether or not it is shown as a tab.
void SettingsWindow::ensurePages()
{
    if (m_pagesBuilt)
        return;
    m_generalPage = buildGeneralPage();
    m_devicePage = new DeviceSettingsPage(this);
    m_presetPage = new SettingsPresetPage(this);
    m_pluginPage = new SettingsPluginPage(this);
    m_stylePage = new SettingsStylePage(this);
    // setPages() reads the tab titles from this property, so it must be set before that call.
    m_generalPage->setProperty("tabTitle", SettingsStrings::generalTabTitle());
    m_devicePage->setProperty("tabTitle", SettingsStrings::deviceTabTitle());
    m_presetPage->setProperty("tabTitle", SettingsStrings::presetTabTitle());
    m_pluginPage->setProperty("tabTitle", SettingsStrings::pluginTabTitle());
    m_stylePage->setProperty("tabTitle", SettingsStrings::styleTabTitle());
    setPages({m_generalPage, m_devicePage, m_presetPage, m_pluginPage, m_stylePage});
    m_pagesBuilt = true;
}

// Shows exactly the given pages, in their order, and selects the first. No tabChanged is emitted,
// even when the visible page differs from the one before.
void SettingsWindow::setPages(const QList<QWidget *> &pages)
{
    while (m_stack->count() > 0) {
        QWidget *page = m_stack->widget(0);
        // Removing a page from the stack does not delete it. The window takes it back, hidden, so
        // a page missing from the new list survives and can be shown again later.
        m_stack->removeWidget(page);
        page->hide();
        if (page->parentWidget() != this)
            page->setParent(this);
    }
    QList<QString> titles;
    for (QWidget *page : pages) {
        m_stack->addWidget(page);
        // Pages are added again with every new tab list; the unique connection keeps one content
        // change from being handled several times.
        if (auto *settingsPage = qobject_cast<SettingsPage *>(page))
            connect(settingsPage, &SettingsPage::contentChanged, this, &SettingsWindow::updateScrollBar,
                    Qt::UniqueConnection);
        titles.append(page->property("tabTitle").toString());
    }
    m_tabBar->setTabs(titles);
    if (m_stack->count() > 0)
        m_stack->setCurrentIndex(0);
    updateStackSizing();
    updateScrollBarGeometry();
    updateScrollBar();
}

void SettingsWindow::applyGeneralCards(const QList<CardSpec> &cards)
{
    ensurePages();
    // An empty list means the default cards, not an empty page.
    m_generalPage->setCards(cards.isEmpty() ? defaultGeneralCards() : cards);
}

QWidget *SettingsWindow::pageForTab(SettingsTab tab) const
{
    switch (tab) {
    case SettingsTab::General:
        return m_generalPage;
    case SettingsTab::Device:
        return m_devicePage;
    case SettingsTab::Preset:
        return m_presetPage;
    case SettingsTab::Plugin:
        return m_pluginPage;
    case SettingsTab::Style:
        return m_stylePage;
    }
    // Also null for a known tab while the pages are not built yet.
    return nullptr;
}

// The result is a position among the shown tabs, not the enum value: with only General and Style
// shown, Style has the value 4 but the index 1. It is -1 for a page that is not shown.
int SettingsWindow::tabIndexFor(SettingsTab tab) const
{
    QWidget *page = pageForTab(tab);
    return page ? m_stack->indexOf(page) : -1;
}

// The stack position of the current page; it equals the SettingsTab value only when all five tabs
// are shown in enum order.
int SettingsWindow::currentTab() const
{
    return m_stack->currentIndex();
}

void SettingsWindow::applyTabs(const QList<SettingsTab> &tabs)
{
    ensurePages();
    QList<QWidget *> pages;
    for (SettingsTab tab : tabs) {
        QWidget *page = pageForTab(tab);
        // Numbers that name no page and repeated tabs are dropped, since a page can be in the
        // stack only once. If nothing remains, General is shown so that the window is never
        // without a tab.
        if (page && !pages.contains(page))
            pages.append(page);
    }
    if (pages.isEmpty())
        pages.append(m_generalPage);
    setPages(pages);
}

// Falls back to General when the device does not show the wanted tab, and to the first tab when
// General is not shown either.
void SettingsWindow::openForTab(SettingsTab tab)
{
    ensurePages();
    const int index = tabIndexFor(tab);
    if (index >= 0)
        openSettings(index);
    else if (m_stack->indexOf(m_generalPage) >= 0)
        openSettings(m_stack->indexOf(m_generalPage));
    else
        openSettings(0);
}

void SettingsWindow::openForDevice(const QString &, const QString &, int index)
{
    ensurePages();
    openSettings(index);
}

void SettingsWindow::openSettings(int index)
{
    // With no pages, count - 1 would be -1 and qBound would get an upper limit below its lower
    // one. With three pages, index 7 becomes 2 and -1 becomes 0.
    const int highest = m_stack->count() < 2 ? 0 : m_stack->count() - 1;
    index = qBound(0, index, highest);
    m_tabBar->setCurrentIndex(index);
    // The tab bar is silent when the index is already checked, so the stack is compared and set
    // separately.
    if (m_stack->currentIndex() != index)
        m_stack->setCurrentIndex(index);
    updateStackSizing();
    // Each opening starts at the top of the page, unlike restoreAfterMainWindowShown(), which
    // keeps the scroll position.
    m_scrollArea->verticalScrollBar()->setValue(0);
    updateScrollBarGeometry();
    updateScrollBar();
    // The mask comes first so that the window, raised afterwards, ends up above it.
    if (m_mask)
        m_mask->showOver();
    show();
    raise();
    activateWindow();
}

// The preset and plugin pages take the whole height of the viewport. Other pages keep their own
// height and leave the rest to the stretch below them. Needed after every page change, because the
// policy belongs to the stack, not to the page.
void SettingsWindow::updateStackSizing()
{
    QWidget *current = m_stack->currentWidget();
    const bool fill = current && (current == m_presetPage || current == m_pluginPage);
    m_stack->setSizePolicy(QSizePolicy::Preferred, fill ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    m_contentLayout->setStretch(0, fill ? 1 : 0);
    m_contentLayout->setStretch(1, fill ? 0 : 1);
    m_contentLayout->activate();
    m_stack->updateGeometry();
}

// Places the bar by hand, as it is in no layout. With the 36 px tab bar it starts at 76, below the
// top margin, tabs and spacing, and in a window 612 high it is 516 tall, ending at the bottom
// margin. Its x of 746 puts it inside the right margin.
void SettingsWindow::updateScrollBarGeometry()
{
    const int top = m_tabBar->height();
    m_scrollBar->setGeometry(width() - 14, top + 40, 8, qMax(height() - top - 60, 0));
    m_scrollBar->raise();
}

void SettingsWindow::updateScrollBar()
{
    if (!m_scrollArea || !m_scrollBar)
        return;
    QScrollBar *area = m_scrollArea->verticalScrollBar();
    m_scrollBar->setVisible(area->maximum() > area->minimum());
    // With signals on, setting the range could clamp the old value and send it back to the area,
    // moving the page. The range is set before the value because setValue() clamps to the current
    // range.
    const bool blocked = m_scrollBar->blockSignals(true);
    m_scrollBar->setRange(area->minimum(), area->maximum());
    m_scrollBar->setPageStep(area->pageStep());
    m_scrollBar->setSingleStep(area->singleStep());
    m_scrollBar->setValue(area->value());
    updateScrollBarGeometry();
    m_scrollBar->blockSignals(blocked);
}

void SettingsWindow::prewarmForDevice(const QString &deviceType, const QString &deviceId)
{
    if (isVisible())
        return;
    ensurePages();
    const QString key = deviceType + QLatin1Char('|') + deviceId;
    // Only the last device is remembered: going from one to another and back prepares the page
    // again each time.
    if (key == m_prewarmKey)
        return;
    prewarmCurrentPage();
    m_prewarmKey = key;
}

// Makes the page do its first styling, layout and painting while the window is hidden, so that
// this work does not fall on the first opening.
void SettingsWindow::prewarmCurrentPage()
{
    QWidget *page = m_stack->currentWidget();
    if (!page)
        return;
    ensurePolished();
    page->ensurePolished();
    if (page->layout())
        page->layout()->activate();
    // 720 is the window's 760 less the two side margins of 20.
    page->resize(720, page->sizeHint().height());
    // The picture is thrown away; only the rendering it forces matters.
    page->grab(QRect(QPoint(0, 0), page->size()));
    ++m_prewarmCount;
}

void SettingsWindow::setOtaActive(bool active)
{
    if (active == m_otaActive)
        return;
    m_otaActive = active;
    if (active) {
        // Visibility must be read before hide(). A window that was not open when the update began
        // is not opened when it ends.
        m_reopenAfterOta = isVisible();
        m_otaTabIndex = m_stack->currentIndex();
        // hide() sends no close event; close() would reach closeEvent(), which clears the reopen
        // flag.
        hide();
        return;
    }
    if (m_reopenAfterOta) {
        m_reopenAfterOta = false;
        // openSettings() limits the stored index, which may be too high if fewer tabs are shown by
        // now.
        openSettings(m_otaTabIndex);
    }
}

void SettingsWindow::scrollToBottom()
{
    // Waiting for the event loop lets pending layout work raise the maximum first. With this
    // window as context, the call is dropped if the window is destroyed before.
    QTimer::singleShot(0, this, [this] {
        m_scrollArea->verticalScrollBar()->setValue(m_scrollArea->verticalScrollBar()->maximum());
    });
}

void SettingsWindow::closeSettings()
{
    close();
}

// Follows the main window: hiding or minimising it hides an open settings window and sets a flag;
// showing or restoring it brings back only a window hidden that way. One the user had closed
// before stays closed.
bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow) {
        const bool minimised = m_mainWindow->windowState() & Qt::WindowMinimized;
        switch (event->type()) {
        case QEvent::Hide:
            if (isVisible()) {
                m_hiddenWithMainWindow = true;
                hide();
            }
            break;
        case QEvent::WindowStateChange:
        case QEvent::Show:
            if (event->type() == QEvent::WindowStateChange && minimised) {
                if (isVisible()) {
                    m_hiddenWithMainWindow = true;
                    hide();
                }
            } else if (m_hiddenWithMainWindow && !isVisible() && !minimised) {
                m_hiddenWithMainWindow = false;
                restoreAfterMainWindowShown();
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Does not go through openSettings(), so tab and scroll position stay as they were.
void SettingsWindow::restoreAfterMainWindowShown()
{
    if (m_mask)
        m_mask->showOver();
    show();
    raise();
    activateWindow();
    updateScrollBarGeometry();
    updateScrollBar();
}

void SettingsWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    updateScrollBarGeometry();
    updateScrollBar();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    // Ranges and sizes can change while the window is hidden, so the bar is brought up to date
    // with each show.
    QDialog::showEvent(event);
    updateScrollBarGeometry();
    updateScrollBar();
}

void SettingsWindow::hideEvent(QHideEvent *event)
{
    // Every way of hiding passes here, whether closing, an update or the main window, so the
    // callers need not remove the mask.
    if (m_mask)
        m_mask->hideOver();
    QDialog::hideEvent(event);
}

void SettingsWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would click its default button: the first push button of the pages, or the last
    // one clicked, such as a profile list's Delete or Import.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the event also keeps it from travelling on to a parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window during an update cancels its return when the update ends.
    if (m_otaActive)
        m_reopenAfterOta = false;
    QDialog::closeEvent(event);
}

// Meant to run once per controller: these connections are not unique, so a second call with the
// same one would deliver each edit twice. Changing the tabs needs no new call, because the page
// objects stay the same.
void SettingsWindow::connectController(SettingsController *c)
{
    ensurePages();
    DeviceSettingsPage *d = m_devicePage;
    connect(d, &DeviceSettingsPage::deviceNameEdited, c, &SettingsController::onDeviceNameEdited);
    connect(d, &DeviceSettingsPage::lightModeEdited, c, &SettingsController::onLightModeEdited);
    connect(d, &DeviceSettingsPage::lightBrightnessEdited, c, &SettingsController::onLightBrightnessEdited);
    connect(d, &DeviceSettingsPage::screenBrightnessEdited, c, &SettingsController::onScreenBrightnessEdited);
    connect(d, &DeviceSettingsPage::deckStandbyEdited, c, &SettingsController::onDeckStandbyEdited);
    connect(d, &DeviceSettingsPage::visionPopEdited, c, &SettingsController::onVisionPopEdited);
    connect(d, &DeviceSettingsPage::knobPreviewEdited, c, &SettingsController::onKnobPreviewEdited);
    connect(d, &DeviceSettingsPage::screenSaverRequested, c, &SettingsController::onScreenSaverRequested);
    connect(d, &DeviceSettingsPage::standbyEdited, c, &SettingsController::onStandbyEdited);
    connect(d, &DeviceSettingsPage::autoPowerOffEdited, c, &SettingsController::onAutoPowerOffEdited);
    connect(d, &DeviceSettingsPage::denoiseEdited, c, &SettingsController::onDenoiseEdited);
    connect(d, &DeviceSettingsPage::denoiseLevelEdited, c, &SettingsController::onDenoiseLevelEdited);
    connect(d, &DeviceSettingsPage::motorFeedbackEdited, c, &SettingsController::onMotorFeedbackEdited);
    connect(d, &DeviceSettingsPage::deleteDeviceRequested, c, &SettingsController::onDeleteDeviceRequested);
    connect(d, &DeviceSettingsPage::firmwareUpdateRequested, c, &SettingsController::firmwareUpdateRequested);

    SettingsGeneralPage *g = m_generalPage;
    connect(g, &SettingsGeneralPage::languageEdited, c, &SettingsController::languageChangeRequested);
    connect(g, &SettingsGeneralPage::updateCheckRequested, c, &SettingsController::updateCheckRequested);
    connect(g, &SettingsGeneralPage::startupEdited, c, &SettingsController::onStartupEdited);
    connect(g, &SettingsGeneralPage::presetSwitchEdited, c, &SettingsController::onPresetSwitchEdited);
    connect(g, &SettingsGeneralPage::hideTrayMenuEdited, c, &SettingsController::onHideTrayMenuEdited);
    connect(g, &SettingsGeneralPage::viewLogsRequested, c, &SettingsController::onViewLogs);
    connect(g, &SettingsGeneralPage::uploadLogsRequested, c, &SettingsController::onUploadLogs);
    connect(g, &SettingsGeneralPage::userAgreementRequested, c, &SettingsController::onUserAgreement);
    connect(g, &SettingsGeneralPage::privacyPolicyRequested, c, &SettingsController::onPrivacyPolicy);
    connect(g, &SettingsGeneralPage::agentSyncEdited, c, &SettingsController::onAgentSyncEdited);
    connect(g, &SettingsGeneralPage::microphoneInputRequested, c, &SettingsController::microphoneInputRequested);

    connect(m_pluginPage, &SettingsPluginPage::addPluginRequested, c, &SettingsController::pluginAddRequested);
    connect(m_pluginPage, &SettingsPluginPage::removePluginRequested, c, &SettingsController::pluginRemoveRequested);
    connect(m_stylePage, &SettingsStylePage::fontEdited, c, &SettingsController::onFontEdited);
}

void SettingsWindow::applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params,
                                        const DeviceUiState &state)
{
    // The apply and set methods from here on do not build pages. Before ensurePages() has run, the
    // values passed in are dropped, not stored for later, so they have to be sent again.
    if (m_devicePage)
        m_devicePage->applyDeviceProfile(layout, params, state);
}

void SettingsWindow::applyDeviceState(const DeviceUiState &state)
{
    if (m_devicePage)
        m_devicePage->applyState(state);
}

void SettingsWindow::applyGeneralState(const DeviceUiState &state)
{
    if (m_generalPage)
        m_generalPage->applyState(state);
}

void SettingsWindow::setPresetDevice(const QString &serial)
{
    if (m_presetPage)
        m_presetPage->setDevice(serial);
}

void SettingsWindow::setStyleFont(const QJsonObject &font)
{
    if (m_stylePage)
        m_stylePage->setFontObject(font);
}

void SettingsWindow::flushStyleEdits()
{
    // Without a style page there can be no pending edit, so doing nothing loses nothing.
    if (m_stylePage)
        m_stylePage->flushPending();
}
