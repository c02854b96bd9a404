#include "statuscarddialog.h"

#include "qborderwidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcStatusCard, "tavelo.statuscard")

namespace {
constexpr int kInProgressTimeoutMs = 15000;
}

StatusCardDialog::StatusCardDialog(State state, const QString& title, QWidget* parent) : ScrimDialog(parent)
{
    setObjectName(QStringLiteral("statusCardDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* card = new QBorderWidget(this, 12, QColor(QStringLiteral("#65686D")), QColor(QStringLiteral("#313338")), 1);
    card->setFixedWidth(400);
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    m_title = new QLabel(title, card);
    m_title->setObjectName(QStringLiteral("statusCardTitle"));
    m_title->setWordWrap(true);
    m_title->setMinimumHeight(26);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-family: 'Source Han Sans SC'; "
                                          "font-size: 18px; font-weight: bold; }")
                               .arg(QStringLiteral("#FFFFFF")));
    m_detail = new QLabel(card);
    m_detail->setObjectName(QStringLiteral("statusCardDetail"));
    m_detail->setWordWrap(true);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setStyleSheet(QStringLiteral("QLabel { color: #A6A6A6; background: transparent; padding-top: 16px; "
                                           "font-family: 'Source Han Sans SC'; font-size: 18px; }"));
    m_detail->hide();
    m_spinner = new SpinnerWidget(card);
    m_spinner->setObjectName(QStringLiteral("statusCardSpinner"));
    m_confirm = new QPushButton(tr("确认"), card);
    m_confirm->setObjectName(QStringLiteral("statusCardConfirm"));
    m_confirm->setFixedHeight(32);
    m_confirm->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addSpacing(24);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_confirm, 0, Qt::AlignHCenter);

    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(kInProgressTimeoutMs);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_state != InProgress)
            return;
        qCWarning(lcStatusCard) << "[StatusCard] 进行中超时" << kInProgressTimeoutMs << "ms，切失败态";
        setState(Failure);
        emit timedOut();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        emit confirmed();
        accept();
    });
    m_state = state;
    applyState();
    qCDebug(lcStatusCard) << "[StatusCard] 创建 state=" << state << "title=" << title;
}

void StatusCardDialog::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString StatusCardDialog::title() const
{
    return m_title->text();
}

void StatusCardDialog::setDetail(const QString& detail)
{
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
}

void StatusCardDialog::setState(State state)
{
    if (state != m_state)
        qCDebug(lcStatusCard) << "[StatusCard] 状态" << m_state << "->" << state;
    m_state = state;
    applyState();
}

void StatusCardDialog::applyState()
{
    if (m_state == InProgress) {
        m_spinner->show();
        m_spinner->start();
        m_confirm->hide();
        m_timeout->start();
        return;
    }
    m_spinner->hide();
    m_spinner->stop();
    const bool success = m_state == Success;
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; padding: 6px 20px; "
                       "font-family: 'Source Han Sans SC'; font-size: 14px; }")
            .arg(success ? QStringLiteral("#00FFE6") : QStringLiteral("#FA5659"),
                 success ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF"))
            .arg(16));
    m_confirm->show();
    m_timeout->stop();
}

void StatusCardDialog::closeEvent(QCloseEvent* event)
{
    if (m_state == InProgress) {
        qCDebug(lcStatusCard) << "[StatusCard] 进行中，忽略关闭请求";
        event->ignore();
        return;
    }
    ScrimDialog::closeEvent(event);
}

void StatusCardDialog::reject()
{
    if (m_state == InProgress) {
        qCDebug(lcStatusCard) << "[StatusCard] 进行中，忽略 ESC";
        return;
    }
    ScrimDialog::reject();
}
