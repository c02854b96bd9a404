/*
 * Edits an action that contains other actions: it shows their count, a button that asks to enter
 * them, and one option row that depends on the kind of profile. The form builds its widgets once;
 * UpdateInfos() then shows, moves and relabels them for a folder, a pop key or a preset pop.
 * Checkbox and radio changes go straight into the profile, so loads block their signals. The
 * height of the preset text depends on the width the layout gives it, so it is recomputed through
 * deferred calls after loads, shows and resizes.
 */
#include "multiandchildactioneditor.h"

#include "editorform.h"

#include "itembeancommonutils.h"
#include "itembeanprofile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>

#include <cmath>

// The form of the container editor, written in the shape a form compiler gives.
class Ui_MultiAndChildActionEditorClass
{
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* count = nullptr;
    QLabel* label_3 = nullptr;
    QToolButton* enter = nullptr;
    QWidget* widget_2 = nullptr;
    QCheckBox* auto_return_after_action = nullptr;
    QLabel* label_auto_return_after_action = nullptr;
    QRadioButton* pop_wake_hint_radio = nullptr;
    QLabel* pop_wake_hint = nullptr;
    QWidget* widget = nullptr;

    void setupUi(QWidget* panel)
    {
        panel->setStyleSheet(QStringLiteral(
            "QRadioButton::indicator{width: 16px; height: 16px;}\n"
            "QRadioButton::indicator:checked{image: url(:/TaveloDeck/resource/select_square_on.svg);}\n"
            "QRadioButton::indicator:unchecked{image: url(:/TaveloDeck/resource/select_square_off.svg);}"));
        gridLayout = new QGridLayout(panel);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(6);
        // Must follow setSpacing(), which sets the vertical spacing as well.
        gridLayout->setVerticalSpacing(10);
        gridLayout->setContentsMargins(12, 0, 12, 0);

        label = new QLabel(panel);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(label, 0, 0);
        count = new QLabel(panel);
        count->setObjectName(QStringLiteral("count"));
        gridLayout->addWidget(count, 0, 1);
        label_3 = new QLabel(panel);
        label_3->setObjectName(QStringLiteral("label_3"));
        gridLayout->addWidget(label_3, 0, 2);
        enter = new QToolButton(panel);
        enter->setObjectName(QStringLiteral("enter"));
        enter->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/arrow.svg")));
        enter->setAutoRaise(true);
        gridLayout->addWidget(enter, 0, 3);
        widget_2 = new QWidget(panel);
        widget_2->setObjectName(QStringLiteral("widget_2"));
        widget_2->setMinimumHeight(26);
        gridLayout->addWidget(widget_2, 0, 4);

        auto_return_after_action = new QCheckBox(panel);
        auto_return_after_action->setObjectName(QStringLiteral("auto_return_after_action"));
        // Right-to-left puts the indicator at the right edge, next to its text label in column 1.
        auto_return_after_action->setLayoutDirection(Qt::RightToLeft);
        gridLayout->addWidget(auto_return_after_action, 1, 0);
        label_auto_return_after_action = new QLabel(panel);
        label_auto_return_after_action->setObjectName(QStringLiteral("label_auto_return_after_action"));
        gridLayout->addWidget(label_auto_return_after_action, 1, 1, 1, 5);

        pop_wake_hint_radio = new QRadioButton(panel);
        pop_wake_hint_radio->setObjectName(QStringLiteral("pop_wake_hint_radio"));
        pop_wake_hint_radio->setLayoutDirection(Qt::RightToLeft);
        pop_wake_hint_radio->setCursor(Qt::PointingHandCursor);
        pop_wake_hint = new QLabel(panel);
        pop_wake_hint->setObjectName(QStringLiteral("pop_wake_hint"));
        // Shares its cells with label_auto_return_after_action; UpdateInfos() shows each only for
        // its own kind of profile.
        gridLayout->addWidget(pop_wake_hint, 1, 1, 1, 5);

        widget = new QWidget(panel);
        widget->setObjectName(QStringLiteral("widget"));
        gridLayout->addWidget(widget, 2, 0, 1, 6);
        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1, 1, 2);

        label->setText(QCoreApplication::translate("MultiAndChildActionEditorClass", "内容："));
        count->setText(QStringLiteral("0"));
        label_3->setText(QCoreApplication::translate("MultiAndChildActionEditorClass", "个操作"));
        // Connected before the editor connects ReqEnter, and slots run in connection order, so the
        // button is hidden by the time ReqEnter is emitted.
        QObject::connect(enter, &QToolButton::clicked, enter, &QWidget::hide);
    }
};

