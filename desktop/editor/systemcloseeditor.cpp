#include "systemcloseeditor.h"

#include "customlineedit.h"
#include "itembeanprofile.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

SystemCloseEditor::SystemCloseEditor(QWidget* parent) : PathActionEditor(parent, QString())
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("SystemCloseEditorClass"));
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    buildPathRow(form);
    m_forceKill = new QCheckBox(tr("强制退出"), form);
    m_forceKill->setObjectName(QStringLiteral("force_kill"));
    m_forceKill->setChecked(true);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_filePath, 0, 1);
    grid->addWidget(m_openButton, 0, 2);
    grid->addWidget(m_forceKill, 1, 1);

    connect(m_forceKill, &QCheckBox::clicked, this, &SystemCloseEditor::ForceKillChanged);
}

void SystemCloseEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    const QJsonObject params = item ? item->m_actionParam : QJsonObject();
    {
        // A new action has no "Kill" yet: it shows force quit and stays without the key.
        const QSignalBlocker blocker(m_forceKill);
        m_forceKill->setChecked(params.value(QStringLiteral("Kill")).toBool(true));
    }
    showApplied(params.value(QStringLiteral("Path")).toString());
}

void SystemCloseEditor::ForceKillChanged(bool checked)
{
    if (const QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("Kill"), checked, true);
}

void SystemCloseEditor::update(QString& path)
{
    if (path.isEmpty())
        return;
    // The title is the name the user gave, before a link is followed.
    const QString title = EditorForm::baseTitle(path);
    const QFileInfo info(path);
    QString source;
    if (info.isSymLink()) {
        path = info.symLinkTarget();
        source = path;
    } else if (!applicationImage(path, source)) {
        source = path;
    }
    applyPath(title, source, path);
}
