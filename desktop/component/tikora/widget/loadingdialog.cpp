#include "loadingdialog.h"

#include "widgetkitlog.h"

#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QVBoxLayout>

LoadingDialog::LoadingDialog(QWidget *parent) : QDialog(parent)
{
    m_label = new QLabel(this);
    m_movie = new QMovie(this);
    m_timer = new QTimer(this);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(120, 120);
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMovie(m_movie);
    layout->addWidget(m_label);

    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LoadingDialog::stop);
}

LoadingDialog::~LoadingDialog()
{
    if (m_movie->state() == QMovie::Running)
        m_movie->stop();
}

bool LoadingDialog::isRunning() const
{
    return m_movie->state() == QMovie::Running;
}

void LoadingDialog::start(int timeoutMs)
{
    if (isRunning())
        return;
    ensureWidgetKitResources();
    m_movie->setFileName(QStringLiteral(":/resource/images/wait.gif"));
    m_movie->start();
    m_timer->start(timeoutMs);
    exec();
}

void LoadingDialog::startNonBlocking(int timeoutMs)
{
    if (isRunning())
        return;
    ensureWidgetKitResources();
    m_movie->setFileName(QStringLiteral(":/resource/images/wait.gif"));
    m_movie->start();
    m_timer->start(timeoutMs);
    QDialog::open();
}

void LoadingDialog::stop()
{
    m_timer->stop();
    if (m_movie->state() == QMovie::Running)
        m_movie->stop();
    accept();
    emit timeout();
}