MultiAndChildActionEditor::MultiAndChildActionEditor(QWidget* parent)
    : BaseEditor(parent), m_form(new Ui_MultiAndChildActionEditorClass)
{
    QWidget* panel = subEditorPanel();
    m_form->setupUi(panel);
    connect(m_form->enter, &QToolButton::clicked, this, &MultiAndChildActionEditor::ReqEnter);

    m_form->label_auto_return_after_action->setCursor(Qt::PointingHandCursor);
    m_form->label_auto_return_after_action->installEventFilter(this);
    m_form->label_3->installEventFilter(this);
    // toggled fires for clicks on the box and for click() called from eventFilter() alike, so both
    // ways reach the profile here.
    connect(m_form->auto_return_after_action, &QCheckBox::toggled, this, [this](bool checked) {
        if (const QSharedPointer<ItemBeanProfile> profile = getProfile())
            profile->setFolderAutoReturnAfterActionEnabled(checked);
    });
    m_form->label_auto_return_after_action->setText(
        QCoreApplication::translate("UiStrings", "完成里面的动作后，自动返回上一页面"));
    m_form->label_auto_return_after_action->setWordWrap(true);

    m_popHintContainer = new QWidget(panel);
    m_popHintContainer->setObjectName(QStringLiteral("pop_hint_container"));
    auto* hintLayout = new QHBoxLayout(m_popHintContainer);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(0);
    // The stretch pushes the radio button to the right end; updatePopWakeHintInset() then fits
    // that end to the label above.
    hintLayout->addStretch();
    m_form->pop_wake_hint_radio->setParent(m_popHintContainer);
    hintLayout->addWidget(m_form->pop_wake_hint_radio);
    m_form->gridLayout->addWidget(m_popHintContainer, 1, 0);

    m_form->pop_wake_hint->setCursor(Qt::PointingHandCursor);
    m_form->pop_wake_hint->installEventFilter(this);
    connect(m_form->pop_wake_hint_radio, &QRadioButton::toggled, this, [this](bool checked) {
        if (const QSharedPointer<ItemBeanProfile> profile = getProfile())
            profile->setPopWakeHintEnabled(checked);
    });
    // The one auto-exclusive button of its container: a click unchecks it as well.
    m_form->pop_wake_hint_radio->setAutoExclusive(false);
    m_form->pop_wake_hint->setText(QCoreApplication::translate("UiStrings", "唤醒时显示提示文案"));

    // Taken before any preset pop changes them, so that UpdateInfos() can put them back for an
    // ordinary pop key.
    m_labelText = m_form->label->text();
    m_countSuffixText = m_form->label_3->text();
    m_countSuffixPolicy = m_form->label_3->sizePolicy();
}

MultiAndChildActionEditor::~MultiAndChildActionEditor()
{
    // Frees only the struct of pointers; the widgets belong to their Qt parents.
    delete m_form;
}

bool MultiAndChildActionEditor::isPresetPop() const
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    return profile && ItemBeanCommonUtils::isPresetPopAction(profile->m_actionUuid);
}

int MultiAndChildActionEditor::AlignTitleWidth(int titleWidth)
{
    return EditorForm::alignColumn(m_form->label, titleWidth);
}

void MultiAndChildActionEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!profile)
        return;
    m_form->count->setText(QString::number(profile->getActionCount()));

    const bool folder = profile->isFolderAction();
    m_form->auto_return_after_action->setVisible(folder);
    m_form->label_auto_return_after_action->setVisible(folder);
    if (folder) {
        // Without the blocker, showing the stored state would emit toggled and write it back to
        // the profile.
        const QSignalBlocker blocker(m_form->auto_return_after_action);
        m_form->auto_return_after_action->setChecked(profile->isFolderAutoReturnAfterActionEnabled());
    }

    const bool pop = profile->isPopKeyAction();
    m_popHintContainer->setVisible(pop);
    m_form->pop_wake_hint->setVisible(pop);
    if (!pop)
        return;
    {
        const QSignalBlocker blocker(m_form->pop_wake_hint_radio);
        m_form->pop_wake_hint_radio->setChecked(profile->isPopWakeHintEnabled());
    }
    const bool preset = isPresetPop();
    m_form->count->setVisible(!preset);
    m_form->enter->setVisible(!preset);
    // The label changes cells: a preset pop stretches it over columns 1 to 5, where the hidden
    // count and button were, and an ordinary one puts it back in column 2 after the count.
    m_form->gridLayout->removeWidget(m_form->label_3);
    if (preset)
        m_form->gridLayout->addWidget(m_form->label_3, 0, 1, 1, 5);
    else
        m_form->gridLayout->addWidget(m_form->label_3, 0, 2, 1, 1);
    m_form->label_3->show();
    if (preset) {
        m_form->label->setText(QCoreApplication::translate("UiStrings", "提示："));
        m_form->label_3->setText(QCoreApplication::translate(
            "UiStrings", "此功能将按预设顺序自动调用配置，且不支持手动配置"));
        m_form->label_3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_form->label_3->setWordWrap(true);
        // The new cell has no final width yet, so measuring waits until control returns to the
        // event loop.
        QTimer::singleShot(0, this, &MultiAndChildActionEditor::updatePresetHintHeight);
    } else {
        m_form->label->setText(m_labelText);
        m_form->label_3->setText(m_countSuffixText);
        m_form->label_3->setSizePolicy(m_countSuffixPolicy);
        m_form->label_3->setWordWrap(false);
        // Undoes setFixedHeight(), which sets both limits, and below it the top alignment that a
        // tall preset text gave the label.
        m_form->label_3->setMinimumHeight(0);
        m_form->label_3->setMaximumHeight(QWIDGETSIZE_MAX);
        if (m_form->gridLayout->itemAtPosition(0, 0)
            && m_form->gridLayout->itemAtPosition(0, 0)->alignment() != Qt::Alignment())
            m_form->gridLayout->setAlignment(m_form->label, Qt::Alignment());
    }
    updatePopWakeHintInset();
}

