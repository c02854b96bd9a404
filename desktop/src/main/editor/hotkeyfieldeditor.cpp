/*
 * Turns registered line edits into click targets for recording hotkeys. A mouse press goes from
 * eventFilter() through the field's index to the subclass's hotkeyFieldClicked(), which can call
 * recordHotkey() to run the dialog and show its result.
 */
#include "hotkeyfieldeditor.h"

#include "editorformkit.h"

#include <QLineEdit>

HotkeyFieldEditor::HotkeyFieldEditor(QWidget* parent) : BaseEditor(parent) {}

HotkeyFieldEditor::~HotkeyFieldEditor() = default;

void HotkeyFieldEditor::addHotkeyField(QLineEdit* field)
{
    EditorFormKit::setupHotkeyField(field, this);
    m_hotkeyFields << field;
}

int HotkeyFieldEditor::hotkeyFieldIndex(const QObject* field) const
{
    for (int i = 0; i < m_hotkeyFields.size(); ++i) {
        if (field && m_hotkeyFields.at(i) == field)
            return i;
    }
    return -1;
}

bool HotkeyFieldEditor::eventFilter(QObject* watched, QEvent* event)
{
    const int index = hotkeyFieldIndex(watched);
    if (index >= 0 && EditorFormKit::isFieldClick(event)) {
        hotkeyFieldClicked(index);
        // Consumes the press, so the line edit does not handle it as well.
        return true;
    }
    return BaseEditor::eventFilter(watched, event);
}

bool HotkeyFieldEditor::recordHotkey(int index, const QString& initial, QString* canonical)
{
    QString display;
    if (!execHotkeyDialog(initial, canonical, &display))
        return false;
    // An index out of range gives null here; the canonical text is still delivered and the result
    // stays true.
    if (QLineEdit* field = hotkeyField(index))
        field->setText(display);
    return true;
}

bool HotkeyFieldEditor::execHotkeyDialog(const QString& initial, QString* canonical, QString* display)
{
    return EditorFormKit::runHotkeyDialog(initial, this, canonical, display);
}
