#include "baseeditor.h"

#include "baseeditorform.h"
#include "common.h"
#include "confirmdialogimpl.h"
#include "customicondialog.h"
#include "devicemanager.h"
#include "editorlog.h"
#include "fonteditor.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "loadingdialog.h"
#include "networkaccessmanager.h"
#include "neighbours/pluginactionparameter.h"
#include "shellcontext.h"
#include "toastdialogimpl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QJsonValue>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtMath>
#include <QTextBlock>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kBackAction = QStringLiteral("com.tavelo.tavelodeck.page.back");

QString languageCode()
{
    if (ShellContext* context = Common::getShellContext()) {
        const QString code = context->getLanguageCode();
        if (!code.isEmpty())
            return code;
    }
    return QStringLiteral("en_US");
}

void syncToDeck(const QSharedPointer<ItemBeanProfile>& profile)
{
    ItemBeanProfileManager::instance()->updateProfileToDeck(profile, DeckSyncPolicy::Allow);
}

}  // namespace

BaseEditor::BaseEditor(QWidget* parent) : QWidget(parent), m_ui(new Ui_BaseEditorClass)
{
    m_ui->setupUi(this);

    m_stateGroup = new QButtonGroup(this);
    m_stateGroup->addButton(m_ui->state_3, 0);
    m_stateGroup->addButton(m_ui->state_2, 1);
    m_stateGroup->addButton(m_ui->state_1, 2);
    m_stateGroup->addButton(m_ui->state_0, 3);
    connect(m_stateGroup, &QButtonGroup::idClicked, this, &BaseEditor::OnStateChanged);
    // No state to choose until an action with several states is bound.
    for (QAbstractButton* button : m_stateGroup->buttons())
        button->hide();
    m_ui->state_group->hide();

    ItemBeanButtonEditor* preview = m_ui->icon_preview;
    connect(preview, &ItemBeanButtonEditor::SignalsItemDoubleClickedPreview, this,
            &BaseEditor::OnItemDoubleClickedPreview);
    connect(preview, &ItemBeanButtonEditor::sigResetToDefaultIcon, this, &BaseEditor::onResetToDefaultIcon);
    connect(preview, &ItemBeanButtonEditor::sigUpdateIcon, this, &BaseEditor::onUpdateIcon);
    connect(preview, &ItemBeanButtonEditor::sigApplyRecentIcon, this, &BaseEditor::onApplyRecentIcon);

    connect(m_ui->del_action, &QToolButton::clicked, this, &BaseEditor::Delete);
    m_ui->title_edit->hide();
    connect(m_ui->title_edit, &QLineEdit::textEdited, this, &BaseEditor::onTextEdit);
    connect(m_ui->textEdit, &QPlainTextEdit::textChanged, this, &BaseEditor::onTextChanged);
    connect(m_ui->pushButton, &QPushButton::clicked, this, &BaseEditor::onJumpToPluginDetails);
    m_marketplace = new NetworkAccessManager(this);
    connect(m_marketplace, &NetworkAccessManager::responseReceived, this,
            qOverload<const QJsonObject&, int>(&BaseEditor::onReceiveData));
    connect(m_ui->title_popup, &QPushButton::clicked, this, &BaseEditor::OnEditFont);

    m_recentlyImagesPath = DeviceManager::instance().getRecentlyImagesPath();

    m_gifWatcher = new QFutureWatcher<QString>(this);
    connect(m_gifWatcher, &QFutureWatcher<QString>::finished, this, &BaseEditor::onGifPrepared);

    m_ui->laTip->hide();
    m_ui->title_bar->setFixedHeight(26);
    m_ui->no_support_widget->hide();
    m_ui->widget_6->hide();

    m_verrideSelector = new QComboBox(m_ui->widget_title);
    m_verrideSelector->setObjectName(QStringLiteral("verride_state"));
    setComboxStyle(m_verrideSelector);
    m_verrideSelector->setFixedSize(120, 32);
    m_verrideSelector->hide();
    m_ui->titleRowLayout->addWidget(m_verrideSelector);
    connect(m_verrideSelector, &QComboBox::currentIndexChanged, this, &BaseEditor::onVerrideStateChanged);
}

BaseEditor::~BaseEditor()
{
    emit sigIconLibraryWindowHide();
    clearChildWidget();
    // A running preparation writes the shared temporary GIF; let it end before the editor goes.
    m_gifWatcher->disconnect(this);
    m_gifWatcher->waitForFinished();
    delete m_ui;
    m_ui = nullptr;
    m_gifCallback = nullptr;
    delete m_customIconDialog.data();  // with its dialog
    m_profile.clear();
}

