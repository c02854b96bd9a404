#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class BaseEditor;
class OpenAccessibilityWidget;
class QEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QScrollArea;
class QWidget;

// Helpers shared by the forms of the hotkey, text and media editors.
namespace EditorFormKit {

// Registers the pictures of these editors and of the combo guide (a static library's resources
// are not registered by themselves).
void ensureResources();

// A vertical-only scroll area, aligned top left, holding a grid (horizontal spacing 6, vertical
// 10), put into the editor's content area. The caller adds rows and then calls finishGrid().
struct ScrollForm
{
    QWidget* panel = nullptr;
    QScrollArea* area = nullptr;
    QWidget* contents = nullptr;
    QGridLayout* grid = nullptr;
};
ScrollForm buildScrollForm(BaseEditor* editor);
// Adds the spacer row under the last one.
void finishGrid(QGridLayout* grid);
// A right-aligned row label.
QLabel* rowLabel(const QString& objectName, const QString& text, QWidget* parent);

// Fixes the contents' width to the area's width, less a vertical scroll bar that can scroll,
// so the contents never scroll sideways.
void fitContentsWidth(QScrollArea* area, QWidget* contents);

// The answer to the frame's title-column alignment for the label's column: a column at least
// `width` wide returns its width; a narrower one takes `width` as minimum and the answer is -1.
int alignLabel(QLabel* label, int width);
// The same for a form whose accessibility notice lines its text up with the label column: the
// notice takes the column's width, `width` or the label's own when wider.
int alignLabelWithNotice(QLabel* label, OpenAccessibilityWidget* notice, int width);

// A field the user records a hotkey into through the hotkey dialog: read-only, without
// keyboard focus, a pointing-hand cursor, cleared with the shared placeholder, and `filter`
// watching its events.
void setupHotkeyField(QLineEdit* field, QObject* filter);
QString hotkeyPlaceholder();
// Whether the event opens the hotkey dialog of a field: a press of any mouse button.
bool isFieldClick(const QEvent* event);

// Runs the modal hotkey dialog on `initial`; true when the user confirmed, with the canonical
// text and the display text of the choice.
bool runHotkeyDialog(const QString& initial, QWidget* parent, QString* canonical, QString* display);

// The seven media keys in the order of the selection boxes: the names the action engine
// presses, the images of the key, and the entry texts. The texts are marked and asked under one
// context, whichever editor lists them: the media editor's and the knob media editor's.
QStringList mediaKeyNames();
QStringList mediaKeyImages();
QStringList mediaKeyTexts();

// `ActionParam` member `key` as a string; "" when missing or not a string.
QString stringParam(const QJsonObject& param, const QString& key);

}  // namespace EditorFormKit
