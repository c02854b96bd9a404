#include "dialsystemhotkeyeditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "itembeanprofile.h"
#include "keyfunctions.h"
#include "knobactionparam.h"
#include "openaccessibilitywidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Gesture of each row, top to bottom.
const QStringList& gestureKeys()
{
    static const QStringList keys = {KnobActionParam2::KNOB_PRESS, KnobActionParam2::KNOB_ROTATE_RIGHT,
                                     KnobActionParam2::KNOB_ROTATE_LEFT, KnobActionParam2::KNOB_HOLD_RIGHT,
                                     KnobActionParam2::KNOB_HOLD_LEFT};
    return keys;
}
constexpr int kKnobFallbackRow = 1;   // shown for a function outside the row's table
}  // namespace

DialSystemHotkeyEditor::DialSystemHotkeyEditor(QWidget* parent) : BaseEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_area = form.area;
    m_contents = form.contents;
    m_area->setWidgetResizable(false);
    // Above the scroll area: in key mode the area is only as high as the press row.
    m_notice = new OpenAccessibilityWidget(form.panel);
    m_notice->setObjectName(QStringLiteral("widget"));
    static_cast<QVBoxLayout*>(form.panel->layout())->insertWidget(0, m_notice);

    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("DialSystemHotkeyEditor", "按/轻按："),
        QT_TRANSLATE_NOOP("DialSystemHotkeyEditor", "旋转CW："),
        QT_TRANSLATE_NOOP("DialSystemHotkeyEditor", "旋转CCW："),
        QT_TRANSLATE_NOOP("DialSystemHotkeyEditor", "按压旋转CW："),
        QT_TRANSLATE_NOOP("DialSystemHotkeyEditor", "按压旋转CCW："),
    };
    for (int i = 0; i < 5; ++i) {
        const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i + 1);
        QLabel* label = EditorFormKit::rowLabel(QStringLiteral("label") + suffix,
                                                QCoreApplication::translate("DialSystemHotkeyEditor", labels[i]),
                                                m_contents);
        auto* box = new QComboBox(m_contents);
        box->setObjectName(QStringLiteral("comboBox") + suffix);
        box->setFixedHeight(32);
        form.grid->addWidget(label, i, 0);
        form.grid->addWidget(box, i, 1);
        m_labels << label;
        m_boxes << box;
    }
    // The lists take the room, so the label column is as wide as its texts.
    form.grid->setColumnStretch(1, 1);
    setupUI();
    initKnobItem();
}

DialSystemHotkeyEditor::~DialSystemHotkeyEditor() = default;

void DialSystemHotkeyEditor::setupUI()
{
    m_pressIds = {KeyFunctions::FUNC_UNDO,       KeyFunctions::FUNC_REDO,       KeyFunctions::FUNC_COPY,
                  KeyFunctions::FUNC_PASTE,      KeyFunctions::FUNC_NEXT_TRACK, KeyFunctions::FUNC_PREV_TRACK,
                  KeyFunctions::FUNC_PLAY_PAUSE, KeyFunctions::FUNC_MUTE,       KeyFunctions::FUNC_MEDIA_STOP};
    m_pressHotkeys = {QStringLiteral("⌘ Z"),        QStringLiteral("⌘ ⇧ Z"),      QStringLiteral("⌘ C"),
                      QStringLiteral("⌘ V"),        QStringLiteral("Next_Track"), QStringLiteral("Prev_Track"),
                      QStringLiteral("Play_Pause"), QStringLiteral("Volumn_Mute"), QStringLiteral("Stop")};
    m_turnIds = {KeyFunctions::FUNC_VOLUME_UP_KNOB, KeyFunctions::FUNC_VOLUME_DOWN_KNOB};
    m_turnHotkeys = {QStringLiteral("Volumn_Up"), QStringLiteral("Volumn_Down")};

    QComboBox* press = m_boxes.at(0);
    press->clear();
    for (const QString& id : m_pressIds)
        press->addItem(KeyFunctions::instance()->displayName(id));
    connect(press, &QComboBox::currentIndexChanged, this, &DialSystemHotkeyEditor::onComboBoxChanged);
    setKnobItemVisible(false);
}

void DialSystemHotkeyEditor::initKnobItem()
{
    for (int i = 1; i < m_boxes.size(); ++i) {
        QComboBox* box = m_boxes.at(i);
        box->clear();
        for (const QString& id : m_turnIds)
            box->addItem(KeyFunctions::instance()->displayName(id));
        connect(box, &QComboBox::currentIndexChanged, this, [this, box](int index) { onKnobComboBoxChanged(box, index); });
    }
}

