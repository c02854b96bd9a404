#include "page.h"

#include "font_param.h"
#include "key_button.h"
#include "small_window.h"
#include "status_widget.h"
#include "ui_log.h"

namespace {
// The tiles are child widgets: Qt deletes them with the page, the lists only share them.
template<typename T>
std::shared_ptr<T> childPointer(T *widget)
{
    return std::shared_ptr<T>(widget, [](T *) {});
}

bool isWithoutHost(Protocol::DeviceType type)
{
    return type == Protocol::STANDALONE || type == Protocol::HOST_SHUTDOWN;
}
}

Page::Page(int page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
}

void Page::initialization()
{
    if (!m_keyWidgets.isEmpty())
        return;

    KeyWidgetInfoTable table;
    table.init();
    for (int i = 0; i < table.size() - 1; ++i) {
        auto button = childPointer(new KeyButton(table.at(i), this));
        connect(button.get(), &KeyWidget::sendMessage, this, &Page::slotSendMessage);
        connect(button.get(), &KeyWidget::sendRawData, this, &Page::slotSendRawData);
        m_keyButtons.append(button);
        m_keyWidgets.append(button);
    }

    const detail::info &last = table.last();
    m_smallWindow = childPointer(
        new SmallWindow(QSize(last.width, last.height), Key::Data{last.key, m_page, last.id}, this));
    m_smallWindow->move(last.x, last.y);
    connect(m_smallWindow.get(), &KeyWidget::sendMessage, this, &Page::slotSendMessage);
    connect(m_smallWindow.get(), &KeyWidget::sendRawData, this, &Page::slotSendRawData);
    connect(m_smallWindow.get(), &KeyWidget::sendIDMessage, this, &Page::slotSendIDMessage);
    connect(m_smallWindow.get(), &KeyWidget::longPress, this, &Page::slotLongPress);
    m_keyWidgets.append(m_smallWindow);
}

void Page::keyPress(int key)
{
    for (const auto &tile : qAsConst(m_keyWidgets)) {
        if (tile->key() == key)
            tile->keyPress(key);
    }
}

void Page::keyRelease(int key)
{
    for (const auto &tile : qAsConst(m_keyWidgets)) {
        if (tile->key() == key)
            tile->keyRelease(key);
    }
}

void Page::smallWindowKeyPress(int key)
{
    if (m_smallWindow && m_smallWindow->key() == key)
        m_smallWindow->keyPress(key);
}

void Page::smallWindowKeyRelease(int key)
{
    if (m_smallWindow && m_smallWindow->key() == key)
        m_smallWindow->keyRelease(key);
}

void Page::update(const KeyAction &action)
{
    for (const auto &button : qAsConst(m_keyButtons)) {
        if (button->id() == action.id)
            button->update(action);
    }
    if (m_smallWindow && m_smallWindow->id() == action.id)
        m_smallWindow->update(action);
}

void Page::update(const RunResultMessage &message)
{
    for (const auto &button : qAsConst(m_keyButtons)) {
        if (button->id() == message.id) {
            button->updateExclamationMark(message.state, 100);
            return;
        }
    }
}

void Page::update(const KeyAction::ViewParam::FontInfo &font)
{
    KeyButton::UpdateDefaultFontInfo(font);
    for (const auto &button : qAsConst(m_keyButtons))
        button->updateFont();
}

void Page::update(const SmallWindowMessage &message)
{
    if (m_smallWindow)
        m_smallWindow->update(message);
}

void Page::update(Protocol::DeviceType type)
{
    // The action paths of a host page mean nothing to the computer the deck types into; until the
    // built-in pages arrive, a press must not type them.
    const bool leavingHost = !isWithoutHost(m_deviceType) && isWithoutHost(type);
    m_deviceType = type;
    for (const auto &button : qAsConst(m_keyButtons)) {
        if (leavingHost)
            button->clearActionPath();
        button->setDeviceType(type);
    }
    if (!m_smallWindow)
        return;
    m_smallWindow->deviceType = type;
    m_smallWindow->setDeviceType(type);
    if (type == Protocol::STANDALONE) {
        m_smallWindow->status()->setStatus(2);
        m_smallWindow->stack().setCurrentIndex(SmallWindow::StatusPage);
    } else {
        m_smallWindow->stack().setCurrentIndex(SmallWindow::ClockPage);
    }
    m_smallWindow->stack().setVisible(true);
}

void Page::slotSendMessage(QString message)
{
    emit sendMessage(message);
}

void Page::slotSendIDMessage(int id, QString message)
{
    emit sendIDMessage(id, message);
}

void Page::slotSendRawData(QByteArray data)
{
    emit sendRawData(data);
}

void Page::slotError(QString)
{
}

void Page::slotLongPress(int id)
{
    if (m_smallWindow && id == m_smallWindow->key()) {
        qCDebug(lcDeckUi) << "121212";
        emit smallWindowLongPress();
    }
}
