#pragma once

#include <QHash>
#include <QIcon>
#include <QPushButton>
#include <QSize>
#include <QWidget>

class QLabel;

// One tab of the catalogue's tab bar. It keeps its checked state itself (the button is never
// made checkable), so a click on the chosen tab still reaches the bar.
class PluginListTabButton : public QPushButton
{
    Q_OBJECT

public:
    PluginListTabButton(const QString& text, const QString& type, QWidget* parent = nullptr);

    void setChecked(bool checked);
    bool isTabChecked() const { return m_checked; }
    void setButtonIcon(const QIcon& normal, const QIcon& checked);
    QString type() const { return m_type; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    void updateIcon();
    void updateBackground();
    void updateTextColor();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QIcon m_normalIcon;
    QIcon m_checkedIcon;
    bool m_checked = false;
    QSize m_iconSize{16, 16};
    QString m_type;
};

// The two tabs above the action catalogue: keys ("Keypad") or knobs ("Encoder").
class PluginListTab : public QWidget
{
    Q_OBJECT

public:
    explicit PluginListTab(QWidget* parent = nullptr);

    PluginListTabButton* tab(const QString& type) const { return m_tabs.value(type); }

signals:
    void sigTabType(const QString& type);

public slots:
    void selectType(const QString& type);

private:
    void onTabClicked(PluginListTabButton* clicked);

    QHash<QString, PluginListTabButton*> m_tabs;
};
