#include "small_window.h"

#include "device_info.h"
#include "keyboard.h"
#include "performance_combination.h"
#include "protocol.h"
#include "status_widget.h"
#include "time_widget.h"
#include "ui_log.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

namespace {
QString &webAddressSetting()
{
    static QString address = QStringLiteral(DECKKEY_WEB_ADDRESS);
    return address;
}
}

SmallWindow::SmallWindow(QSize size, const Key::Data &data, QWidget *parent)
    : KeyWidget(data, parent)
    , m_stack(nullptr)
    , m_layout(nullptr)
{
    resize(size);
    setStyleSheet(QStringLiteral("background-color: transparent;"));

    m_iconLabel = new QLabel(this);
    m_iconLabel->resize(width() - 6, height() - 6);
    m_iconLabel->move(3, 3);

    m_performance = new PerformanceCombinationWidget(QStringLiteral("CPU"), QStringLiteral("RAM"),
                                                     QStringLiteral("GPU"), this);
    m_performance->setIconUrl(QStringLiteral("CPU"), QStringLiteral("://resource/icon/CPU-5-1.svg"));
    m_performance->setIconUrl(QStringLiteral("RAM"), QStringLiteral("://resource/icon/memory.svg"));
    m_clock = new TimeWidget(this);
    m_status = new StatusWidget(this);

    m_stack.addWidget(m_performance);
    m_stack.addWidget(m_clock);
    m_stack.addWidget(m_status);

    m_layout.addWidget(&m_stack);
    setLayout(&m_layout);

    m_status->setStatus(3);
    m_status->setStatus(2);
    m_stack.setCurrentIndex(ClockPage);

    connect(this, &KeyWidget::click, this, &SmallWindow::slotClick);
    connect(this, &KeyWidget::longPressBegin, this, &SmallWindow::slotLongPressBegin);
    connect(this, &KeyWidget::longPressEnd, this, &SmallWindow::slotLongPressEnd);
}

SmallWindow::~SmallWindow()
{
    removeMovie();
}

QString SmallWindow::webAddress()
{
    return webAddressSetting();
}

void SmallWindow::setWebAddress(const QString &address)
{
    webAddressSetting() = address;
}

void SmallWindow::update(const SmallWindowMessage &message)
{
    qCDebug(lcDeckUi) << "message.page:" << message.page;
    if (message.page <= 1) {
        m_stack.setCurrentIndex(message.page);
        if (m_stack.isHidden())
            m_stack.show();
    } else if (message.page == 2) {
        m_stack.setCurrentIndex(StatusPage);
        m_stack.hide();
    }
    m_performance->setValue(QStringLiteral("CPU"), message.cpu);
    m_performance->setValue(QStringLiteral("RAM"), message.ram);
    m_performance->setValue(QStringLiteral("GPU"), message.gpu);
    m_clock->setFormate(message.timeFormat);
}

void SmallWindow::update(const KeyAction &action)
{
    if (action.state >= 0 && action.state < action.viewParams.size())
        update(action.viewParams.at(action.state).icon);
    else
        update(QString());
}

void SmallWindow::update(const QString &path)
{
    if (path.isEmpty()) {
        removeMovie();
        m_iconLabel->clear();
        return;
    }
    const QSize target = m_iconLabel->size();
    // An animated picture gives its first frame; the small window plays no animations.
    QImageReader reader(path);
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull()) {
        qCDebug(lcDeckUi) << "SmallWindow pixmap is null icon path:" << path;
        removeMovie();
        m_iconLabel->clear();
        return;
    }
    m_iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_iconLabel->setPixmap(getRoundRectPixmap(picture, target, kCornerRadius));
}

QPixmap SmallWindow::getRoundRectPixmap(QPixmap pixmap, const QSize &size, int radius)
{
    if (pixmap.isNull())
        return pixmap;
    const QPixmap scaled = pixmap.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, size.width(), size.height()), scaled);
    return result;
}

void SmallWindow::removeMovie()
{
    if (QMovie *movie = m_iconLabel ? m_iconLabel->movie() : nullptr) {
        movie->stop();
        movie->deleteLater();
        m_iconLabel->setMovie(nullptr);
    }
}

void SmallWindow::sendReports(const QList<QByteArray> &reports, int pauseAfterMs)
{
    for (const QByteArray &report : reports) {
        emit sendRawData(report);
        QThread::msleep(kReportPauseMs);
    }
    if (pauseAfterMs > 0)
        QThread::msleep(pauseAfterMs);
}

void SmallWindow::slotClick()
{
    if (deviceType == Protocol::STANDALONE) {
        if (!m_pressed)
            return;
        const QString mode = DeviceInfo::getKeyMode();
        m_status->setStatus(2);
        m_stack.setCurrentIndex(StatusPage);
        const QString address = webAddress();
        if (mode == QLatin1String("win")) {
            sendReports(keyboard::getRuntime(), 250);
            sendReports(keyboard::getRawData(address));
            sendReports(keyboard::getEnter());
            sendReports(keyboard::getEnter());
            return;
        }
        sendReports(keyboard::getSpotlight(), 150);
        sendReports(keyboard::getRawData(QStringLiteral("safari")), 500);
        sendReports(keyboard::getEnter(), 50);
        sendReports(keyboard::getEnter(), 350);
        sendReports(keyboard::getNewTab(), 300);
        sendReports(keyboard::getRawData(address), 50);
        sendReports(keyboard::getEnter(), 50);
        sendReports(keyboard::getEnter());
        return;
    }

    if (m_pressed) {
        const int current = m_stack.currentIndex();
        const int next = current == PerformancePage ? StatusPage
                       : current == ClockPage       ? PerformancePage
                                                    : ClockPage;
        m_stack.setCurrentIndex(next);
        m_stack.setVisible(next != StatusPage);
    }
    emit sendMessage(Protocol::package(Protocol::DeckKey{uint8_t(m_stack.currentIndex()), uint8_t(m_id), 1,
                                                         uint8_t(m_pressed ? 1 : 0)}));
}

void SmallWindow::slotLongPressBegin()
{
}

void SmallWindow::slotLongPressEnd()
{
}