void BaseEditor::SetActionName(const QString& group, const QString& name)
{
    m_group = group;
    m_name = name;
    m_ui->lab_group->setText(group);
    m_ui->lab_action->setText(name);
}

QJsonObject BaseEditor::GetActionParam() const
{
    return m_profile ? m_profile->m_actionParam : QJsonObject();
}

QJsonArray BaseEditor::GetViewParam() const
{
    return m_profile ? m_profile->m_viewParam : QJsonArray();
}

QString BaseEditor::getTitle() const
{
    return m_ui->textEdit->toPlainText();
}

void BaseEditor::setTitle(const QString& title)
{
    {
        const QSignalBlocker blocker(m_ui->textEdit);
        m_ui->textEdit->setPlainText(title);
    }
    fitTitleBox();
}

void BaseEditor::fitTitleBox()
{
    QPlainTextEdit* box = m_ui->textEdit;
    // Wrapped lines count as well as line breaks: every line the deck shows is shown here.
    int lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    const int margins = 2 * box->frameWidth() + 2 * qCeil(box->document()->documentMargin())
                        + box->contentsMargins().top() + box->contentsMargins().bottom();
    box->setFixedHeight(qMax(32, qMax(1, lines) * box->fontMetrics().lineSpacing() + margins));
    box->verticalScrollBar()->setValue(0);
}

QWidget* BaseEditor::subEditorPanel() const
{
    return m_ui->sub_editor_panel;
}

ItemBeanButtonEditor* BaseEditor::iconPreview() const
{
    return m_ui->icon_preview;
}

QLabel* BaseEditor::titleLabel() const
{
    return m_ui->title_label;
}

void BaseEditor::showResolutionRatioTip()
{
    m_ui->laTip->show();
}

bool BaseEditor::isResolutionRatioTipShown() const
{
    return !m_ui->laTip->isHidden();
}

void BaseEditor::updateUsage(int cpu, int gpu, int ram)
{
    if (m_ui->icon_preview->isSmallWindowKey())
        m_ui->icon_preview->updateUsage(cpu, gpu, ram);
}

void BaseEditor::setProfile(QSharedPointer<ItemBeanProfile> profile)
{
    profileAboutToChange();
    m_profile = profile;
    if (!profile)
        return;

    if (profile->m_actionUuid == kBackAction)
        m_ui->del_action->hide();
    updateQuestionMarkIcon();

    const bool flowChild = profile->isExecutableMultiFlowProfile();
    if (flowChild)
        profile->ensureDefaultVerrideState(false);

    m_currentState = profile->editorDisplayState();
    m_ui->icon_preview->selectStateFromUI(profile->editorIconState(m_currentState));
    m_ui->icon_preview->setProfile(profile);

    const bool showStates = profile->shouldShowEditorStateGroup();
    m_ui->state_group->setVisible(showStates);
    m_stateGroup->button(2)->hide();
    m_stateGroup->button(3)->hide();
    if (showStates) {
        const int selectable = profile->editorSelectableStateCount();
        m_stateGroup->button(0)->setVisible(selectable > 0);
        m_stateGroup->button(1)->setVisible(selectable == 2);
        m_currentState = profile->normalizeConfigState(m_currentState);
        if (QAbstractButton* button = m_stateGroup->button(m_currentState))
            button->setChecked(true);
    } else {
        m_stateGroup->button(0)->hide();
        m_stateGroup->button(1)->hide();
    }

    setTitle(profile->editorDisplayText(m_currentState));

    const bool noFont = flowChild || profile->isPopKeyFlowProfile() || profile->isDialType()
        || profile->isTurnletType() || profile->isKevraDeviceType();
    m_ui->title_popup->setVisible(!noFont);

    updateVerrideStateSelector();
    UpdateInfos();
}

void BaseEditor::updateQuestionMarkIcon()
{
    if (!m_profile)
        return;
    if (!m_profile->isQuestionMark()) {
        m_ui->widget_6->hide();
        m_ui->no_support_widget->hide();
        m_ui->widget_2->show();
        return;
    }
    m_ui->widget_2->hide();
    if (PluginActionParameter::instance()->contains(m_profile->m_actionUuid)) {
        // Installed, but the plug-in does not serve this device.
        m_ui->widget_6->hide();
        m_ui->no_support_widget->show();
    } else {
        m_ui->lab_group->setText(m_profile->getPluginName());
        m_ui->no_support_widget->hide();
        m_ui->widget_6->show();
    }
}

