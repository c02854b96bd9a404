// The wide status key's screen: the status text every deck draws itself, its resend timer, and the
// live figures of the window's status keys and editor.
#include "statusscreen.h"
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <baseeditor.h>
#include <commonutils.h>
#include <deckframecodec.h>
#include <itembeanprofilemanager.h>
#include <radiotype.h>
#include <smallwininfo.h>

#include <QDate>
#include <QLocale>
#include <QTime>

#include <exception>

namespace {

// The interface language's locale; the system's when the language names no real one.
QLocale interfaceLocale(const QString& language)
{
    if (language.isEmpty())
        return QLocale::system();
    const QLocale locale(language);
    // QLocale falls back to the C locale for a name it does not recognise, so this test is how an
    // unusable language name is noticed.
    if (locale.language() == QLocale::C)
        return QLocale::system();
    return locale;
}
} // namespace

StatusScreen::StatusScreen(TaveloDeck *window) : m_window(window) {}

// Joins seven fields by position: page, processor, memory, time, graphics, clock format, date.
// With page 1, loads 12, 40 and 5 and a 24-hour clock the text is "1|12|40|<time>|5|24H|<date>".
// The loads come from the caller, but time and clock format are read from the stored figures.
QString StatusScreen::buildSendDataString(const QString& serial, const QString& cpu, const QString& memory,
                                        const QString& gpu, const QString&, bool) const
{
    const int page = ItemBeanProfileManager::instance()->getSmallWindowPage(serial);
    RadioType dateKind = RADIO_1;  // what a page of no date form shows
    CommonUtils::integerToEnumSafe(page, dateKind);
    const QString date = CommonUtils::formatDateTime(interfaceLocale(m_window->m_language), QDate::currentDate(),
                                                     QTime::currentTime(), dateKind);
    return QStringList{QString::number(page),
                       cpu,
                       memory,
                       m_status.time(),
                       gpu,
                       m_status.is24Hour() ? QStringLiteral("24H") : QStringLiteral("12H"),
                       date}
        .join(QLatin1Char('|'));
}

void StatusScreen::SendSmallWindowDataEx(const QString& serial)
{
    m_window->SendSmallWinInfoToDeck(0, DeckProtocol::StatusScreen,
                           buildSendDataString(serial, m_status.cpu(), m_status.memory(), m_status.gpu()), serial);
}

// The page is looked up again at each send, so a page stored by setSmallWindowPage() shows up in
// the next text without a send of its own.
void StatusScreen::SendSmallWindowData()
{
    m_window->SendSmallWinInfoToDeck(0, DeckProtocol::StatusScreen,
                           buildSendDataString(m_window->currentDeviceSerial(), m_status.cpu(), m_status.memory(), m_status.gpu()),
                           QString());
}

void StatusScreen::handleSendSmallWindowData()
{
    if (!m_window->canProceed())
        return;
    // A std::exception from the send ends here as a warning, so it does not travel up into
    // OnUpdateValue().
    try {
        SendSmallWindowData();
    } catch (const std::exception& e) {
        qCWarning(lcDeviceIo) << "Exception in SendSmallWinInfoToDeck:" << e.what();
    }
}

// Makes the timer once; a repeated call returns before touching anything. The new timer is idle
// until updateStatusSampling() finds a deck open.
void StatusScreen::SendSmallWindow()
{
    if (m_status.hasTimer())
        return;
    m_status.makeTimer(this, [this] {
        // Without the window's sampling the figures are measured for this text alone.
        SmallWinInfo* sampler = SmallWinInfo::instance();
        if (!sampler->isSampling())
            sampler->refresh();
        SendSmallWindowData();
    });
    updateStatusSampling();
}

// The two conditions are independent, and neither is watched: this has to be called again whenever
// one changes. With a deck open and the window hidden, the timer runs while sampling is off, so
// each tick refreshes the figures itself.
void StatusScreen::updateStatusSampling()
{
    m_status.runTimer(m_window->bHasDevice());
    // Qt still counts a minimized window as visible, hence the second test.
    SmallWinInfo::instance()->setSampling(m_window->isVisible() && !m_window->isMinimized());
}

void StatusScreen::setSmallWindowPage(const QString& serial, int page)
{
    ItemBeanProfileManager::instance()->setSmallWindowPage(serial, page);
}

void StatusScreen::OnUpdateValue(QString cpu, QString memory, QString time, QString gpu)
{
    // Stored before anything is sent, because the text is built from the stored figures.
    const bool firstFigures = m_status.update(cpu, memory, time, gpu);
    // toInt() gives 0 for text that is not a number, so such a figure is drawn as 0.
    const int load = cpu.toInt();
    // The status key on the board and its open editor draw the live values.
    const int gpuLoad = gpu.toInt();
    const int memoryLoad = memory.toInt();
    if (DeviceViewBoard *board = m_window->deviceViewPorts().board) {
        for (const QPointer<QObject> &key : m_window->keyButtons()) {
            // The list holds guarded pointers, which turn null when their key is deleted.
            if (key && board->isSmallWindowKey(key))
                board->updateUsage(key, load, gpuLoad, memoryLoad);
        }
    }
    if (BaseEditor *editor = m_window->editors().currentEditor())
        editor->updateUsage(load, gpuLoad, memoryLoad);
    // Sends at once instead of leaving the decks to wait for the next timer tick.
    if (firstFigures) {
        handleSendSmallWindowData();
        qCInfo(lcDeviceIo) << "The small window information is synchronized for the first time";
    }
}

void StatusScreen::SendSmallWindowData_Knob()
{
    if (ItemBeanProfileManager::instance()->getSmallWindowPage(m_window->currentDeviceSerial()) != kKnobSmallWindowPage) {
        SendSmallWindowData();
        return;
    }
    qCDebug(lcDeviceIo) << "用户触发的是旋钮";
    const ItemBeanPage page = ItemBeanProfileManager::instance()->loadCurrentPage(
        m_window->currentDeviceSerial(), m_window->currentDeviceType(),
        m_window->deckReports().solutionCode(m_window->currentDeviceSerial()));
    // Only the page's encoder items go into the package; null entries are skipped, and a page
    // without encoders still submits an empty list.
    QList<QSharedPointer<ItemBeanProfile>> knobs;
    for (const QSharedPointer<ItemBeanProfile>& item : page) {
        if (item && item->m_beanType == QLatin1String("Encoder"))
            knobs << item;
    }
    m_window->submitProfilePackage(m_window->currentDeviceSerial(), knobs, ProfilePackageJobKind::SmallWindowKnob,
                         ProfilePackageRequest::SmallWindowKnobKey, DeckProtocol::KnobStatusScreenPackage);
}

void StatusScreen::OnShowSmallWindows(int)
{
    SendSmallWindowData_Knob();
}
