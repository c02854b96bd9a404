#include "systemhotkeyeditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "OpenAccessibilityPrefs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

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
    for (QWidget* w : {static_cast<QWidget*>(tip), static_cast<QWidget*>(button), widget2, widget})
        w->setVisible(shown);
}

SystemHotkeyEditor::SystemHotkeyEditor(QWidget* parent) : BaseEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_area = form.area;
    m_contents = form.contents;
    m_prefs = new OpenAccessibilityPrefs(this);
    m_notice = HotkeyAccessibilityNotice::build(m_contents, m_prefs);
    form.grid->addWidget(m_notice.widget, 0, 1);
    m_label = EditorFormKit::rowLabel(QStringLiteral("label"),
                                      QCoreApplication::translate("SystemHotkeyEditorClass", "热键："), m_contents);
    form.grid->addWidget(m_label, 1, 0);
    m_field = new QLineEdit(m_contents);
    m_field->setObjectName(QStringLiteral("lineEdit"));
    form.grid->addWidget(m_field, 1, 1);
    EditorFormKit::finishGrid(form.grid);

    EditorFormKit::setupHotkeyField(m_field, this);
    m_notice.setShown(!m_prefs->checkAccessibilityEnable());
}

SystemHotkeyEditor::~SystemHotkeyEditor() = default;

void SystemHotkeyEditor::checkAccessibilityPrivilege()
{
    m_notice.setShown(!m_prefs->checkAccessibilityEnable());
}

void SystemHotkeyEditor::UpdateInfos()
{
    m_hotkey = EditorFormKit::stringParam(GetActionParam(), QStringLiteral("Hotkey"));
    m_field->setText(HotkeySelectorDialog::displayForCanonical(m_hotkey));
}

bool SystemHotkeyEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && EditorFormKit::isFieldClick(event)) {
        openHotkeyDialog();
        return true;
    }
    return BaseEditor::eventFilter(watched, event);
}

bool SystemHotkeyEditor::execHotkeyDialog(const QString& initial, QString* canonical, QString* display)
{
    return EditorFormKit::runHotkeyDialog(initial, this, canonical, display);
}

void SystemHotkeyEditor::openHotkeyDialog()
{
    QString canonical;
    QString display;
    if (!execHotkeyDialog(m_hotkey, &canonical, &display))
        return;
    m_field->setText(display);
    m_hotkey = canonical;
    slotsEditingFinished();
}

void SystemHotkeyEditor::slotsEditingFinished()
{
    if (getTitle().isEmpty() && !m_field->text().isEmpty())
        setTitle(m_field->text());
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->setText(0, getTitle(), 0, true);
        item->updateActionParam(QStringLiteral("Hotkey"), m_hotkey, true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    qCDebug(lcEditor) << "lineEdit text " << m_field->text() << "title" << getTitle();
}

int SystemHotkeyEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_label, width);
}

void SystemHotkeyEditor::resizeEvent(QResizeEvent* event)
{
    BaseEditor::resizeEvent(event);
    EditorFormKit::fitContentsWidth(m_area, m_contents);
}

void SystemHotkeyEditor::showEvent(QShowEvent* event)
{
    EditorFormKit::fitContentsWidth(m_area, m_contents);
    checkAccessibilityPrivilege();
    BaseEditor::showEvent(event);
}
