/*
 * Lays out a text block, a stretch and then the controls, so that controls gather at the right in
 * the order they are added. Text changes and new controls both end in contentChanged, which lets
 * the owner adjust its size.
 */
#include "settingsline.h"

#include "settingstextblock.h"

#include <QHBoxLayout>

SettingsLine::SettingsLine(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_textBlock = new SettingsTextBlock(title, subtitle, this);
    m_layout->addWidget(m_textBlock, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addStretch(1);
    connect(m_textBlock, &SettingsTextBlock::textChanged, this, [this] {
        updateGeometry();
        emit contentChanged();
    });
}

SettingsLine *SettingsLine::addControl(QWidget *control)
{
    m_layout->addWidget(control, 0, Qt::AlignVCenter);
    updateGeometry();
    emit contentChanged();
    return this;
}

// Emits nothing itself; contentChanged follows from the text block's textChanged.
void SettingsLine::setTitle(const QString &title)
{
    m_textBlock->setTitle(title);
}

void SettingsLine::setSubtitle(const QString &subtitle)
{
    m_textBlock->setSubtitle(subtitle);
}
