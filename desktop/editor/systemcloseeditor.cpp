#include "systemcloseeditor.h"

#include "appleappinfo.h"
#include "customlineedit.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

SystemCloseEditor::SystemCloseEditor(QWidget* parent) : BaseEditor(parent)
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("SystemCloseEditorClass"));
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    m_label = new QLabel(tr("应用/文件："), form);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filePath = new CustomLineEdit(form);
    m_filePath->setObjectName(QStringLiteral("file_path"));
    m_filePath->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_filePath->setAcceptDrops(true);
    m_openButton = new QToolButton(form);
    m_openButton->setObjectName(QStringLiteral("open_exe"));
    m_openButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/open_file.png")));
    m_openButton->setText(QStringLiteral("..."));
    m_forceKill = new QCheckBox(tr("强制退出"), form);
    m_forceKill->setObjectName(QStringLiteral("force_kill"));
    m_forceKill->setChecked(true);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_filePath, 0, 1);
    grid->addWidget(m_openButton, 0, 2);
    grid->addWidget(m_forceKill, 1, 1);

    m_filePath->installEventFilter(this);
    connect(m_forceKill, &QCheckBox::clicked, this, &SystemCloseEditor::ForceKillChanged);
    connect(m_openButton, &QToolButton::clicked, this, &SystemCloseEditor::OpenFile);
    connect(m_filePath, &CustomLineEdit::dragSignals, this, &SystemCloseEditor::slotsSetText);
}

void SystemCloseEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    const QJsonObject params = item ? item->m_actionParam : QJsonObject();
    m_filePath->setText(params.value(QStringLiteral("Path")).toString());
    {
        // A new action has no "Kill" yet: it shows force quit and stays without the key.
        const QSignalBlocker blocker(m_forceKill);
        m_forceKill->setChecked(params.value(QStringLiteral("Kill")).toBool(true));
    }
    m_lastApplied = m_filePath->text();
}

int SystemCloseEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignLabels({m_label}, width);
}

void SystemCloseEditor::profileAboutToChange()
{
    // Only the last applied path is kept, and the next load replaces it.
}

bool SystemCloseEditor::eventFilter(QObject* watched, QEvent* event)
{
    // File names differ by letter case here, so a change of case alone is a different path.
    if (watched == m_filePath && event->type() == QEvent::FocusOut && m_filePath->text() != m_lastApplied) {
        const QString text = m_filePath->text();
        emit m_filePath->dragSignals(text, text);
    }
    return BaseEditor::eventFilter(watched, event);
}

void SystemCloseEditor::OpenFile()
{
    const QPointer<SystemCloseEditor> self(this);
    const QStringList files = m_chooseFiles(window(), QStringLiteral("Open"), AppInfo::applicationsFolder(),
                                            QString(), QFileDialog::DontResolveSymlinks);
    if (!self || files.isEmpty())
        return;
    QString path = files.first();
    update(path);
}

void SystemCloseEditor::ForceKillChanged(bool checked)
{
    if (const QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("Kill"), checked, true);
}

void SystemCloseEditor::slotsSetText(QString imagePath, QString path)
{
    Q_UNUSED(imagePath);
    path = EditorForm::cleanPath(path);
    update(path);
}

void SystemCloseEditor::update(QString& path)
{
    if (path.isEmpty())
        return;
    // The title is the name the user gave, before a link is followed.
    const QString title = EditorForm::baseTitle(path);
    IconManager* icons = IconManager::GetInstance();
    const QFileInfo info(path);
    QString source;
    if (info.isSymLink()) {
        path = info.symLinkTarget();
        source = path;
    } else if (info.isExecutable() && !info.isDir()) {
        source = icons->saveExeImg(path);
    } else if (info.isDir()) {
        path = info.absoluteFilePath();
        source = icons->saveExeImg(path);
    } else if (path.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive)) {
        source = icons->saveIcoImg(path);
    } else {
        source = path;
    }
    const QString image = source.isEmpty() ? QString() : icons->scaledImg(source, 196, 196, false);

    setTitle(title);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (item) {
        item->setText(0, title, 0, true);
        if (!image.isEmpty())
            item->updateIcon(image, 2, 0, true);
        item->updateActionParam(QStringLiteral("Path"), path, true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    m_filePath->setText(path);
    m_lastApplied = m_filePath->text();
}
