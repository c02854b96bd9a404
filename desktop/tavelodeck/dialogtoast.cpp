/*
 * Shows the progress overlay and runs its two modes. In automatic mode exec() starts a one-second
 * timer, and onTimerout() turns the seconds counted into a percentage, then reports the end and
 * accepts the dialog. In manual mode the timer stands still, setProgress() moves the bar, and the
 * caller has to end the dialog. Both modes write the bar through setBarValue(), so progress()
 * returns what is shown.
 */
#include "dialogtoast.h"

#include "deviceiolog.h"

#include <otaactivitygate.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <progresscompenent.h>
#include <screenfit.h>
#include <QTimer>
#include <QVBoxLayout>

DialogToast::DialogToast(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    // The window itself is transparent, so the corners outside the rounded rectangle of
    // paintEvent() show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    // It covers the window: its whole 1280 x 796 where the screen's free area holds it.
    resize(1280, 796);
    new ScreenFit::MinimumKeeper(this, QSize(1280, 796));
    setStyleSheet(QStringLiteral("background-color: #313338;"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    auto *frame = new QFrame(this);
    frame->setFixedWidth(552);
    frame->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    // Equal stretches on both sides keep the fixed 552 pixel column in the middle at any window
    // width.
    layout->addStretch(1);
    layout->addWidget(frame);
    layout->addStretch(1);

    auto *content = new QVBoxLayout(frame);
    content->setContentsMargins(0, 265, 0, 0);
    content->setSpacing(0);
    const QString text = QStringLiteral("font-weight: 400; font-size: 20px; line-height: 30px; letter-spacing: 0px; "
                                        "color: #FFFFFF; background: transparent; border: none;");
    m_title = new QLabel(frame);
    m_title->setFixedHeight(30);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(text);
    m_progress = new ProgressCompenent(frame);
    m_progress->setProgress(0);
    m_description = new QLabel(frame);
    m_description->setFixedWidth(552);
    m_description->setWordWrap(true);
    m_description->setStyleSheet(text);
    content->addWidget(m_title, 0, Qt::AlignCenter);
    content->addSpacing(26);
    content->addWidget(m_progress);
    content->addSpacing(26);
    content->addWidget(m_description, 0, Qt::AlignLeft);
    content->addStretch(1);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &DialogToast::onTimerout);
}

void DialogToast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(QStringLiteral("#313338")));
    painter.setPen(QPen(QColor(QStringLiteral("#838484")), 0.5));
    // One pixel less in width and height keeps the right and bottom outline inside the widget.
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 10, 10);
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
    // 0 and 3 both give 3, while 4 stays 4. The lower bound also keeps onTimerout() from dividing
    // by zero.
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
        // Going back to automatic counts from zero and starts the timer at once, even before
        // exec(); the bar keeps its old value until the first tick.
        m_count = 0;
        m_timer->start();
    }
}

void DialogToast::setProgress(int percent)
{
    qCDebug(lcDeviceIo) << "Setting progress to:" << percent;
    // In automatic mode the value is dropped, since the next tick would overwrite it.
    if (m_manual)
        setBarValue(percent);
}

int DialogToast::progress() const
{
    return m_value;
}

void DialogToast::setBarValue(int percent)
{
    // Values outside the range are clamped: 120 becomes 100 and -5 becomes 0.
    m_value = qBound(0, percent, 100);
    m_progress->setProgress(m_value);
}

void DialogToast::stopTimer()
{
    m_timer->stop();
}

int DialogToast::exec()
{
    // Each run counts from zero, whatever an earlier run or useManualProgress() left behind.
    m_count = 0;
    if (!m_manual)
        m_timer->start();
    if (QWidget *owner = parentWidget()) {
        show();
        const QRect frame = owner->frameGeometry();
        // The toast is centred on its owner's frame: an owner centred at (960, 540) and a toast of
        // 1280 x 796, whose own centre is (639, 397), give a top left corner of (321, 143).
        move(frame.center() - rect().center());
    }
    return QDialog::exec();
}

void DialogToast::onTimerout()
{
    // The slot is public, so a direct call must not move a bar the caller drives.
    if (m_manual)
        return;
    ++m_count;
    // With a duration of 30 the first tick gives 3, the fifteenth 50 and the thirtieth 100.
    setBarValue(int(m_count * 100.0 / m_duration));
    if (m_count >= m_duration) {
        m_timer->stop();
        emit progressFinished();
        // Listeners of progressFinished run first, and the full bar stays for 250 ms before the
        // dialog closes. The call is dropped if the toast is destroyed in between.
        QTimer::singleShot(250, this, &DialogToast::accept);
    }
}

void DialogToast::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject the dialog on Escape; other keys still reach it.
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
