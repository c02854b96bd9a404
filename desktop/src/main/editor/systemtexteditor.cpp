/*
 * Builds a form for the text, the Enter option and the typing mode, loads it from the action
 * parameter, and writes each field back on its own under its own key. The text is written from
 * eventFilter on focus loss, the check box through EnterChecked and the mode through
 * onTypingModeChanged. UpdateInfos blocks the widgets' signals while it fills them, so loading
 * does not write. Each write asks getProfile() again and is skipped when that returns null.
 */
#include "systemtexteditor.h"

#include "editorformkit.h"
#include "instantclicktooltipbutton.h"
#include "itembeanprofile.h"
#include "openaccessibilitywidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyleFactory>

SystemTextEditor::SystemTextEditor(QWidget* parent) : BaseEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_area = form.area;
    QWidget* contents = form.contents;

    m_notice = new OpenAccessibilityWidget(contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    form.grid->addWidget(m_notice, 0, 1);

    m_label = EditorFormKit::rowLabel(QStringLiteral("label"),
                                      QCoreApplication::translate("SystemTextEditorClass", "文本："), contents);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    form.grid->addWidget(m_label, 1, 0);
    m_text = new QPlainTextEdit(contents);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setMaximumHeight(100);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit{border: 1px solid #57575A;}"));
    // The factory returns null for a style it does not have, and otherwise an object the caller
    // owns. setStyle takes no ownership, so parenting the style to the text box is what frees it.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        style->setParent(m_text);
        m_text->setStyle(style);
    }
    form.grid->addWidget(m_text, 1, 1);

    m_enter = new QCheckBox(QCoreApplication::translate("SystemTextEditorClass", "在发出信息后按“回车”键"), contents);
    m_enter->setObjectName(QStringLiteral("append_enter"));
    // This holds only until UpdateInfos runs, which clears the box when the parameter has no
    // "Enter".
    m_enter->setChecked(true);
    form.grid->addWidget(m_enter, 2, 1);

    auto* modeLabel = new QLabel(QCoreApplication::translate("SystemTextEditorClass", "文本模式"), contents);
    modeLabel->setObjectName(QStringLiteral("lbTextMode"));
    form.grid->addWidget(modeLabel, 3, 0);
    auto* modeRow = new QWidget(contents);
    modeRow->setObjectName(QStringLiteral("widget_2"));
    auto* modeLayout = new QHBoxLayout(modeRow);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    modeLayout->setSpacing(12);
    m_mode = new QComboBox(modeRow);
    m_mode->setObjectName(QStringLiteral("comboBox"));
    m_help = new InstantClickToolTipButton(modeRow);
    m_help->setObjectName(QStringLiteral("toolButton"));
    m_help->setText(QStringLiteral("..."));
    m_help->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/help.png")));
    m_help->setIconSize(QSize(24, 24));
    // Matches the data of the first mode added below: that entry becomes current as soon as it is
    // added, before the connection that would set the tooltip exists.
    m_help->setToolTip(QCoreApplication::translate("SystemTextEditorClass", "将文本粘贴到当前应用程序"));
    modeLayout->addWidget(m_mode);
    modeLayout->addWidget(m_help);
    modeLayout->addStretch(1);
    form.grid->addWidget(modeRow, 3, 1);
    EditorFormKit::finishGrid(form.grid);

    // QPlainTextEdit has no signal for finished editing, so its loss of focus is caught here
    // instead.
    m_text->installEventFilter(this);
    // Unlike toggled, clicked is not emitted by setChecked, so what arrives in EnterChecked is the
    // user's own click.
    connect(m_enter, &QCheckBox::clicked, this, &SystemTextEditor::EnterChecked);
    // The second argument is the entry's data, read back later as the tooltip. The entry's
    // position is the number stored as "TypingMode", so reordering the entries would change the
    // meaning of stored actions.
    m_mode->addItem(tr("从剪切板粘贴"), tr("将文本粘贴到当前应用程序"));
    m_mode->addItem(tr("模拟输入"), tr("让文本像手动输入一样出现"));
    // Connected after the entries exist, so building the form writes nothing.
    connect(m_mode, &QComboBox::currentIndexChanged, this, &SystemTextEditor::onTypingModeChanged);
    m_notice->updateUI();
}

SystemTextEditor::~SystemTextEditor() = default;

void SystemTextEditor::UpdateInfos()
{
    const QJsonObject param = GetActionParam();
    {
        const QSignalBlocker blockText(m_text);
        m_text->setPlainText(EditorFormKit::stringParam(param, QStringLiteral("Text")));
        const QSignalBlocker blockEnter(m_enter);
        m_enter->setChecked(param.value(QStringLiteral("Enter")).toBool(false));
    }
    // With no stored mode the box keeps the entry it already shows; a stored value that is not a
    // whole number reads as 0.
    if (param.contains(QStringLiteral("TypingMode"))) {
        const int mode = param.value(QStringLiteral("TypingMode")).toInt(0);
        // A mode the box does not offer is left alone: choosing it would store a mode the engine
        // does not know, and an index out of range would empty the box. Opening writes nothing,
        // not even the mode already stored.
        if (mode >= 0 && mode < m_mode->count()) {
            const QSignalBlocker blockMode(m_mode);
            m_mode->setCurrentIndex(mode);
            // The blocked signal would have set the tooltip through onTypingModeChanged, so it is
            // set here by hand.
            m_help->setToolTip(m_mode->itemData(mode).toString());
        }
    }
}

bool SystemTextEditor::eventFilter(QObject* watched, QEvent* pEvent)
{
    // Each focus loss writes the text, changed or not; until then, typed text exists only in the
    // box.
    if (watched == m_text && pEvent->type() == QEvent::FocusOut) {
        if (QSharedPointer<ItemBeanProfile> item = getProfile())
            item->updateActionParam(QStringLiteral("Text"), m_text->toPlainText(), true);
    }
    // The event is passed on, because returning true would keep the text box from handling its own
    // focus loss.
    return BaseEditor::eventFilter(watched, pEvent);
}

void SystemTextEditor::EnterChecked(bool bForce)
{
    if (QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("Enter"), bForce, true);
}

void SystemTextEditor::onTypingModeChanged(int index)
{
    m_help->setToolTip(m_mode->itemData(index).toString());
    if (QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("TypingMode"), index, true);
}

int SystemTextEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_label, width);
}