// The container gets the label's width and a right margin equal to the last character's empty
// right side, rounded up: a bearing of 5.2 gives 6. The radio button so ends where the visible
// text above it ends.
void MultiAndChildActionEditor::updatePopWakeHintInset()
{
    if (!m_popHintContainer || !m_popHintContainer->layout())
        return;
    m_popHintContainer->setFixedWidth(m_form->label->width());
    const QString text = m_form->label->text();
    int right = 0;
    if (!text.isEmpty()) {
        const QFontMetricsF metrics(m_form->label->font());
        right = int(std::ceil(metrics.rightBearing(text.back())));
    }
    m_popHintContainer->layout()->setContentsMargins(0, 0, right, 0);
}

void MultiAndChildActionEditor::updatePresetHintHeight()
{
    // A deferred call can arrive after the profile has changed, so the kind is checked again.
    if (!isPresetPop())
        return;
    QLabel* hint = m_form->label_3;
    if (hint->width() <= 0)
        return;
    // The limits are lifted first because the label's minimum height is a floor for
    // heightForWidth(), and a height fixed earlier would keep the text area from shrinking.
    hint->setMinimumHeight(0);
    hint->setMaximumHeight(QWIDGETSIZE_MAX);
    int height = hint->heightForWidth(hint->width());
    if (height <= 0)
        height = hint->sizeHint().height();
    if (height <= 0)
        return;
    hint->setFixedHeight(height);
    // Text taller than one line puts the label beside its first line: with a line spacing of 16, a
    // height of 32 aligns to the top and 16 keeps the default alignment.
    const Qt::Alignment wanted = height > QFontMetrics(hint->font()).lineSpacing() ? Qt::AlignTop : Qt::Alignment();
    QLayoutItem* item = m_form->gridLayout->itemAtPosition(0, 0);
    if (item && item->alignment() != wanted)
        m_form->gridLayout->setAlignment(m_form->label, wanted);
}

void MultiAndChildActionEditor::showEvent(QShowEvent* event)
{
    BaseEditor::showEvent(event);
    updatePopWakeHintInset();
    // The first pass runs when control returns to the event loop; the second, 250 ms later,
    // catches a width that settled afterwards. Both are dropped if the editor is destroyed first.
    QTimer::singleShot(0, this, &MultiAndChildActionEditor::updatePresetHintHeight);
    QTimer::singleShot(250, this, &MultiAndChildActionEditor::updatePresetHintHeight);
}

bool MultiAndChildActionEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Deferred, because fixing the height inside the label's own resize would change the layout
    // while it is being applied. A pass that ends at the same size causes no further Resize, so
    // the chain stops.
    if (watched == m_form->label_3 && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &MultiAndChildActionEditor::updatePresetHintHeight);
    // The type check must come first, since the cast holds only for mouse events.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_form->label_auto_return_after_action) {
            if (m_form->auto_return_after_action->isEnabled())
                m_form->auto_return_after_action->click();
            // The release is consumed here, even when the option is disabled.
            return true;
        }
        if (watched == m_form->pop_wake_hint) {
            if (m_form->pop_wake_hint_radio->isEnabled())
                m_form->pop_wake_hint_radio->click();
            return true;
        }
    }
    return BaseEditor::eventFilter(watched, event);
}
