/*
 * Builds a dialog with one title, bar and percentage, and drives the last two from a repeating
 * timer. start() sets the clock and the timer going, and each tick shows the larger of a
 * time-based value and the progress handed in through setRealProgress. When the work is complete
 * and the minimum time is over, the tick stops the timer and emits migrationFinished. The dialog
 * does not close itself there; that is left to the receiver of the signal.
 */
#include "timedprogressdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <screenfit.h>

#include <algorithm>

TimedProgressDialog::TimedProgressDialog(QWidget *parent)
    : QDialog(parent)
{
    // CustomizeWindowHint drops the default title bar buttons, so the bar shows a title without a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // It covers the window: its whole 1280 x 768 where the screen's free area holds it.
    resize(1280, 768);
    new ScreenFit::MinimumKeeper(this, QSize(1280, 768));
    setStyleSheet(QStringLiteral(" background-color: #313338; "));

    auto *title = new QLabel(tr("正在加载预设文件..."), this);
    QFont font = title->font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(20);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    title->setAlignment(Qt::AlignCenter);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(50);
    m_progressBar->setTextVisible(false);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar { border-radius: 6px; background-color: #45474C; color: white; height: 12px; }"
        "QProgressBar::chunk { background-color: #00FFE6; border-radius: 6px; }"));

    m_percentLabel = new QLabel(QStringLiteral("1%"), this);
    m_percentLabel->setStyleSheet(QStringLiteral("color: #00FFE6; font: bold 20px;"));

    // The title and the bar in a column of at most 734 px, centred whatever the dialog's size.
    auto *column = new QWidget(this);
    column->setMaximumWidth(kColumnWidth);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(29);
    content->addWidget(title);
    auto *row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(m_progressBar);
    row->addWidget(m_percentLabel);
    content->addLayout(row);

    // The column takes the width first; what it leaves goes to the stretches on both sides.
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *centre = new QHBoxLayout();
    centre->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    centre->addWidget(column);
    centre->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    layout->addLayout(centre);
    layout->addStretch(1);

    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TimedProgressDialog::updateProgress);
}

void TimedProgressDialog::start()
{
    // The clock must run before the first tick reads it. The reported progress is not reset here.
    m_elapsed.start();
    m_timer.start();
}

void TimedProgressDialog::setRealProgress(int value)
{
    // The value is only stored; the bar follows at the next tick, up to 50 ms later.
    m_realProgress = std::clamp(value, 0, 100);
}

void TimedProgressDialog::updateProgress()
{
    // At 1500 ms this gives 50, and from 2970 ms on it stays at 99, so 100 can only come from the
    // job itself. With 70 reported at 1500 ms, 70 is shown.
    const int byTime = int(std::min<qint64>(m_elapsed.elapsed() / 30, 99));
    const int shown = std::max(byTime, m_realProgress);
    m_progressBar->setValue(shown);
    m_percentLabel->setText(QString::number(shown) + QLatin1Char('%'));
    // A job done after 200 ms shows 100% until the first tick past 3000 ms. Stopping the timer
    // before the signal keeps it from being emitted again.
    if (m_realProgress >= 100 && m_elapsed.elapsed() > kMinimumShowMs) {
        m_timer.stop();
        emit migrationFinished();
    }
}
