#include "systemhotkeyeditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QCoreApplication>
#include <QLineEdit>

SystemHotkeyEditor::SystemHotkeyEditor(QWidget* parent) : KeyHotkeyFormEditor(parent)
{
    QLabel* label = addHotkeyRow(QStringLiteral("label"),
                                 QCoreApplication::translate("SystemHotkeyEditorClass", "热键："),
                                 QStringLiteral("lineEdit"));
    m_field = hotkeyField(0);
    finishForm(label);
}

SystemHotkeyEditor::~SystemHotkeyEditor() = default;

void SystemHotkeyEditor::UpdateInfos()
{
    m_hotkey = EditorFormKit::stringParam(GetActionParam(), QStringLiteral("Hotkey"));
    m_field->setText(HotkeySelectorDialog::displayForCanonical(m_hotkey));
}

void SystemHotkeyEditor::hotkeyFieldClicked(int)
{
    openHotkeyDialog();
}

void SystemHotkeyEditor::openHotkeyDialog()
{
    QString canonical;
    if (!recordHotkey(0, m_hotkey, &canonical))
        return;
    m_hotkey = canonical;
    slotsEditingFinished();
}

void SystemHotkeyEditor::slotsEditingFinished()
{
    if (getTitle().isEmpty() && !m_field->text().isEmpty())
        setTitle(m_field->text());
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->setText(0, getTitle(), 0, true);
        item->updateActionParam(QStringLiteral("Hotkey"), m_hotkey, true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    qCDebug(lcEditor) << "lineEdit text " << m_field->text() << "title" << getTitle();
}
