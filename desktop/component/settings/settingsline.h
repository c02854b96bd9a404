#pragma once

#include <QWidget>

class QHBoxLayout;
class SettingsTextBlock;

// One line of a settings row: title and optional subtitle at the left, controls at the right.
class SettingsLine : public QWidget
{
    Q_OBJECT

public:
    SettingsLine(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    SettingsLine *addControl(QWidget *control);
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    SettingsTextBlock *textBlock() const { return m_textBlock; }

signals:
    void contentChanged();

private:
    QHBoxLayout *m_layout = nullptr;
    SettingsTextBlock *m_textBlock = nullptr;
};
