/*
 * Builds a scrolling form of labelled hotkey fields, headed by a notice that appears while
 * accessibility access is not enabled. The constructor creates the grid and the notice, then
 * addHotkeyRow() appends rows and finishForm() closes the grid. Access is checked again on each
 * show, and the contents' width is fitted on show and on resize.
 */
#include "keyhotkeyformeditor.h"

#include "editorformkit.h"
#include "OpenAccessibilityPrefs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The widgets belong to parent through Qt ownership; the returned struct merely points at them, so
// copying it is cheap but it must not be used after parent is gone.
HotkeyAccessibilityNotice HotkeyAccessibilityNotice::build(QWidget* parent, OpenAccessibilityPrefs* prefs)
{
    HotkeyAccessibilityNotice notice;
    notice.widget = new QWidget(parent);
    notice.widget->setObjectName(QStringLiteral("widget"));
    auto* outer = new QVBoxLayout(notice.widget);
    outer->setContentsMargins(0, 0, 0, 0);
    notice.widget2 = new QWidget(notice.widget);
    notice.widget2->setObjectName(QStringLiteral("widget_2"));
    outer->addWidget(notice.widget2);
    auto* inner = new QVBoxLayout(notice.widget2);
    inner->setContentsMargins(0, 0, 0, 0);
    notice.tip = new QLabel(
        QCoreApplication::translate("SystemHotkeyEditorClass", "Tavelo Studio需要访问辅助功能才能正常启用热键功能。"),
        notice.widget2);
    notice.tip->setObjectName(QStringLiteral("labelHotkeyEnableTip"));
    notice.tip->setWordWrap(true);
    inner->addWidget(notice.tip);
    notice.button = new QPushButton(QCoreApplication::translate("SystemHotkeyEditorClass", "打开系统偏好设置"),
                                    notice.widget2);
    notice.button->setObjectName(QStringLiteral("btnOpenSysSetting"));
    inner->addWidget(notice.button, 0, Qt::AlignRight);
    QObject::connect(notice.button, &QPushButton::clicked, prefs, &OpenAccessibilityPrefs::slotOpenAccessibilityPrefs);
    return notice;
}

void HotkeyAccessibilityNotice::setShown(bool shown) const
{
    // Goes from the innermost widget outwards, so when showing, the container appears last with
    // its content ready.
    for (QWidget* w : {static_cast<QWidget*>(tip), static_cast<QWidget*>(button), widget2, widget})
        w->setVisible(shown);
}

KeyHotkeyFormEditor::KeyHotkeyFormEditor(QWidget* parent) : HotkeyFieldEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_area = form.area;
    m_contents = form.contents;
    m_grid = form.grid;
    m_prefs = new OpenAccessibilityPrefs(this);
    m_notice = HotkeyAccessibilityNotice::build(m_contents, m_prefs);
    // Row 0, column 1 puts the notice above the fields, leaving the label column empty beside it.
    m_grid->addWidget(m_notice.widget, 0, 1);
    m_notice.setShown(!m_prefs->checkAccessibilityEnable());
}

KeyHotkeyFormEditor::~KeyHotkeyFormEditor() = default;

QLabel* KeyHotkeyFormEditor::addHotkeyRow(const QString& labelName, const QString& text, const QString& fieldName)
{
    // The notice occupies row 0, so the first hotkey row lands in grid row 1 while its field gets
    // index 0 in the hotkey list.
    const int row = m_grid->rowCount();
    QLabel* label = EditorFormKit::rowLabel(labelName, text, m_contents);
    auto* field = new QLineEdit(m_contents);
    field->setObjectName(fieldName);
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(field, row, 1);
    addHotkeyField(field);
    return label;
}

// Call after the last addHotkeyRow(): a later row would land below the stretching spacer.
void KeyHotkeyFormEditor::finishForm(QLabel* titleAlignLabel)
{
    EditorFormKit::finishGrid(m_grid);
    m_titleAlignLabel = titleAlignLabel;
}

// The user can grant access in the system settings while the program runs, so the state is queried
// afresh rather than remembered.
void KeyHotkeyFormEditor::checkAccessibilityPrivilege()
{
    m_notice.setShown(!m_prefs->checkAccessibilityEnable());
}

int KeyHotkeyFormEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_titleAlignLabel, width);
}

void KeyHotkeyFormEditor::resizeEvent(QResizeEvent* event)
{
    HotkeyFieldEditor::resizeEvent(event);
    EditorFormKit::fitContentsWidth(m_area, m_contents);
}

void KeyHotkeyFormEditor::showEvent(QShowEvent* event)
{
    EditorFormKit::fitContentsWidth(m_area, m_contents);
    checkAccessibilityPrivilege();
    HotkeyFieldEditor::showEvent(event);
}
