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

SystemDialComboEditor::SystemDialComboEditor(QWidget* parent) : KnobHotkeyFormEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    QWidget* contents = form.contents;
    QGridLayout* grid = form.grid;
    m_notice = new OpenAccessibilityWidget(contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    grid->addWidget(m_notice, 0, 0, 1, 3);

    m_label = addGestureRow(grid, 1, QStringLiteral("label_4"),
                            QCoreApplication::translate("SystemDialComboEditorClass", "旋转CW："),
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

    addGestureRow(grid, 3, QStringLiteral("label_5"), QCoreApplication::translate("SystemDialComboEditorClass", "旋转CCW："),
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

void SystemDialComboEditor::slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey)
{
    QString canonical = hotkey;
    if (canonical.isEmpty() && lineEdit)
        canonical = HotkeySelectorDialog::canonicalForToken(lineEdit->text());
    KnobHotkeyFormEditor::slotsEditingFinished(lineEdit, canonical);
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
    return EditorFormKit::alignLabelWithNotice(m_label, m_notice, width);
}
