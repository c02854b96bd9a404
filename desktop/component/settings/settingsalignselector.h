#pragma once

#include <QString>
#include <QWidget>

class QButtonGroup;
class QToolButton;

// Three buttons that choose the vertical position of key titles: bottom, center, top.
class SettingsAlignSelector : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsAlignSelector(QWidget *parent = nullptr);

    // "center" and "top" select those; any other text selects "bottom". Emits nothing.
    void setAlign(const QString &align);
    QString align() const { return m_align; }
    // The buttons in group-id order: bottom, center, top.
    QList<QToolButton *> buttons() const { return m_buttons; }

signals:
    void alignChanged(const QString &align);

private:
    QButtonGroup *m_group = nullptr;
    QList<QToolButton *> m_buttons;
    QString m_align = QStringLiteral("bottom");
};
