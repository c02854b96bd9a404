#include "knobhotkeyformeditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "knobactionparam.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

KnobHotkeyFormEditor::KnobHotkeyFormEditor(QWidget* parent) : HotkeyFieldEditor(parent) {}

KnobHotkeyFormEditor::~KnobHotkeyFormEditor() = default;

QLabel* KnobHotkeyFormEditor::addGestureRow(QGridLayout* grid, int row, const QString& labelName, const QString& text,
                                            const QString& fieldName, const QString& buttonName)
{
    QWidget* parent = grid->parentWidget();
    QLabel* label = EditorFormKit::rowLabel(labelName, text, parent);
    auto* field = new QLineEdit(parent);
    field->setObjectName(fieldName);
    field->setMinimumHeight(32);
    auto* button = new QToolButton(parent);
    button->setObjectName(buttonName);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(button, row, 2);

    const int index = hotkeyFieldCount();
    addHotkeyField(field);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, index] { openHotkeyDialogForIndex(index); });
    button->hide();  // the fields are the only way in
    return label;
}

void KnobHotkeyFormEditor::UpdateInfos()
{
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    for (int i = 0; i < hotkeyFieldCount(); ++i) {
        const QString key = rowGesture(i);
        if (param.subActions.contains(key))
            hotkeyField(i)->setText(HotkeySelectorDialog::displayForCanonical(param.subActions.value(key).Hotkey));
    }
}

void KnobHotkeyFormEditor::hotkeyFieldClicked(int index)
{
    openHotkeyDialogForIndex(index);
}

void KnobHotkeyFormEditor::openHotkeyDialogForIndex(int index)
{
    const QString key = rowGesture(index);
    if (key.isEmpty())
        return;
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    QString canonical;
    if (!recordHotkey(index, param.subActions.value(key).Hotkey, &canonical))
        return;
    slotsEditingFinished(hotkeyField(index), canonical);
}

void KnobHotkeyFormEditor::slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey)
{
    if (getTitle().isEmpty() && !hotkey.isEmpty())
        setTitle(hotkey);
    qCDebug(lcEditor) << "lineEdit text " << (lineEdit ? lineEdit->text() : QString()) << "title" << getTitle();
    QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    item->setText(0, getTitle(), 0, true);
    // A field of no row stores only the title.
    const QString gesture = rowGesture(hotkeyFieldIndex(lineEdit));
    if (gesture.isEmpty())
        return;
    KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    BaseKnobSubAction& sub = param.subActions[gesture];
    sub.Hotkey = hotkey;
    item->updateActionParam(gesture, sub.toJson(), true);
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}