void BaseEditor::updateVerrideStateSelector()
{
    if (!m_verrideSelector)
        return;
    if (!m_profile) {
        m_verrideSelector->hide();
        return;
    }
    const bool visible = m_profile->hasSelectableVerrideStates();
    m_verrideSelector->setVisible(visible);
    if (!visible)
        return;
    const QSignalBlocker blocker(m_verrideSelector);
    m_verrideSelector->clear();
    m_verrideSelector->addItems(m_profile->verrideStateNames());
    m_profile->ensureDefaultVerrideState(false);
    m_verrideSelector->setCurrentIndex(m_profile->boundedVerrideState());
}

void BaseEditor::SetInfos(const QJsonArray& infos, const QJsonObject& param)
{
    Q_UNUSED(infos)
    Q_UNUSED(param)
    UpdateInfos();
}

void BaseEditor::setupLayoutProcessor(LayoutProcessor* processor)
{
    m_layoutProcessor = processor;
    m_ui->icon_preview->setupLayoutProcessor(processor);
}

void BaseEditor::profileAboutToChange() {}

int BaseEditor::AlignTitleWidth(int titleWidth)
{
    Q_UNUSED(titleWidth)
    return -1;
}

void BaseEditor::UpdateInfos() {}

// ---- title, states and override state ----

void BaseEditor::writeTitle(const QString& text)
{
    if (!m_profile)
        return;
    m_profile->setText(m_profile->editorTitleState(m_currentState), text, 0, true);
    syncToDeck(m_profile);
}

void BaseEditor::onTextEdit(const QString& text)
{
    writeTitle(text);
}

void BaseEditor::onTextChanged()
{
    fitTitleBox();
    writeTitle(m_ui->textEdit->toPlainText());
}

void BaseEditor::OnStateChanged(int index)
{
    if (!m_profile || index < 0 || index >= m_profile->editorSelectableStateCount())
        return;
    m_currentState = m_profile->normalizeConfigState(index);
    const int iconState = m_profile->editorIconState(m_currentState);
    m_ui->icon_preview->selectStateFromUI(iconState);
    setTitle(m_profile->editorDisplayText(m_currentState));
    m_ui->icon_preview->updateIcon(iconState);
}

void BaseEditor::onVerrideStateChanged(int index)
{
    if (index < 0 || !m_profile)
        return;
    m_profile->updateVerrideState(index, true);
    m_currentState = m_profile->editorDisplayState();
    const int iconState = m_profile->editorIconState(m_currentState);
    m_ui->icon_preview->selectStateFromUI(iconState);
    setTitle(m_profile->editorDisplayText(m_currentState));
    m_ui->icon_preview->updateIcon(iconState);
}

// ---- title font ----

void BaseEditor::OnEditFont()
{
    if (!m_fontEditor) {
        m_fontEditor = new FontEditor(this);
        m_fontEditor->setObjectName(QStringLiteral("font_editor"));
        m_fontEditor->setFeedbackType(m_profile && m_profile->isQ310XType() && m_profile->isKnobType());
        m_fontEditor->setWindowFlags(m_fontEditor->windowFlags() | Qt::Popup);
        if (m_fontEditor->layout())
            Common::setLayoutMargin(m_fontEditor->layout(), 24);
        connect(m_fontEditor, &FontEditor::OnAlignChanged, this, &BaseEditor::OnFontChanged);
        connect(m_fontEditor, &FontEditor::OnColorChanged, this, &BaseEditor::OnFontChanged);
        connect(m_fontEditor, &FontEditor::OnShowTitle, this, &BaseEditor::OnFontChanged);
        connect(m_fontEditor, &FontEditor::OnSizeChanged, this, &BaseEditor::OnFontChanged);
        connect(m_fontEditor, &FontEditor::OnFontChanged, this, &BaseEditor::OnFontChanged);
        connect(m_fontEditor, &FontEditor::OnReset, this, &BaseEditor::OnResetFont);
    }
    // Centred under the font button.
    QPushButton* button = m_ui->title_popup;
    const QPoint origin = button->mapToGlobal(QPoint(0, 0));
    const int x = origin.x() + (button->width() + 1) / 2 - (m_fontEditor->width() + 1) / 2;
    const int y = origin.y() + 2 * (button->height() - 1) + 2;
    m_fontEditor->move(x, y);
    m_fontEditor->SetFontObject(m_profile ? m_profile->getFont(m_profile->editorTitleState(m_currentState))
                                          : ItemBeanProfileManager::instance()->getDefaultFont());
    m_fontEditor->show();
}

void BaseEditor::OnFontChanged()
{
    auto* editor = qobject_cast<FontEditor*>(sender());
    if (!editor)
        return;
    const QJsonObject font = editor->GetFontObject();
    const FontSettings settings = editor->GetFontSettings();
    // Without a bound action there is nothing to store and no key to send.
    if (!m_profile)
        return;
    m_profile->setFont(m_profile->editorTitleState(m_currentState), font, settings);
    syncToDeck(m_profile);
}

