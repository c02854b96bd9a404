#include "mainwindow.h"

#include "device_info.h"
#include "page.h"
#include "process_file.h"
#include "protocol.h"
#include "screen_off_window.h"
#include "ui_log.h"
#include "ui_resources.h"
#include "update.h"

#include <QKeyEvent>
#include <QPalette>

namespace {
constexpr int kStatusCommand = 3;
constexpr int kBrightnessId = 10;
constexpr int kUpdateId = 12;
// Payload of the update answer when the new program could not be installed; success stays empty.
const QString kUpdateFailed = QStringLiteral("01");
}

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    deckUiInitResources();

    resize(1280, 720);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QColor(QStringLiteral("#000000")));
    setPalette(pal);
    setAutoFillBackground(true);

    m_stack = new QStackedWidget(this);
    m_layout = new QVBoxLayout;
    m_screenOffWindow = new ScreenOffWindow(this);
    m_page = new Page(1, this);
    m_stack->addWidget(m_page);
    m_stack->addWidget(m_screenOffWindow);
    m_layout->addWidget(m_stack);
    setLayout(m_layout);

    m_stack->setCurrentIndex(1);
    m_keyHeld = false;

    m_screenOffWindow->setIconList(ProcessFile::wallpaperUrl());
    m_screenOffWindow->start();
}

void MainWindow::initialization()
{
    m_page->initialization();
    connect(m_page, &Page::sendMessage, this, &MainWindow::slotSendMessage);
    connect(m_page, &Page::sendIDMessage, this, &MainWindow::slotSendIDMessage);
    connect(m_page, &Page::sendRawData, this, &MainWindow::slotSendRawData);
    connect(m_page, &Page::smallWindowLongPress, this, &MainWindow::slotSmallWindowLongPress);
}

bool MainWindow::isEnableKeyEvent() const
{
    return m_stack->currentWidget() == m_page;
}

void MainWindow::slotSendMessage(QString message)
{
    int command = 1;
    int id = 2;
    if (m_deviceType == Protocol::TAVELO_DECK)
        id = 1;
    else if (m_deviceType == Protocol::SECOND_HOST)
        command = 5;
    emit sendCommandMessage(command, id, message);
}

void MainWindow::slotSendIDMessage(int id, QString message)
{
    emit sendCommandMessage(m_deviceType == Protocol::SECOND_HOST ? 5 : 1, id, message);
}

void MainWindow::slotSendRawData(QByteArray data)
{
    emit sendRawData(data);
}

void MainWindow::slotSmallWindowLongPress()
{
    if (m_deviceType == Protocol::STANDALONE)
        return;
    if (m_stack->currentWidget() == m_screenOffWindow)
        emit changeDevice(Protocol::STANDALONE);
}

void MainWindow::slotHostEvent(HostEvent event)
{
    switch (event.type()) {
    case HostEvent::ScreenOff:
        slotWindowChange(1);
        break;
    case HostEvent::ScreenOn:
        slotWindowChange(0);
        break;
    case HostEvent::SmallWindowUpdate:
        if (const auto *message = event.get<SmallWindowMessage>()) {
            if (m_stack->currentWidget() == m_screenOffWindow) {
                qCDebug(lcDeckUi) << "currentWidget is screenOffWindow";
                slotWindowChange(0);
            }
            m_page->update(*message);
        }
        break;
    case HostEvent::KeyUpdate:
        if (const auto *action = event.get<KeyAction>())
            m_page->update(*action);
        break;
    case HostEvent::BrightnessUpdate:
        if (const auto *brightness = event.get<BrightnessMessage>())
            detail::setBrightness(this, brightness->percent);
        break;
    case HostEvent::FontUpdate:
        if (const auto *font = event.get<KeyAction::ViewParam::FontInfo>())
            m_page->update(*font);
        break;
    case HostEvent::SelfUpdate:
        if (const auto *update = event.get<UpdateSelfMessage>()) {
            qCDebug(lcDeckUi) << "has update self event";
            detail::enterUpdate(this, *update);
        }
        break;
    case HostEvent::HostStateChange:
        if (const int *type = event.get<int>()) {
            m_deviceType = *type;
            m_page->update(static_cast<Protocol::DeviceType>(*type));
        }
        break;
    case HostEvent::RunResultUpdate:
        if (const auto *result = event.get<RunResultMessage>())
            m_page->update(*result);
        break;
    default:
        break;
    }
}

void MainWindow::slotWindowChange(int value)
{
    if (value == 0 && m_stack->currentWidget() != m_page) {
        m_stack->setCurrentWidget(m_page);
        m_screenOffWindow->finish();
    } else if (value == 1 && m_stack->currentWidget() != m_screenOffWindow) {
        m_screenOffWindow->setIconList(ProcessFile::wallpaperUrl());
        m_stack->setCurrentWidget(m_screenOffWindow);
        m_screenOffWindow->start();
    }
}

void MainWindow::slotError(QString message)
{
    if (m_deviceType == Protocol::STANDALONE)
        return;
    if (m_stack->currentWidget() == m_page) {
        qCWarning(lcDeckUi) << "have a error:" << message;
        qCDebug(lcDeckUi) << "enter screen off";
        slotWindowChange(1);
    } else {
        qCWarning(lcDeckUi) << "have a error:" << message;
    }
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // A held key repeats; one keystroke is one press and one release.
    if (event->isAutoRepeat())
        return;
    if (isEnableKeyEvent() || m_deviceType == Protocol::STANDALONE) {
        m_page->keyPress(event->key());
        m_keyHeld = true;
    } else {
        // Behind the slideshow only the small window's key acts.
        m_page->smallWindowKeyPress(event->key());
    }
}

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    // A key pressed on the page is released on the page, even if the slideshow came up meanwhile.
    if (isEnableKeyEvent() || m_deviceType == Protocol::STANDALONE || m_keyHeld) {
        m_keyHeld = false;
        m_page->keyRelease(event->key());
    } else {
        m_page->smallWindowKeyRelease(event->key());
    }
}

namespace detail {

void setBrightness(MainWindow *window, int percent)
{
    const int maximum = DeviceInfo::maxBrightness();
    if (maximum < 0) {
        qCWarning(lcDeckUi) << "backlight maximum unreadable, brightness" << percent << "not applied";
        return;
    }
    // A percentage outside 0..100 would ask for a level the panel does not have.
    const int clamped = qBound(0, percent, 100);
    if (DeviceInfo::setBrightness(clamped * maximum / 100))
        emit window->sendCommandMessage(kStatusCommand, kBrightnessId, QString::number(percent));
}

void enterUpdate(MainWindow *window, const UpdateSelfMessage &message)
{
    Update update;
    if (!update.start(message.path)) {
        // The installed program is unchanged or restored: keep running it and tell the host.
        qCDebug(lcDeckUi) << update.message();
        emit window->sendCommandMessage(kStatusCommand, kUpdateId, kUpdateFailed);
        return;
    }
    emit window->sendCommandMessage(kStatusCommand, kUpdateId, QString());
    update.reboot();
}

} // namespace detail