void DialSystemHotkeyEditor::setKnobItemVisible(bool knobMode)
{
    m_knobMode = knobMode;
    m_area->setVerticalScrollBarPolicy(knobMode ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    for (int i = 1; i < m_boxes.size(); ++i) {
        m_labels.at(i)->setVisible(knobMode);
        m_boxes.at(i)->setVisible(knobMode);
    }
    resizeScrollAreaWidgetContentsWidth();
}

void DialSystemHotkeyEditor::UpdateInfos()
{
    QSharedPointer<ItemBeanProfile> item = getProfile();
    if (item && item->isKnobType()) {
        setKnobItemVisible(true);
        loadKnodInfos();
        return;
    }
    setKnobItemVisible(false);
    const QString hotkey = EditorFormKit::stringParam(GetActionParam(), QStringLiteral("Hotkey"));
    const int row = m_pressHotkeys.indexOf(hotkey);  // exact and case-sensitive
    // Opening writes nothing: a hotkey outside the table stays stored, and the box shows no entry
    // until the user picks one. A new action on a key starts with play/pause when it is placed.
    if (row < 0)
        qCInfo(lcEditor) << "dial function editor: hotkey" << hotkey << "is not among the functions; it is kept";
    const QSignalBlocker block(m_boxes.at(0));
    m_boxes.at(0)->setCurrentIndex(row);
}

void DialSystemHotkeyEditor::loadKnodInfos()
{
    const KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    for (int i = 0; i < gestureKeys().size(); ++i) {
        const QString& key = gestureKeys().at(i);
        if (!param.subActions.contains(key))
            continue;
        const QStringList& ids = i == 0 ? m_pressIds : m_turnIds;
        int row = ids.indexOf(param.subActions.value(key).KnobFunc);
        if (row < 0)
            row = kKnobFallbackRow;
        const QSignalBlocker block(m_boxes.at(i));
        m_boxes.at(i)->setCurrentIndex(row);
    }
}

void DialSystemHotkeyEditor::onComboBoxChanged(int index)
{
    QSharedPointer<ItemBeanProfile> item = getProfile();
    if (item && item->isKnobType()) {
        onKnobComboBoxChanged(m_boxes.at(0), index);
        return;
    }
    if (!item || index < 0 || index >= m_pressIds.size())
        return;
    QJsonObject param = GetActionParam();
    param.insert(QStringLiteral("Hotkey"), m_pressHotkeys.at(index));
    param.insert(QStringLiteral("KnobFunc"), m_pressIds.at(index));
    item->updateActionParam(param);
}

void DialSystemHotkeyEditor::onKnobComboBoxChanged(QComboBox* box, int index)
{
    const int position = m_boxes.indexOf(box);
    QSharedPointer<ItemBeanProfile> item = getProfile();
    if (position < 0 || !item)
        return;
    const QStringList& ids = position == 0 ? m_pressIds : m_turnIds;
    const QStringList& hotkeys = position == 0 ? m_pressHotkeys : m_turnHotkeys;
    if (index < 0 || index >= ids.size())
        return;
    KnobActionParam2 param = KnobActionParam2::fromJson(GetActionParam());
    BaseKnobSubAction& sub = param.subActions[gestureKeys().at(position)];
    sub.Hotkey = hotkeys.at(index);
    sub.KnobFunc = ids.at(index);
    item->updateActionParam(gestureKeys().at(position), sub.toJson(), true);
}

void DialSystemHotkeyEditor::resizeScrollAreaWidgetContentsWidth()
{
    int width = m_area->width();
    if (m_area->verticalScrollBar()->maximum() != 0)
        width -= m_area->verticalScrollBar()->width();
    m_contents->setFixedWidth(qMax(0, width));
    if (!m_knobMode) {
        const int height = m_boxes.at(0)->height();
        m_contents->setFixedHeight(height);
        m_area->setFixedHeight(height);
    } else {
        m_contents->setMinimumHeight(0);
        m_contents->setMaximumHeight(QWIDGETSIZE_MAX);
        m_contents->adjustSize();
        m_contents->setFixedWidth(qMax(0, width));
        m_area->setMinimumHeight(0);
        m_area->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void DialSystemHotkeyEditor::showEvent(QShowEvent* event)
{
    resizeScrollAreaWidgetContentsWidth();
    BaseEditor::showEvent(event);
}

void DialSystemHotkeyEditor::resizeEvent(QResizeEvent* event)
{
    BaseEditor::resizeEvent(event);
    resizeScrollAreaWidgetContentsWidth();
}

int DialSystemHotkeyEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabelWithNotice(m_labels.at(0), m_notice, width);
}
