/*
 * Declares a row widget that becomes the parent of the lines put into it and announces their
 * changes through one signal.
 */
#pragma once

#include <QWidget>

#include <initializer_list>

class QVBoxLayout;
class SettingsLine;

// One row of a settings card: a vertical stack of lines.
class SettingsRow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsRow(QWidget *parent = nullptr);
    explicit SettingsRow(SettingsLine *line, QWidget *parent = nullptr);
    SettingsRow(std::initializer_list<SettingsLine *> lines, QWidget *parent = nullptr);

    // Returns the row itself for chaining; a null line is ignored.
    SettingsRow *addLine(SettingsLine *line);
    SettingsRow *insertLine(int index, SettingsLine *line);
    void removeLine(SettingsLine *line);
    int lineCount() const;

signals:
    void contentChanged();

private:
    QVBoxLayout *m_layout = nullptr;
};
