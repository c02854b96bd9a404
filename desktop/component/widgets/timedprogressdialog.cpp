#include "timedprogressdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

TimedProgressDialog::TimedProgressDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(1280, 768);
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

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(273, 344, 273, 344);
    layout->setSpacing(29);
    layout->addWidget(title);
    auto *row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(m_progressBar);
    row->addWidget(m_percentLabel);
    layout->addLayout(row);

    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TimedProgressDialog::updateProgress);
}

void TimedProgressDialog::start()
{
    m_elapsed.start();
    m_timer.start();
}

void TimedProgressDialog::setRealProgress(int value)
{
    m_realProgress = std::clamp(value, 0, 100);
}

void TimedProgressDialog::updateProgress()
{
    const int byTime = int(std::min<qint64>(m_elapsed.elapsed() / 30, 99));
    const int shown = std::max(byTime, m_realProgress);
    m_progressBar->setValue(shown);
    m_percentLabel->setText(QString::number(shown) + QLatin1Char('%'));
    if (m_realProgress >= 100 && m_elapsed.elapsed() > kMinimumShowMs) {
        m_timer.stop();
        emit migrationFinished();
    }
}
