#include "systemknobhotkeyeditor.h"

#include "editorformkit.h"
#include "itembeanprofile.h"
#include "knobactionparam.h"
#include "openaccessibilitywidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const char* const kRowLabels[] = {
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "按/轻按："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "旋转CW："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "旋转CCW："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "按压旋转CW："),
    QT_TRANSLATE_NOOP("SystemKnobHotkeyEditorClass", "按压旋转CCW："),
};
}  // namespace

SystemKnobHotkeyEditor::SystemKnobHotkeyEditor(QWidget* parent) : KnobHotkeyFormEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_notice = new OpenAccessibilityWidget(form.contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    form.grid->addWidget(m_notice, 0, 1, 1, 2);
    for (int i = 0; i < 5; ++i) {
        const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i + 1);
        m_labels << addGestureRow(
            form.grid, i + 1, QStringLiteral("label") + suffix,
            QCoreApplication::translate("SystemKnobHotkeyEditorClass", kRowLabels[i]), QStringLiteral("lineEdit") + suffix,
            i == 0 ? QStringLiteral("quick")
                   : (i == 1 ? QStringLiteral("toolButton") : QStringLiteral("toolButton_%1").arg(i)));
    }
    EditorFormKit::finishGrid(form.grid);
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
    KnobHotkeyFormEditor::UpdateInfos();
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        // The knob of the Kevra Key has no press-and-turn gestures.
        const bool holdRows = !item->isKevraKeyType();
        for (int i = 3; i < 5; ++i) {
            m_labels.at(i)->setVisible(holdRows);
            hotkeyField(i)->setVisible(holdRows);
        }
    }
}

int SystemKnobHotkeyEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_labels.at(0), width);
}
