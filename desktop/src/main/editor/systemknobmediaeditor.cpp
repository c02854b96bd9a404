/*
 * Fills two combo boxes from the knob's stored parameter and writes the user's choice back to the
 * profile item. UpdateInfos loads the boxes with their signals blocked, so a refresh does not
 * reach OnMediaChanged; a choice made in a box does, through the two lambdas connected in the
 * constructor. Rows and stored names are joined by position alone: row i of the press box stands
 * for m_names[i], row i of the rotation box for m_pairs[i]. The visible texts are not stored.
 */
#include "systemknobmediaeditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "itembeanprofile.h"
#include "knobactionparam.h"
#include "openaccessibilitywidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

// The pair strings are both compared with stored hotkeys and written as such, so their spelling
// must stay exactly as it is. The order of the pairs must follow the two addItem calls on
// m_rotation.
SystemKnobMediaEditor::SystemKnobMediaEditor(QWidget* parent)
    : BaseEditor(parent),
      m_names(EditorFormKit::mediaKeyNames()),
      m_pairs({{QStringLiteral("Prev_Track"), QStringLiteral("Next_Track")},
               {QStringLiteral("Volumn_Down"), QStringLiteral("Volumn_Up")}})
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_notice = new OpenAccessibilityWidget(form.contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    form.grid->addWidget(m_notice, 0, 1);

    m_label = EditorFormKit::rowLabel(QStringLiteral("label"),
                                      QCoreApplication::translate("SystemKnobMediaEditorClass", "按/轻按："),
                                      form.contents);
    form.grid->addWidget(m_label, 1, 0);
    m_press = new QComboBox(form.contents);
    m_press->setObjectName(QStringLiteral("media"));
    m_press->setFixedHeight(32);
    m_press->addItems(EditorFormKit::mediaKeyTexts());
    m_press->setCurrentIndex(1);
    form.grid->addWidget(m_press, 1, 1);

    form.grid->addWidget(EditorFormKit::rowLabel(QStringLiteral("label_2"),
                                                 QCoreApplication::translate("SystemKnobMediaEditorClass", "旋转："),
                                                 form.contents),
                         2, 0);
    m_rotation = new QComboBox(form.contents);
    m_rotation->setObjectName(QStringLiteral("comboBox"));
    m_rotation->setFixedHeight(32);
    m_rotation->addItem(QCoreApplication::translate("SystemKnobMediaEditorClass", "上一曲/下一曲"));
    m_rotation->addItem(QCoreApplication::translate("SystemKnobMediaEditorClass", "音量-/音量+"));
    m_rotation->setCurrentIndex(0);
    form.grid->addWidget(m_rotation, 2, 1);
    EditorFormKit::finishGrid(form.grid);

    // Connected last: filling the boxes and setting their first index also change the current
    // index, and each such change would otherwise be written to the profile.
    connect(m_press, &QComboBox::currentIndexChanged, this, [this](int index) { OnMediaChanged(0, index); });
    connect(m_rotation, &QComboBox::currentIndexChanged, this, [this](int index) { OnMediaChanged(1, index); });
    m_notice->updateUI();
}

SystemKnobMediaEditor::~SystemKnobMediaEditor() = default;

void SystemKnobMediaEditor::UpdateInfos()
{
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    const QString press = param.subActions.value(KnobActionParam2::KNOB_PRESS).Hotkey;
    const int pressIndex = m_names.indexOf(press);
    const QString left = param.subActions.value(KnobActionParam2::KNOB_ROTATE_LEFT).Hotkey;
    // The left turn alone decides the entry, and either key of a pair counts: a stored left turn
    // of Next_Track still shows entry 0, although picking entry 0 stores Prev_Track there. An
    // empty left turn skips the loop and leaves -1.
    int pairIndex = -1;
    for (int i = 0; i < m_pairs.size() && pairIndex < 0 && !left.isEmpty(); ++i) {
        if (m_pairs.at(i).first == left || m_pairs.at(i).second == left)
            pairIndex = i;
    }
    // Opening writes nothing: what the boxes do not know stays stored, and they show no entry
    // for it until the user picks one. A knob starts with the knob media defaults when the
    // action is placed.
    if (pressIndex < 0 || pairIndex < 0)
        qCInfo(lcEditor) << "knob media editor: press" << press << "or left turn" << left
                         << "is not among the choices; it is kept";
    // An index of -1 empties a box. Unblocked, that change would reach OnMediaChanged and replace
    // the unknown press key with an empty one.
    const QSignalBlocker pressBlocker(m_press);
    const QSignalBlocker rotationBlocker(m_rotation);
    m_press->setCurrentIndex(pressIndex);
    m_rotation->setCurrentIndex(pairIndex);
}

void SystemKnobMediaEditor::OnMediaChanged(int which, int index)
{
    QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    if (which == 0) {
        BaseKnobSubAction press = param.subActions.value(KnobActionParam2::KNOB_PRESS);
        // An index outside the list stores an empty press hotkey, whereas the turn branch below
        // keeps both turns as they were read.
        press.Hotkey = index >= 0 && index < m_names.size() ? m_names.at(index) : QString();
        item->updateActionParam(KnobActionParam2::KNOB_PRESS, press.toJson(), true);
        return;
    }
    if (index >= 0 && index < m_pairs.size()) {
        // Index 1 puts Volumn_Down on the left turn and Volumn_Up on the right; both go into one
        // record, so a single update stores the pair.
        param.subActions[KnobActionParam2::KNOB_ROTATE_LEFT].Hotkey = m_pairs.at(index).first;
        param.subActions[KnobActionParam2::KNOB_ROTATE_RIGHT].Hotkey = m_pairs.at(index).second;
    }
    // The whole parameter object is rewritten from the knob record: only its five gestures stay.
    item->updateActionParam(param.toJson());
}

int SystemKnobMediaEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_label, width);
}
