#include "titleitemwidget.h"

#include <QLabel>
#include <QVBoxLayout>

TitleItemWidget::TitleItemWidget(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_line(new QLabel(this))
{
    setMinimumWidth(110);
    setFixedHeight(27);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    m_title->setFixedHeight(26);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral(
        "QLabel{font-family: Source Han Sans SC; font-size: 12px; color: #999999; background: transparent;"
        " border: none; padding: 0px; margin: 0px;}"));
    m_line->setFixedHeight(1);
    m_line->setStyleSheet(QStringLiteral("QLabel{background-color: #404249; border: none;}"));
    layout->addWidget(m_title);
    layout->addWidget(m_line);
}

QString TitleItemWidget::text() const
{
    return m_title->text();
}