void BaseEditor::OnResetFont()
{
    auto* editor = qobject_cast<FontEditor*>(sender());
    if (!editor)
        return;
    editor->SetFontObject(ItemBeanProfileManager::instance()->getDefaultFont());
    if (!m_profile)
        return;
    m_profile->resetDefaultFont(m_profile->editorTitleState(m_currentState));
    syncToDeck(m_profile);
}

// ---- deletion, plug-in details and parameter merge ----

void BaseEditor::onDelete()
{
    if (m_profile)
        m_profile->clear();
    emit Delete();
}

void BaseEditor::onJumpToPluginDetails()
{
    if (!m_profile)
        return;
    const QString uuid = m_profile->getPluginUuid();
    if (uuid.isEmpty())
        return;
    m_marketplace->queryProduct(uuid, 1, languageCode());
}

void BaseEditor::onReceiveData(const QJsonObject& response, int type)
{
    Q_UNUSED(type)
    onReceiveData(response);
}

void BaseEditor::onReceiveData(const QJsonObject& response)
{
    if (response.isEmpty() || !response.contains(QStringLiteral("code")) || !response.contains(QStringLiteral("succ")))
        return;
    const bool succ = response.value(QStringLiteral("succ")).toBool();
    const int code = response.value(QStringLiteral("code")).toInt();
    const QString removed = tr("该插件已下架");
    if (succ) {
        const QJsonValue data = response.value(QStringLiteral("data"));
        if (code == 200 && !data.isUndefined() && !data.isNull()) {
            if (m_profile)
                emit sigJumpToPluginDetails(m_profile->getPluginUuid());
        } else {
            showNotice(removed);
        }
        return;
    }
    if (code == 500)
        showNotice(removed);
    else if (code != 0)
        showNotice(tr("网络异常，请稍后重试"));
}

void BaseEditor::showNotice(const QString& text)
{
    auto* dialog = new ConfirmDialogImpl(DialogNotice, nullptr);
    dialog->setContent(text);
    dialog->exec();
    delete dialog;
}

void BaseEditor::actionChanged(const QJsonObject& json)
{
    QJsonObject param = GetActionParam();
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        param.insert(it.key(), it.value());
    if (m_profile)
        m_profile->updateActionParam(param);
}

// ---- content area and layout ----

void BaseEditor::insertChild(QWidget* widget)
{
    if (widget == m_childWidget)
        return;
    replaceEditorChildWidget(m_ui->sub_editor_panel, m_childWidget, widget);
    if (widget) {
        widget->show();
        // A plug-in names its widget once it is built; the title column follows.
        connect(widget, &QObject::objectNameChanged, this, &BaseEditor::alignTitleColumn);
    }
}

void BaseEditor::clearChildWidget()
{
    if (m_ui)
        replaceEditorChildWidget(m_ui->sub_editor_panel, m_childWidget, nullptr);
}

void BaseEditor::replaceEditorChildWidget(QWidget* container, QWidget*& current, QWidget* replacement)
{
    if (!container || replacement == current)
        return;
    QLayout* layout = container->layout();
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setContentsMargins(12, 0, 12, 0);
    }
    if (current) {
        layout->removeWidget(current);
        delete current;
        current = nullptr;
    }
    if (replacement) {
        replacement->setParent(container);
        layout->addWidget(replacement);
        current = replacement;
    }
}

void BaseEditor::setComboxStyle(QComboBox* box)
{
    if (!box)
        return;
    box->setStyleSheet(QStringLiteral(
        "QComboBox{background-color: rgb(24, 25, 27); color: white; border: none; border-radius: 2px;"
        " padding-left: 8px;}\n"
        "QComboBox::drop-down{subcontrol-origin: padding; subcontrol-position: top right; width: 20px;}\n"
        "QComboBox::down-arrow{image: url(:/TaveloDeck/resource/Up.png);}\n"
        "QComboBox QAbstractItemView{background-color: rgb(24, 25, 27); color: white; outline: none;}\n"
        "QComboBox QAbstractItemView::item{height: 20px;}\n"
        "QComboBox QAbstractItemView::item:selected{background-color: #0078FF;}"));
}

void BaseEditor::alignTitleColumn()
{
    const int width = AlignTitleWidth(m_ui->title_label->width());
    if (width > 0)
        m_ui->title_label->setMinimumWidth(width);
}

void BaseEditor::showEvent(QShowEvent* event)
{
    alignTitleColumn();
    QWidget::showEvent(event);
}

void BaseEditor::mousePressEvent(QMouseEvent* event)
{
    m_ui->icon_preview->updateStyleSheet(false);
    QWidget::mousePressEvent(event);
}
