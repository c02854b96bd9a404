#pragma once

#include <QAbstractButton>
#include <QColor>

// A round colour swatch; a click opens the colour dialog.
class SettingsColorSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SettingsColorSwatch(QWidget *parent = nullptr);

    void setColor(const QColor &color, bool emitSignal);
    QColor color() const { return m_color; }

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void chooseColor();

    QColor m_color = Qt::white;
};
