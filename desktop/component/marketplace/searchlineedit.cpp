#include "searchlineedit.h"

#include <profileuilog.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

SearchLineEdit::SearchLineEdit(QWidget* parent) : QWidget(parent)
{
    ensureProfileUiResources();
    setAttribute(Qt::WA_StyleSheet);
    setObjectName(QStringLiteral("SLineEdit"));
    setStyleSheet(QStringLiteral(
        "QWidget#SLineEdit{background: #1E1F22; background-color: #1E1F22;}"
        "QWidget{background: #1E1F22; background-color: #1E1F22;}"
        "SearchLineEdit#SLineEdit > QWidget{background: #1E1F22; background-color: #1E1F22;}"
        "SearchLineEdit#SLineEdit{border-radius: 8px; border: 1px solid #393A3C; background: #1E1F22;"
        " background-color: #1E1F22;}"));

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(6);

    innerEdit = new QLineEdit(this);
    innerEdit->setPlaceholderText(tr("搜索插件、预设文件、图标等"));
    innerEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    innerEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{font-family: Source Han Sans SC; font-size: 14px; font-weight: normal; line-height: 140%;"
        " letter-spacing: 0em; color: white; border-radius: 0px; opacity: 1; padding: 0px 0px 0px 0px;"
        " margin: 0px; background: transparent; background-color: transparent;}"));

    // Decoration only: presses go through it to the field behind.
    m_searchButton = new QToolButton(this);
    m_searchButton->setIcon(QIcon(QStringLiteral(":/profileui/images/search.svg")));
    m_searchButton->setIconSize(QSize(24, 24));
    // Its icon and nothing round it: the field's row is no higher than the icon.
    m_searchButton->setFixedSize(24, 24);
    m_searchButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_searchButton->setStyleSheet(QStringLiteral("border: 0px;background: transparent; padding: 0px; margin: 0px;"));

    m_layout->addWidget(m_searchButton, 0);
    m_layout->addWidget(innerEdit, 1);
}

void SearchLineEdit::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(m_borderWidth, m_borderWidth, width() - 2 * m_borderWidth, height() - 2 * m_borderWidth);
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.setBrush(m_backgroundColor);
    painter.drawRoundedRect(area, m_radius, m_radius, Qt::AbsoluteSize);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.end();
    QWidget::paintEvent(event);
}
