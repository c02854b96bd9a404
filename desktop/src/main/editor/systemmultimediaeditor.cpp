/*
 * Shows the stored media key in one combo box and, when the box changes, writes the new key and,
 * while the default icon is in use, a matching picture. Names, texts and images are parallel lists
 * from EditorFormKit joined by the box index, so they must agree in order and length. UpdateInfos
 * blocks the box's signals, which keeps a refresh from being taken for a choice.
 */
#include "systemmultimediaeditor.h"

#include "editorformkit.h"
#include "editorlog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "openaccessibilitywidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

SystemMultiMediaEditor::SystemMultiMediaEditor(QWidget* parent)
    : BaseEditor(parent), m_names(EditorFormKit::mediaKeyNames()), m_images(EditorFormKit::mediaKeyImages())
{
    const EditorFormKit::ScrollForm form = EditorFormKit::buildScrollForm(this);
    m_notice = new OpenAccessibilityWidget(form.contents);
    m_notice->setObjectName(QStringLiteral("widget"));
    form.grid->addWidget(m_notice, 0, 1);
    m_label = EditorFormKit::rowLabel(QStringLiteral("label"),
                                      QCoreApplication::translate("SystemMultiMediaEditorClass", "热键："),
                                      form.contents);
    form.grid->addWidget(m_label, 1, 0);
    m_media = new QComboBox(form.contents);
    m_media->setObjectName(QStringLiteral("media"));
    m_media->setFixedHeight(32);
    m_media->addItems(EditorFormKit::mediaKeyTexts());
    m_media->setCurrentIndex(0);
    form.grid->addWidget(m_media, 1, 1);
    EditorFormKit::finishGrid(form.grid);

    // Connected after the entries and the starting index are set, since either would otherwise run
    // OnMediaChanged during construction.
    connect(m_media, &QComboBox::currentIndexChanged, this, &SystemMultiMediaEditor::OnMediaChanged);
    m_notice->updateUI();
}

SystemMultiMediaEditor::~SystemMultiMediaEditor() = default;

void SystemMultiMediaEditor::UpdateInfos()
{
    const QString hotkey = EditorFormKit::stringParam(GetActionParam(), QStringLiteral("Hotkey"));
    const int index = m_names.indexOf(hotkey);
    // Opening writes nothing: the box shows what is stored, and a key this editor does not
    // know (a newer build's, or none) stays stored, the box showing no entry until the user
    // picks one. A new action starts with play/pause when it is placed.
    if (index < 0)
        qCInfo(lcEditor) << "media-key editor: hotkey" << hotkey << "is not one of the media keys; it is kept";
    // Without the blocker, showing an unknown key would emit index -1, and OnMediaChanged would
    // overwrite that key with an empty string.
    const QSignalBlocker blocker(m_media);
    m_media->setCurrentIndex(index);
}

void SystemMultiMediaEditor::OnMediaChanged(int index)
{
    QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    const bool inTable = index >= 0 && index < m_names.size();
    // An index of -1 stores an empty hotkey and then returns at the next check, so m_images is
    // read only with an index that is valid for m_names.
    item->updateActionParam(QStringLiteral("Hotkey"), inTable ? m_names.at(index) : QString(), true);
    if (!inTable || !item->isDefaultIcon(0))
        return;
    QString folder = pluginPath();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');  // a folder handed over without its separator still works
    // A folder of /p/media leads to /p/media/Images/ plus the image name and .png; an empty folder
    // gives a path relative to the working directory.
    const QString path = folder + QStringLiteral("Images/") + m_images.at(index) + QStringLiteral(".png");
    item->updateIcon(path, 0, 0, true);
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}

int SystemMultiMediaEditor::AlignTitleWidth(int width)
{
    return EditorFormKit::alignLabel(m_label, width);
}
