#include "key_widget.h"

#include "device_info.h"
#include "ui_log.h"

KeyWidget::KeyWidget(const Key::Data &data, QWidget *parent)
    : QWidget(parent)
    , m_key(data.key)
    , m_page(data.page)
    , m_id(data.id)
{
    m_dimTimer = new QTimer(this);
    m_dimTimer->setSingleShot(true);
    m_dimTimer->setInterval(kDimIntervalMs);
    connect(m_dimTimer, &QTimer::timeout, this, &KeyWidget::timeout);
}

void KeyWidget::keyPress(int key)
{
    pressSlot(key, 1);
}

void KeyWidget::keyRelease(int key)
{
    releaseSlot(key, 1);
}

void KeyWidget::pressSlot(int key, int page)
{
    if (key != m_key || page != m_page || m_pressed)
        return;
    m_pressed = true;
    if (m_deviceType == Protocol::STANDALONE) {
        if (m_dimTimer->isActive())
            m_dimTimer->stop();
        DeviceInfo::setBrightness(kFullBacklight);
        m_dimTimer->start();
    }
    emit click();
}

void KeyWidget::releaseSlot(int key, int page)
{
    if (key == m_key && page == m_page && m_pressed) {
        m_pressed = false;
        emit click();
    }
    reset();
}

void KeyWidget::reset()
{
    m_pressed = false;
}

void KeyWidget::timeout()
{
    if (m_deviceType == Protocol::STANDALONE)
        DeviceInfo::setBrightness(kDimBacklight);
}

void KeyWidget::setDeviceType(Protocol::DeviceType type)
{
    m_deviceType = type;
    qCDebug(lcDeckUi) << "------------------ setDeviceType" << int(type);
    if (type == Protocol::HOST_SHUTDOWN) {
        DeviceInfo::setBrightness(0);
    } else if (type == Protocol::STANDALONE) {
        m_dimTimer->start();
    } else {
        m_dimTimer->stop();
    }
}
