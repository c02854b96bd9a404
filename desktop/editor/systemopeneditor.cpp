#include "systemopeneditor.h"

#include "customlineedit.h"
#include "iconmanager.h"
#include "itembeanprofile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

SystemOpenEditor::SystemOpenEditor(QWidget* parent) : PathActionEditor(parent, tr("所有文件 (*.*)"))
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("SystemOpenEditorClass"));
    auto* row = new QHBoxLayout(form);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    buildPathRow(form);
    m_openButton->setToolTip(tr("选择文件…"));
    row->addWidget(m_label);
    row->addWidget(m_filePath, 1);
    row->addWidget(m_openButton);
}

void SystemOpenEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    showApplied(item ? item->m_actionParam.value(QStringLiteral("Path")).toString() : QString());
}

void SystemOpenEditor::update(QString& path)
{
    if (path.isEmpty())
        return;
    const QString title = EditorForm::baseTitle(path);
    const QFileInfo info(path);
    QString source;
    if (info.isSymLink()) {
        source = IconManager::GetInstance()->saveExeImg(path);
    } else if (!applicationImage(path, source) && IconManager::isImageFile(path)) {
        if (info.suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0 && CheckGifExceedsLimit(path)) {
            qCInfo(lcEditor) << "open editor: the animation is too large for a key:" << path;
            showGifExceedsLimitMessage();
            return;
        }
        source = path;
    }
    applyPath(title, source, path);
}
