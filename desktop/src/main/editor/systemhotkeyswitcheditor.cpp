#include "systemhotkeyswitcheditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "hotkeyselectordialog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "OpenAccessibilityPrefs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

SystemHotkeySwitchEditor::SystemHotkeySwitchEditor(QWidget* parent) : BaseEditor(parent)
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_area = form.area;
    m_contents = form.contents;
    m_prefs = new OpenAccessibilityPrefs(this);
    m_notice = HotkeyAccessibilityNotice::build(m_contents, m_prefs);
    form.grid->addWidget(m_notice.widget, 0, 1);

    m_label1 = EditorFormKit::rowLabel(QStringLiteral("label_2"),
                                       QCoreApplication::translate("SystemHotkeySwitchEditorClass", "热键1："), m_contents);
    m_label2 = EditorFormKit::rowLabel(QStringLiteral("label"),
                                       QCoreApplication::translate("SystemHotkeySwitchEditorClass", "热键2："), m_contents);
    m_fields[0] = new QLineEdit(m_contents);
    m_fields[0]->setObjectName(QStringLiteral("lineEdit"));
    m_fields[1] = new QLineEdit(m_contents);
    m_fields[1]->setObjectName(QStringLiteral("lineEdit_2"));
    form.grid->addWidget(m_label1, 1, 0);
    form.grid->addWidget(m_fields[0], 1, 1);
    form.grid->addWidget(m_label2, 2, 0);
    form.grid->addWidget(m_fields[1], 2, 1);
    EditorFormKit::finishGrid(form.grid);

    for (QLineEdit* field : m_fields)
        EditorFormKit::setupHotkeyField(field, this);
    m_notice.setShown(!m_prefs->checkAccessibilityEnable());
}

SystemHotkeySwitchEditor::~SystemHotkeySwitchEditor() = default;

void SystemHotkeySwitchEditor::checkAccessibilityPrivilege()
{
    m_notice.setShown(!m_prefs->checkAccessibilityEnable());
}

QJsonArray SystemHotkeySwitchEditor::storedHotkeys() const
{
    const QJsonValue value = GetActionParam().value(QStringLiteral("Hotkey"));
    return value.isArray() ? value.toArray() : QJsonArray();
}

void SystemHotkeySwitchEditor::UpdateInfos()
{
    const QJsonArray hotkeys = storedHotkeys();
    if (hotkeys.isEmpty())
        return;
    for (int i = 0; i < 2; ++i)
        m_fields[i]->setText(HotkeySelectorDialog::displayForCanonical(hotkeys.at(i).toString()));
}

bool SystemHotkeySwitchEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (EditorFormKit::isFieldClick(event)) {
        if (watched == m_fields[0]) {
            openHotkeyDialog1();
            return true;
        }
        if (watched == m_fields[1]) {
            openHotkeyDialog2();
            return true;
        }
    }
    return BaseEditor::eventFilter(watched, event);
}

bool SystemHotkeySwitchEditor::execHotkeyDialog(const QString& initial, QString* canonical, QString* display)
{
    return EditorFormKit::runHotkeyDialog(initial, this, canonical, display);
}

void SystemHotkeySwitchEditor::openHotkeyDialog1()
{
    openHotkeyDialog(0);
}

void SystemHotkeySwitchEditor::openHotkeyDialog2()
{
    openHotkeyDialog(1);
}

void SystemHotkeySwitchEditor::openHotkeyDialog(int index)
{
    const QJsonArray hotkeys = storedHotkeys();
    const QString initial = index < hotkeys.size() ? hotkeys.at(index).toString() : QString();
    QString canonical;
    QString display;
    if (!execHotkeyDialog(initial, &canonical, &display))
        return;
    m_fields[index]->setText(display);
    if (index == 0)
        slotsEditingFinished(canonical);
    else
        slotsEditingFinished_down(canonical);
}

void SystemHotkeySwitchEditor::slotsEditingFinished(const QString& canonical)
{
    writeHotkey(0, canonical);
}

void SystemHotkeySwitchEditor::slotsEditingFinished_down(const QString& canonical)
{
    writeHotkey(1, canonical);
}

void SystemHotkeySwitchEditor::writeHotkey(int index, const QString& canonical)
{
    QJsonArray hotkeys = storedHotkeys();
    while (hotkeys.size() < index + 1)
        hotkeys.append(QString());
    hotkeys[index] = canonical;
    if (getTitle().isEmpty() && !m_fields[index]->text().isEmpty())
        setTitle(m_fields[index]->text());
    if (QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->updateActionParam(QStringLiteral("Hotkey"), hotkeys, true);
        item->setText(0, getTitle(), 0, true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    qCDebug(lcEditor) << "hotkey" << index << "lineEdit text " << m_fields[index]->text() << "title"
                             << getTitle();
}

int SystemHotkeySwitchEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_label2, width);
}

void SystemHotkeySwitchEditor::resizeEvent(QResizeEvent* event)
{
    BaseEditor::resizeEvent(event);
    EditorFormKit::fitContentsWidth(m_area, m_contents);
}

void SystemHotkeySwitchEditor::showEvent(QShowEvent* event)
{
    EditorFormKit::fitContentsWidth(m_area, m_contents);
    checkAccessibilityPrivilege();
    BaseEditor::showEvent(event);
}
