/*
 * Keeps a menu entry's state in the action and mirrors it into the row widget, if one exists. The
 * setters can therefore be called before the menu has been shown: createWidget() copies the stored
 * values into the new row. A click travels from the row to handleItemClicked() and out as
 * singleSelected().
 */
#include "customwidgetaction.h"

CustomWidgetAction::CustomWidgetAction(const QString &text, const QString &shortcut, const QString &key,
                                       QObject *parent)
    : QWidgetAction(parent)
    , m_text(text)
    , m_shortcut(shortcut)
    , m_key(key)
{
}

QWidget *CustomWidgetAction::createWidget(QWidget *parent)
{
    auto *row = new MenuItemWidget(m_text, m_shortcut, parent);
    row->setChecked(m_checked);
    row->updateConnectionIcon(m_connectionType);
    row->updateNote(m_note);
    connect(row, &MenuItemWidget::clicked, this, &CustomWidgetAction::handleItemClicked);
    m_rowWidget = row;
    return row;
}

void CustomWidgetAction::deleteWidget(QWidget *widget)
{
    // Forgets the row before it is deleted, so later setters do not touch a dead widget. Another
    // row's deletion leaves the pointer alone.
    if (widget == m_rowWidget)
        m_rowWidget = nullptr;
    QWidgetAction::deleteWidget(widget);
}

// Emits nothing, so the owner can uncheck the other entries in answer to singleSelected() without
// setting off further signals.
void CustomWidgetAction::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    if (m_rowWidget)
        m_rowWidget->setChecked(checked);
}

void CustomWidgetAction::setShortcut(const QString &shortcut)
{
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    if (m_rowWidget)
        m_rowWidget->updateShortcut(shortcut);
}

void CustomWidgetAction::setTextEx(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_rowWidget)
        m_rowWidget->updateText(text);
}

void CustomWidgetAction::setNote(const QString &note)
{
    m_note = note;
    if (m_rowWidget)
        m_rowWidget->updateNote(note);
}

void CustomWidgetAction::setConnectionType(ConnectionType type)
{
    m_connectionType = type;
    if (m_rowWidget)
        m_rowWidget->updateConnectionIcon(type);
}

void CustomWidgetAction::handleItemClicked()
{
    // Clicking the checked entry neither unchecks it nor reports it again.
    if (m_checked)
        return;
    m_checked = true;
    if (m_rowWidget)
        m_rowWidget->setChecked(true);
    emit singleSelected();
}
