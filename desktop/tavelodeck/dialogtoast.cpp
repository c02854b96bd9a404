#include "dialogtoast.h"

#include "deviceiolog.h"

#include <otaactivitygate.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

DialogToast::DialogToast(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color: #313338;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 20px;"));
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 20px;"));
    layout->addWidget(m_title);
    layout->addSpacing(26);
    layout->addWidget(m_progress);
    layout->addSpacing(26);
    layout->addWidget(m_description);
    layout->addStretch(1);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &DialogToast::onTimerout);
}

void DialogToast::setTitle(const QString &title)
{
    m_title->setText(title);
}

void DialogToast::setDes(const QString &description)
{
    m_description->setText(description);
}

QString DialogToast::title() const
{
    return m_title->text();
}

QString DialogToast::description() const
{
    return m_description->text();
}

void DialogToast::setDuration(int seconds)
{
    m_duration = seconds < 4 ? 3 : seconds;
}

void DialogToast::setClosable(bool closable)
{
    m_closable = closable;
    if (!closable)
        OtaActivityGate::instance()->acquire(this);
}

void DialogToast::useManualProgress(bool on)
{
    m_manual = on;
    if (on) {
        m_timer->stop();
    } else {
        m_count = 0;
        m_timer->start();
    }
}

void DialogToast::setProgress(int percent)
{
    qCDebug(lcDeviceIo) << "Setting progress to:" << percent;
    if (m_manual)
        m_progress->setValue(qBound(0, percent, 100));
}

int DialogToast::progress() const
{
    return m_progress->value();
}

void DialogToast::stopTimer()
{
    m_timer->stop();
}

int DialogToast::exec()
{
    m_count = 0;
    if (!m_manual)
        m_timer->start();
    if (QWidget *owner = parentWidget()) {
        show();
        const QRect frame = owner->frameGeometry();
        move(frame.center() - rect().center());
    }
    return QDialog::exec();
}

void DialogToast::onTimerout()
{
    if (m_manual)
        return;
    ++m_count;
    m_progress->setValue(int(m_count * 100.0 / m_duration));
    if (m_count >= m_duration) {
        m_timer->stop();
        emit progressFinished();
        QTimer::singleShot(250, this, &DialogToast::accept);
    }
}

void DialogToast::keyPressEvent(QKeyEvent *event)
{
    if (!m_closable && event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogToast::closeEvent(QCloseEvent *event)
{
    if (!m_closable) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
