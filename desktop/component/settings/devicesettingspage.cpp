/*
 * Builds the cards of the device page, feeds values into their rows and passes the user's edits on
 * as signals. A profile rebuilds the cards only when needed, then state reaches the rows, and card
 * visibility is worked out last. Edits take the opposite way: a row calls the sink from
 * makeSink(), which emits the matching signal. Every apply runs between beginUpdate() and
 * endUpdate(), which share a depth counter.
 */
#include "devicesettingspage.h"

#include "settingscard.h"
#include "settingsrow.h"
#include "settingsstrings.h"
#include "settingstheme.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {
// Room the notice takes while the page has no card to show.
constexpr int kEmptyNoticeHeight = 120;
}  // namespace

DeviceSettingsPage::DeviceSettingsPage(QWidget *parent)
    : SettingsPage(parent)
{
    registerSettingsMetaTypes();
    m_emptyNotice = new QLabel(SettingsStrings::notDetected(), this);
    m_emptyNotice->setObjectName(QStringLiteral("deviceEmptyNotice"));
    m_emptyNotice->setAlignment(Qt::AlignCenter);
    m_emptyNotice->setFont(SettingsTheme::font(14, false));
    m_emptyNotice->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(SettingsTheme::TextSecondary.name()));
    // No card exists yet, and none_of() is true for an empty list, so the page starts out as
    // empty.
    updateEmptyNotice();
}

QSize DeviceSettingsPage::sizeHint() const
{
    QSize size = SettingsPage::sizeHint();
    // isHidden() is used since isVisible() would also be false while the page itself is not shown.
    // A base height of 40 becomes 120; one of 300 stays.
    if (!m_emptyNotice->isHidden())
        size.setHeight(std::max(size.height(), kEmptyNoticeHeight));
    return size;
}

void DeviceSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_emptyNotice->setText(SettingsStrings::notDetected());
    SettingsPage::changeEvent(event);
}

void DeviceSettingsPage::resizeEvent(QResizeEvent *event)
{
    SettingsPage::resizeEvent(event);
    // No layout places the notice, so it must follow each resize by hand. On a page 80 high it
    // still gets 120.
    m_emptyNotice->setGeometry(0, 0, width(), std::max(height(), kEmptyNoticeHeight));
}

void DeviceSettingsPage::updateEmptyNotice()
{
    const bool empty = std::none_of(m_cards.cbegin(), m_cards.cend(), [](const SettingsCard *card) { return !card->isHidden(); });
    // Both sides say whether the notice should be and is on; when they agree there is nothing to
    // do, and no needless relayout is asked for.
    if (empty == !m_emptyNotice->isHidden())
        return;
    m_emptyNotice->setVisible(empty);
    if (empty)
        m_emptyNotice->setGeometry(0, 0, width(), std::max(height(), kEmptyNoticeHeight));
    // sizeHint() depends on the notice, so the parent layout has to ask for it again.
    updateGeometry();
}

DeviceSettingsPage::~DeviceSettingsPage()
{
    // The refreshers point into the cards; they go before the cards do.
    m_items.clear();
}

// Calls may nest: only the step from 0 to 1 blocks the signals, and inner calls just count.
void DeviceSettingsPage::beginUpdate()
{
    if (m_updateDepth++ == 0)
        blockSignals(true);
}

// An unmatched call is ignored, so the depth cannot go below zero. An inner call, say from 2 to 1,
// leaves the signals blocked.
void DeviceSettingsPage::endUpdate()
{
    if (m_updateDepth <= 0)
        return;
    if (--m_updateDepth == 0) {
        // Signals must be back on before contentChanged() is emitted, or it would be swallowed
        // too. A nested batch thus reports itself once.
        blockSignals(false);
        updateGeometry();
        emit contentChanged();
    }
}

void DeviceSettingsPage::applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params)
{
    beginUpdate();
    applyLayoutAndParams(layout, params);
    refreshCardVisibility();
    endUpdate();
}

// State comes after layout and parameters because a rebuild replaces the rows it has to reach.
void DeviceSettingsPage::applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params,
                                            const DeviceUiState &state)
{
    beginUpdate();
    applyLayoutAndParams(layout, params);
    applyStateToItems(state);
    refreshCardVisibility();
    endUpdate();
}

