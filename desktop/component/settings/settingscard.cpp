/*
 * Stacks settings rows in a vertical layout and paints the rounded background and the separator
 * lines itself. Rows enter through insertRow, which also listens to their contentChanged, so a
 * change in a row makes the card update its size, repaint and tell its own listeners. Separator
 * positions are worked out from the geometry of the visible rows at each paint and are not stored.
 */
#include "settingscard.h"

#include "settingsrow.h"
#include "settingstheme.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

SettingsCard::SettingsCard(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(20, 16, 20, 16);
    m_layout->setSpacing(32);
}

SettingsCard::SettingsCard(std::initializer_list<SettingsRow *> rows, QWidget *parent)
    : SettingsCard(parent)
{
    for (SettingsRow *row : rows)
        addRow(row);
}

void SettingsCard::addRow(SettingsRow *row)
{
    // The box layout takes a negative index as the end.
    insertRow(-1, row);
}

void SettingsCard::insertRow(int index, SettingsRow *row)
{
    if (!row)
        return;
    m_layout->insertWidget(index, row);
    connect(row, &SettingsRow::contentChanged, this, &SettingsCard::onRowContentChanged);
    updateGeometry();
    update();
    emit contentChanged();
}

void SettingsCard::removeRow(SettingsRow *row)
{
    if (!row)
        return;
    // Leaving the layout comes first, so rowCount() and visibleRows() stop seeing the row at once,
    // although deleteLater() destroys it later from the event loop.
    m_layout->removeWidget(row);
    row->deleteLater();
    updateGeometry();
    update();
    emit contentChanged();
}

int SettingsCard::rowCount() const
{
    return m_layout->count();
}

QList<SettingsRow *> SettingsCard::visibleRows() const
{
    QList<SettingsRow *> rows;
    for (int i = 0; i < m_layout->count(); ++i) {
        auto *row = qobject_cast<SettingsRow *>(m_layout->itemAt(i)->widget());
        // isVisibleTo() tells whether the row would show if the card did. With isVisible() a
        // hidden card would find no visible rows, and refreshVisibility() could not bring it back.
        if (row && row->isVisibleTo(this))
            rows.append(row);
    }
    return rows;
}

void SettingsCard::refreshVisibility()
{
    setVisible(!visibleRows().isEmpty());
}

QList<int> SettingsCard::separatorPositions() const
{
    QList<int> positions;
    const QList<SettingsRow *> rows = visibleRows();
    // Each line sits in the middle of the gap: a row with bottom 50 and a next row with top 83
    // give (83 + 50) / 2 = 66.
    for (int i = 1; i < rows.size(); ++i)
        positions.append((rows.at(i)->geometry().top() + rows.at(i - 1)->geometry().bottom()) / 2);
    return positions;
}

void SettingsCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SettingsTheme::CardBg);
    painter.drawRoundedRect(rect(), 4, 4);
    const QList<int> separators = separatorPositions();
    if (separators.isEmpty())
        return;
    // Antialiasing would spread a one-pixel line at a whole coordinate over two pixel rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(SettingsTheme::BorderSubtle, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int y : separators)
        painter.drawLine(20, y, width() - 20, y);
}

bool SettingsCard::event(QEvent *event)
{
    // A new layout can move the rows without resizing the card, and the separators have to follow.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        update();
    return QWidget::event(event);
}

void SettingsCard::onRowContentChanged()
{
    updateGeometry();
    update();
    emit contentChanged();
}
