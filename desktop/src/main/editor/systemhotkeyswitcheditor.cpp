#include "systemhotkeyswitcheditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

SystemHotkeySwitchEditor::SystemHotkeySwitchEditor(QWidget* parent) : KeyHotkeyFormEditor(parent)
{
    addHotkeyRow(QStringLiteral("label_2"), QCoreApplication::translate("SystemHotkeySwitchEditorClass", "热键1："),
                 QStringLiteral("lineEdit"));
    QLabel* label2 = addHotkeyRow(QStringLiteral("label"),
                                  QCoreApplication::translate("SystemHotkeySwitchEditorClass", "热键2："),
                                  QStringLiteral("lineEdit_2"));
    finishForm(label2);
}

SystemHotkeySwitchEditor::~SystemHotkeySwitchEditor() = default;

QJsonArray SystemHotkeySwitchEditor::storedHotkeys() const
{
    const QJsonValue value = GetActionParam().value(QStringLiteral("Hotkey"));
    return value.isArray() ? value.toArray() : QJsonArray();
}

void SystemHotkeySwitchEditor::UpdateInfos()
{
    const QJsonArray hotkeys = storedHotkeys();
    if (hotkeys.isEmpty())
        return;
    for (int i = 0; i < 2; ++i)
        hotkeyField(i)->setText(HotkeySelectorDialog::displayForCanonical(hotkeys.at(i).toString()));
}

void SystemHotkeySwitchEditor::hotkeyFieldClicked(int index)
{
    if (index == 0)
        openHotkeyDialog1();
    else
        openHotkeyDialog2();
}

void SystemHotkeySwitchEditor::openHotkeyDialog1()
{
    openHotkeyDialog(0);
}

void SystemHotkeySwitchEditor::openHotkeyDialog2()
{
    openHotkeyDialog(1);
}

void SystemHotkeySwitchEditor::openHotkeyDialog(int index)
{
    const QJsonArray hotkeys = storedHotkeys();
    const QString initial = index < hotkeys.size() ? hotkeys.at(index).toString() : QString();
    QString canonical;
    if (!recordHotkey(index, initial, &canonical))
        return;
    if (index == 0)
        slotsEditingFinished(canonical);
    else
        slotsEditingFinished_down(canonical);
}

void SystemHotkeySwitchEditor::slotsEditingFinished(const QString& canonical)
{
    writeHotkey(0, canonical);
}

void SystemHotkeySwitchEditor::slotsEditingFinished_down(const QString& canonical)
{
    writeHotkey(1, canonical);
}

void SystemHotkeySwitchEditor::writeHotkey(int index, const QString& canonical)
{
    QJsonArray hotkeys = storedHotkeys();
    while (hotkeys.size() < index + 1)
        hotkeys.append(QString());
    hotkeys[index] = canonical;
    if (getTitle().isEmpty() && !hotkeyField(index)->text().isEmpty())
        setTitle(hotkeyField(index)->text());
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->updateActionParam(QStringLiteral("Hotkey"), hotkeys, true);
        item->setText(0, getTitle(), 0, true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    qCDebug(lcEditor) << "hotkey" << index << "lineEdit text " << hotkeyField(index)->text() << "title"
                             << getTitle();
}
