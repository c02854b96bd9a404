#pragma once

#include "menuitemwidget.h"

#include <QWidgetAction>

// A device-menu entry shown as a MenuItemWidget row; the owner treats its actions as one
// single-choice list.
class CustomWidgetAction : public QWidgetAction
{
    Q_OBJECT
public:
    CustomWidgetAction(const QString &text, const QString &shortcut, const QString &key, QObject *parent);

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setShortcut(const QString &shortcut);
    void setTextEx(const QString &text);
    // A note the row shows beside the name; empty for none.
    void setNote(const QString &note);
    void setConnectionType(ConnectionType type);

    QString text() const { return m_text; }
    QString shortcut() const { return m_shortcut; }
    QString key() const { return m_key; }
    QString note() const { return m_note; }
    ConnectionType connectionType() const { return m_connectionType; }
    MenuItemWidget *rowWidget() const { return m_rowWidget; }

    qint64 sortOrder = 0;

signals:
    void singleSelected();

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private slots:
    void handleItemClicked();

private:
    QString m_text;
    QString m_shortcut;
    QString m_note;
    bool m_checked = false;
    QString m_key;
    MenuItemWidget *m_rowWidget = nullptr;
    ConnectionType m_connectionType = ConnectionNone;
};
