/*
 * Stacks lines vertically and passes their contentChanged on as the row's own, signal to signal.
 * Adding or removing a line also refreshes the size hint first, so a listener that measures the
 * row sees the new size.
 */
#include "settingsrow.h"

#include "settingsline.h"

#include <QVBoxLayout>

SettingsRow::SettingsRow(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
}

SettingsRow::SettingsRow(SettingsLine *line, QWidget *parent)
    : SettingsRow(parent)
{
    addLine(line);
}

SettingsRow::SettingsRow(std::initializer_list<SettingsLine *> lines, QWidget *parent)
    : SettingsRow(parent)
{
    for (SettingsLine *line : lines)
        addLine(line);
}

SettingsRow *SettingsRow::addLine(SettingsLine *line)
{
    return insertLine(-1, line);
}

SettingsRow *SettingsRow::insertLine(int index, SettingsLine *line)
{
    if (!line)
        return this;
    // Index -1 appends; the layout makes the row the line's parent.
    m_layout->insertWidget(index, line, 0);
    connect(line, &SettingsLine::contentChanged, this, &SettingsRow::contentChanged);
    updateGeometry();
    emit contentChanged();
    return this;
}

void SettingsRow::removeLine(SettingsLine *line)
{
    if (!line)
        return;
    m_layout->removeWidget(line);
    // Deferred deletion lets a line be removed from within its own signal handler.
    line->deleteLater();
    updateGeometry();
    emit contentChanged();
}

int SettingsRow::lineCount() const
{
    return m_layout->count();
}
