#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The base of native parameter panels: one dark style sheet, and the panel's title-column
// widgets in the dynamic property "WIDGET_LIST", by which the action editor lines the panel's
// titles up with its own.
class PluginWidgetQss : public QWidget
{
    Q_OBJECT
public:
    explicit PluginWidgetQss(QWidget* parent = nullptr);
    ~PluginWidgetQss() override;

    // Replaces this widget's style sheet with the shared one.
    void setCustomQss();
    // "WIDGET_LIST" becomes a list of just this widget.
    void setWidgetList(QWidget* widget);
    virtual int titleWidth() const;

    static QString customQss();
    static QList<QWidget*> widgetList(const QWidget* widget);
    static void setWidgetList(QWidget* owner, const QList<QWidget*>& widgets);
};

// The panel a companion-application plug-in hands to the editor: the real parameter panel while
// the companion is connected, else a one-line hint asking the user to start the companion. The
// object name ("ParamWidget" / "TipWidget") and "WIDGET_LIST" switch together, the list first,
// so the editor re-aligns the row that is visible.
class PluginWidgetTip : public QWidget
{
    Q_OBJECT
public:
    explicit PluginWidgetTip(const QString& name, QWidget* parent = nullptr);
    ~PluginWidgetTip() override;

    // Call once, right after construction; a null panel is ignored.
    void addParameterWidget(QWidget* panel);

    QWidget* parameterWidget() const { return m_panel; }
    QWidget* hintArea() const { return m_hintArea.get(); }
    QLabel* hintLabel() const { return m_textLabel.get(); }
    QLabel* leadingLabel() const { return m_leadingLabel.get(); }

public slots:
    void onConnectedState(bool connected);
    void onDisconnected();
    void onConnected();

private:
    // Declared in this order and deleted in reverse before QWidget deletes the rest.
    std::unique_ptr<QVBoxLayout> m_mainLayout;
    std::unique_ptr<QWidget> m_hintArea;
    std::unique_ptr<QHBoxLayout> m_hintLayout;
    std::unique_ptr<QPushButton> m_iconButton;
    std::unique_ptr<QLabel> m_textLabel;
    std::unique_ptr<QLabel> m_leadingLabel;
    QWidget* m_panel = nullptr;
    QString m_name;
};

Q_DECLARE_METATYPE(QList<QWidget*>)
