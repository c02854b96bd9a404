/*
 * Paints the current colour as a disc inside a white ring and lets a click change it through a
 * colour dialog. Changes go through setColor(), which repaints and emits colorChanged when its
 * caller asks for that, as the dialog path does.
 */
#include "settingscolorswatch.h"

#include <QColorDialog>
#include <QPainter>

SettingsColorSwatch::SettingsColorSwatch(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &SettingsColorSwatch::chooseColor);
}

void SettingsColorSwatch::setColor(const QColor &color, bool emitSignal)
{
    // Invalid colours are dropped, so m_color, white at first, stays valid.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    update();
    if (emitSignal)
        emit colorChanged(m_color);
}

void SettingsColorSwatch::chooseColor()
{
    QColorDialog dialog(m_color, this);
    dialog.setStyleSheet(QStringLiteral("\nQColorDialog { background-color: #282828; color: #E6E6E6; }\n"
                                        "QColorDialog QWidget { background-color: #282828; color: #E6E6E6; }\n"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    setColor(dialog.selectedColor(), true);
}

void SettingsColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel pen inside the widget: at 20 pixels the outline
    // runs from 0.5 to 19.5.
    painter.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(2, 2, width() - 4, height() - 4));
}
