/*
 * Stacks a caption and a one-pixel line in a row of fixed height, with all styling set once in the
 * constructor.
 */
#include "titleitemwidget.h"

#include <QLabel>
#include <QVBoxLayout>

TitleItemWidget::TitleItemWidget(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_line(new QLabel(this))
{
    setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setAlignment(Qt::AlignLeft);
    // 110 is the 94 px minimum of the labels plus the 8 px margins on both sides.
    setMinimumWidth(110);
    // The height is the sum of its parts: 22 for the caption, 1 for the line and 4 below it.
    // Change one and this must change too.
    setFixedHeight(27);

    m_title->setMinimumWidth(94);
    m_title->setFixedHeight(22);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Qt reads eight-digit colours with alpha first, so A6 is white at about 65% and 19 below
    // about 10%.
    m_title->setStyleSheet(QStringLiteral(
        "QLabel{background: transparent; background-color: transparent;"
        " font-family: Source Han Sans SC; font-size: 12px; font-weight: 400;"
        " color: #A6FFFFFF; line-height: 150%; padding:0px; margin: 0px;}"));

    m_line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_line->setMinimumWidth(94);
    m_line->setFixedHeight(1);
    m_line->setStyleSheet(QStringLiteral(" background: #19FFFFFF; background-color: #19FFFFFF;"));

    layout->addWidget(m_title);
    layout->addWidget(m_line);
    layout->addSpacing(4);

    // The missing semicolon after the radius makes that one declaration invalid; the row keeps
    // square corners and no padding rule applies.
    setStyleSheet(QStringLiteral("TitleItemWidget{background: transparent; background-color: transparent;"
                                 " border-radius: 8px padding: 0px; margin: 0px;}"));
}

QString TitleItemWidget::text() const
{
    // The label holds the only copy of the title.
    return m_title->text();
}
