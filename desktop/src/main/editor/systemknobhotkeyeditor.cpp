#include "systemknobhotkeyeditor.h"

#include "editorformkit.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "knobactionparam.h"
#include "openaccessibilitywidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
const char* const kRowLabels[] = {
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "按/轻按："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "旋转CW："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "旋转CCW："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "按压旋转CW："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "按压旋转CCW："),
};
}  // namespace

SystemKnobHotkeyEditor::SystemKnobHotkeyEditor(QWidget* parent) : BaseEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_notice = new OpenAccessibilityWidget(form.contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    form.grid->addWidget(m_notice, 0, 1, 1, 2);
    for (int i = 0; i < 5; ++i) {
        const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i + 1);
        QLabel* label = EditorFormKit::rowLabel(
            QStringLiteral("label") + suffix,
            QCoreApplication::translate("SystemKnobHotkeyEditorClass", kRowLabels[i]), form.contents);
        auto* field = new QLineEdit(form.contents);
        field->setObjectName(QStringLiteral("lineEdit") + suffix);
        field->setMinimumHeight(32);
        auto* button = new QToolButton(form.contents);
        button->setObjectName(i == 0 ? QStringLiteral("quick")
                                     : (i == 1 ? QStringLiteral("toolButton") : QStringLiteral("toolButton_%1").arg(i)));
        form.grid->addWidget(label, i + 1, 0);
        form.grid->addWidget(field, i + 1, 1);
        form.grid->addWidget(button, i + 1, 2);
        m_labels << label;
        m_fields << field;
        m_buttons << button;
    }
    EditorFormKit::finishGrid(form.grid);

    for (int i = 0; i < m_fields.size(); ++i) {
        EditorFormKit::setupHotkeyField(m_fields.at(i), this);
        EditorFormKit::setupRowToolButton(m_buttons.at(i));
        connect(m_buttons.at(i), &QToolButton::clicked, this, [this, i] { openHotkeyDialogForIndex(i); });
        m_buttons.at(i)->hide();  // the fields are the only way in
    }
    m_notice->updateUI();
}

SystemKnobHotkeyEditor::~SystemKnobHotkeyEditor() = default;

QString SystemKnobHotkeyEditor::gestureKey(int position)
{
    switch (position) {
    case 0: return KnobActionParam2::KNOB_PRESS;
    case 1: return KnobActionParam2::KNOB_ROTATE_RIGHT;
    case 2: return KnobActionParam2::KNOB_ROTATE_LEFT;
    case 3: return KnobActionParam2::KNOB_HOLD_RIGHT;
    case 4: return KnobActionParam2::KNOB_HOLD_LEFT;
    default: return QString();
    }
}

void SystemKnobHotkeyEditor::UpdateInfos()
{
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = gestureKey(i);
        if (param.subActions.contains(key))
            m_fields.at(i)->setText(HotkeySelectorDialog::displayForCanonical(param.subActions.value(key).Hotkey));
    }
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        // The knob of the Kevra Key has no press-and-turn gestures.
        const bool holdRows = !item->isKevraKeyType();
        for (int i = 3; i < 5; ++i) {
            m_labels.at(i)->setVisible(holdRows);
            m_fields.at(i)->setVisible(holdRows);
        }
    }
}

bool SystemKnobHotkeyEditor::eventFilter(QObject* watched, QEvent* event)
{
    const int index = m_fields.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0 && EditorFormKit::isFieldClick(event)) {
        openHotkeyDialogForIndex(index);
        return true;
    }
    return BaseEditor::eventFilter(watched, event);
}

bool SystemKnobHotkeyEditor::execHotkeyDialog(const QString& initial, QString* canonical, QString* display)
{
    return EditorFormKit::runHotkeyDialog(initial, this, canonical, display);
}

void SystemKnobHotkeyEditor::openHotkeyDialogForIndex(int index)
{
    const QString key = gestureKey(index);
    if (key.isEmpty())
        return;
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    QString canonical;
    QString display;
    if (!execHotkeyDialog(param.subActions.value(key).Hotkey, &canonical, &display))
        return;
    m_fields.at(index)->setText(display);
    slotsEditingFinished(m_fields.at(index), canonical);
}

void SystemKnobHotkeyEditor::slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey)
{
    EditorFormKit::storeKnobGestureHotkey(this, lineEdit, gestureKey(m_fields.indexOf(lineEdit)), hotkey);
}

int SystemKnobHotkeyEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_labels.at(0), width);
}