void DeviceSettingsPage::applyState(const DeviceUiState &state)
{
    beginUpdate();
    applyStateToItems(state);
    refreshCardVisibility();
    endUpdate();
}

// Neither blocks signals nor refreshes card visibility, so a caller from outside must wrap it in
// beginUpdate() and endUpdate() and refresh afterwards. Items without a refresher leave applyState
// empty, and calling an empty std::function would throw.
void DeviceSettingsPage::applyStateToItems(const DeviceUiState &state)
{
    for (const SettingsItemInstance &item : std::as_const(m_items)) {
        if (item.applyState)
            item.applyState(state);
    }
}

void DeviceSettingsPage::refreshCardVisibility()
{
    for (SettingsCard *card : std::as_const(m_cards))
        card->refreshVisibility();
    updateEmptyNotice();
}

void DeviceSettingsPage::applyLayoutAndParams(const DevicePageLayout &layout, const DeviceParams &params)
{
    // Going from "NQ705" to "NQ705-X" keeps the id, so the rows stay and only take the new
    // parameters. Without cards a matching id is not enough, and the page is rebuilt.
    if (layout.id == m_layoutId && !m_cards.isEmpty()) {
        for (const SettingsItemInstance &item : std::as_const(m_items)) {
            if (item.applyParams)
                item.applyParams(params);
        }
        return;
    }
    m_layoutId = layout.id;
    rebuild(layout, params);
}

// Old content goes first, because m_items is then filled again by buildSettingsCard() and must not
// keep refreshers of the former rows.
void DeviceSettingsPage::rebuild(const DevicePageLayout &layout, const DeviceParams &params)
{
    clearContent();
    const ItemSignalSink sink = makeSink();
    for (const CardSpec &spec : layout.cards) {
        SettingsCard *card = buildSettingsCard(spec, params, sink, m_items);
        addCard(card);
        m_cards.append(card);
    }
    refreshCardVisibility();
}

// The refreshers are dropped before the cards whose widgets they point to. m_cards is emptied
// before the notice is updated, so the page counts as empty until new cards arrive.
void DeviceSettingsPage::clearContent()
{
    m_items.clear();
    for (SettingsCard *card : std::as_const(m_cards)) {
        card->hide();
        QObject::disconnect(card, nullptr, this, nullptr);
        removeCard(card);
    }
    m_cards.clear();
    updateEmptyNotice();
}

// The lambdas capture this page, so no copy of the sink may be called after the page is gone.
// Callbacks for the General tab stay unset, and an edit raised during an update emits into blocked
// signals and goes nowhere.
ItemSignalSink DeviceSettingsPage::makeSink()
{
    ItemSignalSink sink;
    sink.deviceNameEdited = [this](const QString &name) { emit deviceNameEdited(name); };
    sink.standbyEdited = [this](int value) { emit standbyEdited(value); };
    sink.autoPowerOffEdited = [this](bool on) { emit autoPowerOffEdited(on); };
    sink.denoiseEdited = [this](bool on) { emit denoiseEdited(on); };
    sink.denoiseLevelEdited = [this](int level) { emit denoiseLevelEdited(level); };
    sink.motorFeedbackEdited = [this](bool on) { emit motorFeedbackEdited(on); };
    sink.lightModeEdited = [this](LightMode mode) { emit lightModeEdited(mode); };
    sink.lightBrightnessEdited = [this](int value) { emit lightBrightnessEdited(value); };
    sink.screenBrightnessEdited = [this](int value) { emit screenBrightnessEdited(value); };
    sink.deckStandbyEdited = [this](int value) { emit deckStandbyEdited(value); };
    sink.visionPopEdited = [this](bool on) { emit visionPopEdited(on); };
    sink.knobPreviewEdited = [this](bool on) { emit knobPreviewEdited(on); };
    sink.screenSaverRequested = [this] { emit screenSaverRequested(); };
    sink.firmwareUpdateRequested = [this](FirmwareTarget target) { emit firmwareUpdateRequested(target); };
    sink.deleteDeviceRequested = [this] { emit deleteDeviceRequested(); };
    return sink;
}
