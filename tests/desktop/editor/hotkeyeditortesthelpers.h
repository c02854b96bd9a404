#pragma once

#include "baseeditor.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>

// An action on a control of a device the page store does not know: saving it writes nothing,
// and every request to send it to the device shows as one sigProfileContentChanged.
inline QSharedPointer<ItemBeanProfile> makeAction(const QString& action, int control,
                                                  const QJsonObject& param = QJsonObject(),
                                                  const QJsonArray& viewParam = QJsonArray{QJsonObject()})
{
    auto item = QSharedPointer<ItemBeanProfile>::create();
    item->m_actionUuid = action;
    item->m_actionId = QStringLiteral("action-1");
    item->m_control = static_cast<DeckControl>(control);
    item->m_actionParam = param;
    item->m_viewParam = viewParam;
    item->m_deviceSn = QStringLiteral("editor-sn");
    item->m_profile = QStringLiteral("Default");
    item->m_pageUuid = QStringLiteral("page-1");
    item->m_column = 0;
    item->m_row = 0;
    return item;
}

inline QSignalSpy* deckRequestSpy(QObject* parent)
{
    auto* spy = new QSignalSpy(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigProfileContentChanged);
    spy->setParent(parent);
    return spy;
}

// An editor whose hotkey dialog answers from a script instead of waiting for a user.
template <class Editor>
class ScriptedHotkeyEditor : public Editor
{
public:
    using Editor::Editor;

    bool accept = true;
    QString canonical;
    QString display;
    QStringList initials;  // the initial hotkey of each dialog opened

protected:
    bool execHotkeyDialog(const QString& initial, QString* canonicalOut, QString* displayOut) override
    {
        initials << initial;
        if (!accept)
            return false;
        *canonicalOut = canonical;
        *displayOut = display;
        return true;
    }
};

// A control of the editor's own form by its object name. The frame has widgets of the same names
// ("label", "widget", ...), so the search stays inside the content area.
template <class T = QWidget>
T* formChild(const BaseEditor* editor, const QString& name)
{
    QWidget* form = editor->childWidget();
    return form ? form->findChild<T*>(name) : nullptr;
}
