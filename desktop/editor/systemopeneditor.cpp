#include "systemopeneditor.h"

#include "appleappinfo.h"
#include "customlineedit.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

SystemOpenEditor::SystemOpenEditor(QWidget* parent) : BaseEditor(parent)
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("SystemOpenEditorClass"));
    auto* row = new QHBoxLayout(form);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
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
    m_openButton->setToolTip(tr("选择文件…"));
    row->addWidget(m_label);
    row->addWidget(m_filePath, 1);
    row->addWidget(m_openButton);

    m_filePath->installEventFilter(this);
    connect(m_openButton, &QToolButton::clicked, this, &SystemOpenEditor::OpenFile);
    connect(m_filePath, &CustomLineEdit::dragSignals, this, &SystemOpenEditor::slotsSetText);
}

void SystemOpenEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    const QString path = item ? item->m_actionParam.value(QStringLiteral("Path")).toString() : QString();
    m_filePath->setText(path);
    m_lastApplied = m_filePath->text();
}

int SystemOpenEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignLabels({m_label}, width);
}

void SystemOpenEditor::profileAboutToChange()
{
    // Only the last applied path is kept, and the next load replaces it.
}

bool SystemOpenEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A typed path takes the way of a dropped one once the field is left. File names differ by
    // letter case here, so a change of case alone is a different path.
    if (watched == m_filePath && event->type() == QEvent::FocusOut && m_filePath->text() != m_lastApplied) {
        const QString text = m_filePath->text();
        emit m_filePath->dragSignals(text, text);
    }
    return BaseEditor::eventFilter(watched, event);
}

void SystemOpenEditor::OpenFile()
{
    const QPointer<SystemOpenEditor> self(this);
    const QStringList files = m_chooseFiles(window(), QStringLiteral("Open"), AppInfo::applicationsFolder(),
                                            tr("所有文件 (*.*)"), QFileDialog::DontResolveSymlinks);
    // The editor may have been closed while the dialog was open.
    if (!self || files.isEmpty())
        return;
    QString path = files.first();
    update(path);
}

void SystemOpenEditor::slotsSetText(QString imagePath, QString path)
{
    Q_UNUSED(imagePath);
    path = EditorForm::cleanPath(path);
    update(path);
}

void SystemOpenEditor::update(QString& path)
{
    if (path.isEmpty())
        return;
    const QString title = EditorForm::baseTitle(path);
    IconManager* icons = IconManager::GetInstance();
    const QFileInfo info(path);
    QString source;
    if (info.isSymLink() || (info.isExecutable() && !info.isDir())) {
        source = icons->saveExeImg(path);
    } else if (info.isDir()) {
        path = info.absoluteFilePath();
        source = icons->saveExeImg(path);
    } else if (path.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive)) {
        source = icons->saveIcoImg(path);
    } else if (IconManager::isImageFile(path)) {
        if (info.suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0 && CheckGifExceedsLimit(path)) {
            qCInfo(lcActionEditors) << "open editor: the animation is too large for a key:" << path;
            showGifExceedsLimitMessage();
            return;
        }
        source = path;
    }
    const QString image = source.isEmpty() ? QString() : icons->scaledImg(source, 196, 196, false);

    setTitle(title);
    m_filePath->setText(path);
    m_lastApplied = m_filePath->text();

    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    item->setText(0, title, 0, true);
    if (!image.isEmpty())
        item->updateIcon(image, 2, 0, true);
    item->updateActionParam(QStringLiteral("Path"), path, true);
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}
