#include "systemdialcomboeditor.h"

#include "dialcomboguidedialog.h"
#include "editorformkit.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "knobactionparam.h"
#include "openaccessibilitywidget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

SystemDialComboEditor::SystemDialComboEditor(QWidget* parent) : BaseEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    QWidget* contents = form.contents;
    QGridLayout* grid = form.grid;
    m_notice = new OpenAccessibilityWidget(contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    grid->addWidget(m_notice, 0, 0, 1, 3);

    auto addRow = [&](int row, const QString& labelName, const char* text, const QString& fieldName,
                      const QString& buttonName) {
        QLabel* label = EditorFormKit::rowLabel(labelName, QCoreApplication::translate("SystemDialComboEditorClass", text),
                                                contents);
        auto* field = new QLineEdit(contents);
        field->setObjectName(fieldName);
        field->setMinimumHeight(32);
        auto* button = new QToolButton(contents);
        button->setObjectName(buttonName);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(button, row, 2);
        m_fields << field;
        m_buttons << button;
        return label;
    };
    m_label = addRow(1, QStringLiteral("label_4"), QT_TRANSLATE_NOOP("SystemDialComboEditorClass", "旋转CW："),
                     QStringLiteral("lineEdit_4"), QStringLiteral("toolButton_3"));

    auto* switchRow = new QWidget(contents);
    auto* switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(switchRow);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* swap = new QPushButton(switchRow);
    swap->setObjectName(QStringLiteral("pushButton_switch"));
    swap->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/switch.svg")));
    swap->setCursor(Qt::PointingHandCursor);
    switchLayout->addWidget(line, 1);
    switchLayout->addWidget(swap);
    grid->addWidget(switchRow, 2, 1);

    addRow(3, QStringLiteral("label_5"), QT_TRANSLATE_NOOP("SystemDialComboEditorClass", "旋转CCW："),
           QStringLiteral("lineEdit_5"), QStringLiteral("toolButton_4"));

    auto* guideRow = new QWidget(contents);
    auto* guideLayout = new QHBoxLayout(guideRow);
    guideLayout->setContentsMargins(0, 0, 0, 0);
    auto* info = new QLabel(guideRow);
    info->setObjectName(QStringLiteral("label"));
    info->setFixedSize(24, 24);
    info->setPixmap(QPixmap(QStringLiteral(":/TaveloDeck/resource/Info.svg")));
    info->setScaledContents(true);
    auto* guide = new QPushButton(QCoreApplication::translate("SystemDialComboEditorClass", "查看引导"), guideRow);
    guide->setObjectName(QStringLiteral("pushButton_guide"));
    guide->setFlat(true);
    guide->setCursor(Qt::PointingHandCursor);
    guideLayout->addWidget(info);
    guideLayout->addWidget(guide);
    guideLayout->addStretch(1);
    grid->addWidget(guideRow, 4, 1);
    EditorFormKit::finishGrid(grid);

    for (int i = 0; i < m_fields.size(); ++i) {
        EditorFormKit::setupHotkeyField(m_fields.at(i), this);
        EditorFormKit::setupRowToolButton(m_buttons.at(i));
        connect(m_buttons.at(i), &QToolButton::clicked, this, [this, i] { openHotkeyDialogForIndex(i); });
        m_buttons.at(i)->hide();
    }
    connect(swap, &QPushButton::clicked, this, &SystemDialComboEditor::onClickedSwitch);
    connect(guide, &QPushButton::clicked, this, &SystemDialComboEditor::onClickedGudie);
}

SystemDialComboEditor::~SystemDialComboEditor() = default;

QString SystemDialComboEditor::gestureKey(int position)
{
    switch (position) {
    case 0: return KnobActionParam2::KNOB_ROTATE_RIGHT;
    case 1: return KnobActionParam2::KNOB_ROTATE_LEFT;
    default: return QString();
    }
}

void SystemDialComboEditor::UpdateInfos()
{
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = gestureKey(i);
        if (param.subActions.contains(key))
            m_fields.at(i)->setText(HotkeySelectorDialog::displayForCanonical(param.subActions.value(key).Hotkey));
    }
}

bool SystemDialComboEditor::eventFilter(QObject* watched, QEvent* event)
{
    const int index = m_fields.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0 && EditorFormKit::isFieldClick(event)) {
        openHotkeyDialogForIndex(index);
        return true;
    }
    return BaseEditor::eventFilter(watched, event);
}

bool SystemDialComboEditor::execHotkeyDialog(const QString& initial, QString* canonical, QString* display)
{
    return EditorFormKit::runHotkeyDialog(initial, this, canonical, display);
}

void SystemDialComboEditor::openHotkeyDialogForIndex(int index)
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

void SystemDialComboEditor::slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey)
{
    QString canonical = hotkey;
    if (canonical.isEmpty() && lineEdit)
        canonical = HotkeySelectorDialog::canonicalForToken(lineEdit->text());
    EditorFormKit::storeKnobGestureHotkey(this, lineEdit, gestureKey(m_fields.indexOf(lineEdit)), canonical);
}

void SystemDialComboEditor::onClickedSwitch()
{
    KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    const QString left = KnobActionParam2::KNOB_ROTATE_LEFT;
    const QString right = KnobActionParam2::KNOB_ROTATE_RIGHT;
    if (!param.subActions.contains(left) || !param.subActions.contains(right)
        || param.subActions.value(left).Hotkey == param.subActions.value(right).Hotkey)
        return;
    std::swap(param.subActions[left].Hotkey, param.subActions[right].Hotkey);
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->updateActionParam(left, param.subActions.value(left).toJson(), true);
        item->updateActionParam(right, param.subActions.value(right).toJson(), true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    UpdateInfos();
}

void SystemDialComboEditor::onClickedGudie()
{
    if (m_guide)
        m_guide->showFirstStep();
    else
        m_guide = new DialComboGuideDialog(this);
    m_guide->adjustSize();
    m_guide->show();
}

int SystemDialComboEditor::AlignTitleWidth(int width)
{
    if (m_label->width() < width) {
        m_label->setMinimumWidth(width);
        m_notice->alignTitleWidth(width);
        return -1;
    }
    m_notice->alignTitleWidth(m_label->width());
    return m_label->width();
}
