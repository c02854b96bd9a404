#include "statuscarddialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kInProgressTimeoutMs = 15000;
}

StatusCardDialog::StatusCardDialog(State state, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("statusCardDialog"));
    setStyleSheet(QStringLiteral("QDialog{background-color: rgb(40, 40, 40);} QLabel{color: #E6E6E6;}"));
    auto* layout = new QVBoxLayout(this);
    m_spinner = new QLabel(QStringLiteral("…"), this);
    m_spinner->setObjectName(QStringLiteral("statusCardSpinner"));
    m_spinner->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("statusCardTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("statusCardDetail"));
    m_detail->setWordWrap(true);
    m_detail->hide();
    m_confirm = new QPushButton(tr("确认"), this);
    m_confirm->setObjectName(QStringLiteral("statusCardConfirm"));
    layout->addWidget(m_spinner);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addWidget(m_confirm);

    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(kInProgressTimeoutMs);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_state != InProgress)
            return;
        setState(Failure);
        emit timedOut();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        emit confirmed();
        done(QDialog::Accepted);
    });
    setState(state);
}

void StatusCardDialog::setTitle(const QString& title) { m_title->setText(title); }
QString StatusCardDialog::title() const { return m_title->text(); }

void StatusCardDialog::setDetail(const QString& detail)
{
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
}

void StatusCardDialog::setState(State state)
{
    m_state = state;
    m_spinner->setVisible(state == InProgress);
    m_confirm->setVisible(state != InProgress);
    const char* colour = state == Success ? "#00FFE6" : "#FA5659";
    m_confirm->setStyleSheet(QStringLiteral("QPushButton{color: #1E1E1E; background-color: %1;}").arg(QLatin1String(colour)));
    if (state == InProgress)
        m_timeout->start();
    else
        m_timeout->stop();
}

void StatusCardDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_state == InProgress && event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StatusCardDialog::closeEvent(QCloseEvent* event)
{
    if (m_state == InProgress) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void StatusCardDialog::reject()
{
    if (m_state == InProgress)
        return;
    QDialog::reject();
}
