/*
 * Drives a three-page flow in one stacked widget: choose a type, pick an application, then fill in
 * the new preset. onSelectType() branches by type: 1 goes straight to the create page, 2 goes
 * through the application page, and 4 opens a file chooser and hands the file to the store. m_type
 * remembers the branch, and both onBack() and onCreateRequested() depend on it. An import comes
 * back through the store's signals, which ask for a name or report failure. Closing by accept() or
 * reject() resets the flow, so the same dialog object can be opened again.
 */
#include "profilecreatedialog.h"

#include "applicationwidget.h"
#include "confirmdialogimpl.h"
#include "createwidget.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "profileuilog.h"
#include "toastdialogimpl.h"
#include "typecontrol.h"
#include "typewidget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kSpacerHeight = 258;
// Qt's largest widget size; as a maximum height it lifts the limit set for the chooser.
constexpr int kUnbounded = 16777215;
const char kTransparent[] = "background: transparent; border: none;";
} // namespace

ProfileCreateDialog::ProfileCreateDialog(QWidget* parent) : BaseWidget(parent)
{
    m_typePage = new TypeControl(this);
    m_applicationPage = new ApplicationWidget(this);
    m_createPage = new CreateWidget(this);
    for (QWidget* page : {static_cast<QWidget*>(m_typePage), static_cast<QWidget*>(m_applicationPage),
                          static_cast<QWidget*>(m_createPage)}) {
        page->setAttribute(Qt::WA_TranslucentBackground);
        page->setStyleSheet(QString::fromLatin1(kTransparent));
    }
    m_applicationPage->setNavigationVisible(false);
    m_createPage->setNavigationVisible(false);

    // The stack is both a child of the dialog and held by unique_ptr. Members are destroyed before
    // the QWidget base deletes its children, and the stack leaves the child list as it goes, so it
    // is deleted once. The shortcut below relies on the same order.
    m_stack = std::make_unique<QStackedWidget>(this);
    m_stack->setAttribute(Qt::WA_TranslucentBackground);
    m_stack->setStyleSheet(QString::fromLatin1(kTransparent));
    m_stack->addWidget(m_typePage);
    m_stack->addWidget(m_applicationPage);
    m_stack->addWidget(m_createPage);
    const int chooserHeight = m_typePage->minimumSizeHint().height();
    setStackHeight(chooserHeight, chooserHeight);

    m_mainLayout->addWidget(m_stack.get(), 0, Qt::AlignBottom);
    // Under the chooser where the dialog has the room; it gives way where the screen is low.
    m_spacer = new QSpacerItem(0, kSpacerHeight, QSizePolicy::Minimum, QSizePolicy::Maximum);
    m_mainLayout->addSpacerItem(m_spacer);
    m_mainLayout->setStretch(1, 1);

    connect(m_typePage, &TypeControl::selectType, this, &ProfileCreateDialog::onSelectType);
    connect(m_typePage, &TypeControl::sigCancel, this, &ProfileCreateDialog::reject);
    connect(m_applicationPage, &ApplicationWidget::sigApplicationSelected, this, &ProfileCreateDialog::showCreatePage);
    connect(m_createPage, &CreateWidget::sigCreateRequested, this, &ProfileCreateDialog::onCreateRequested);

    // Drops connections already made from these three to the dialog, so that a click runs just the
    // handlers connected below.
    m_back->disconnect(this);
    m_title->disconnect(this);
    m_exit->disconnect(this);
    connect(m_back, &QToolButton::clicked, this, &ProfileCreateDialog::onBack);
    connect(m_title, &TvLabel::clicked, this, &ProfileCreateDialog::onBack);
    connect(m_exit, &QPushButton::clicked, this, &ProfileCreateDialog::reject);

    m_escape = std::make_unique<QShortcut>(QKeySequence(Qt::Key_Escape), this);
    m_escape->setContext(Qt::WindowShortcut);
    connect(m_escape.get(), &QShortcut::activated, this, [this] {
        if (isVisible() && isActiveWindow())
            reject();
    });

    ProfileManager* store = ProfileManager::instance();
    connect(store, &ProfileManager::sigSaveProfileMsg, this, &ProfileCreateDialog::onSaveProfileMsg);
    connect(store, &ProfileManager::installFinished, this,
            [this](qint64 id, bool ok, int) { onImportProfileResult(id, ok); });

    // Needs the stack, spacer and pages built above, since it resizes and resets them.
    showTypePage();
    setEnabled(false);
    setWindowModality(Qt::WindowModal);
}

ProfileCreateDialog::~ProfileCreateDialog() = default;

int ProfileCreateDialog::exec()
{
    return BaseWidget::exec();
}

void ProfileCreateDialog::accept()
{
    // The base closes the dialog first and the flow is reset afterwards, so the jump back to the
    // chooser is not seen while the dialog is still open.
    BaseWidget::accept();
    resetFlow();
}

void ProfileCreateDialog::reject()
{
    BaseWidget::reject();
    resetFlow();
}

// Returns to the state of a fresh dialog. The application page is reset here and not in
// showTypePage(), so stepping back to the chooser does not clear it.
void ProfileCreateDialog::resetFlow()
{
    m_type = 0;
    m_applicationPage->reset();
    showTypePage();
}

// The timer is bound to the dialog, so if the dialog is destroyed within the 200 ms the callback
// is dropped.
void ProfileCreateDialog::showEvent(QShowEvent* event)
{
    // Only the first opening is disabled: a click carried over from the opening click is lost.
    if (!isEnabled())
        QTimer::singleShot(200, this, [this] { setEnabled(true); });
    BaseWidget::showEvent(event);
}

void ProfileCreateDialog::keyPressEvent(QKeyEvent* event)
{
    qCDebug(lcProfileUi) << "ProfileCreateDialog::keyPressEvent" << event;
    if (event->key() == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    BaseWidget::keyPressEvent(event);
}

// Equal values pin the stack to one height, as for the chooser; 0 and kUnbounded let it take
// whatever the layout gives.
void ProfileCreateDialog::setStackHeight(int minimum, int maximum)
{
    m_stack->setMinimumHeight(minimum);
    m_stack->setMaximumHeight(maximum);
}

void ProfileCreateDialog::showTypePage()
{
    m_stack->setCurrentWidget(m_typePage);
    const int height = m_typePage->minimumSizeHint().height();
    setStackHeight(height, height);
    m_spacer->changeSize(0, kSpacerHeight, QSizePolicy::Minimum, QSizePolicy::Maximum);
    // A spacer resized after it was added has no effect until the layout is invalidated.
    m_mainLayout->invalidate();
    m_typePage->reset();
    m_title->setText(BaseWidget::getDes());
}

void ProfileCreateDialog::showApplicationPage()
{
    m_stack->setCurrentWidget(m_applicationPage);
    setStackHeight(0, kUnbounded);
    // The spacer shrinks to nothing, so the page gets the room that was kept free under the
    // chooser.
    m_spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Maximum);
    m_mainLayout->invalidate();
    m_title->setText(m_applicationPage->getDes());
}

// Serves both branches. A named application fills the page here and sets type 2; the
// default-preset branch has filled the page itself and passes an empty AppData, so the block is
// skipped and its values stay.
void ProfileCreateDialog::showCreatePage(const AppData& appInfo)
{
    if (!appInfo.name.isEmpty()) {
        m_type = 2;
        m_createPage->setType(2);
        m_createPage->setDes(appInfo.name);
        m_createPage->setPath(appInfo.path);
        m_createPage->setProfileIcon(appInfo.icon);
        m_createPage->setProduct(m_product);
        m_createPage->setProductIcon(m_productIconPath);
        m_createPage->setModel(m_model);
    }
    m_createPage->setBackgroundEnable(false);
    m_stack->setCurrentWidget(m_createPage);
    setStackHeight(0, kUnbounded);
    m_spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Maximum);
    m_mainLayout->invalidate();
    m_title->setText(m_createPage->getDes());
}

void ProfileCreateDialog::onSelectType(int type)
{
    // Stored before the branch runs, so it holds the chosen number even when the file chooser is
    // cancelled.
    m_type = type;
    switch (type) {
    case 4: {
        const QString path = ProfileDialogs::openFileName(this, tr("导入配置"), ProfileDialogs::profileDefaultDir(),
                                                          tr("tdProfile (*.taveloDeckProfile *.zip)"));
        // A cancelled chooser or a path that is not a file leaves the user on the chooser page.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        // Remembers the folder alone: "/home/me/a.zip" gives "/home/me".
        ProfileDialogs::setProfileDefaultDir(path.left(path.lastIndexOf(QLatin1Char('/'))));
        // The id -1 marks an import without a target profile; onImportProfileResult() reports
        // failures for that id.
        ProfileManager::instance()->importProfile(path, -1, QString());
        return;
    }
    case 2:
        m_applicationPage->setBackgroundEnable(false);
        m_applicationPage->setType(2);
        m_applicationPage->setModel(m_model);
        m_applicationPage->setProductIconPath(m_productIconPath);
        m_applicationPage->setProduct(m_product);
        // Comes after the setters, so the page is initialised with the type, model and product
        // already in place.
        m_applicationPage->init();
        showApplicationPage();
        return;
    case 1:
        m_createPage->setType(1);
        m_createPage->setDes(tr("预设文件"));
        m_createPage->setModel(m_model);
        m_createPage->setProductIcon(m_productIconPath);
        m_createPage->setProduct(m_product);
        m_createPage->setProfileIcon(QPixmap(QStringLiteral(":/profileui/images/defaultProfile_2.png")));
        showCreatePage(AppData());
        return;
    default:
        return;
    }
}

// Steps back one page: the chooser closes the dialog, the application page returns to the chooser,
// and the create page returns to the application page for type 2 or to the chooser for type 1.
void ProfileCreateDialog::onBack()
{
    if (m_stack->currentWidget() == m_typePage) {
        reject();
        return;
    }
    if (m_stack->currentWidget() == m_applicationPage || m_type != 2) {
        showTypePage();
        return;
    }
    showApplicationPage();
}

// Creates the preset after up to two questions: whether to go on although the application is
// already linked, and the name check. A refusal at either one takes the overlay away and leaves
// the dialog open with its entries.
void ProfileCreateDialog::onCreateRequested()
{
    ProfileManager* store = ProfileManager::instance();
    enableOverlay(true);
    QString name;
    QString appPath;
    if (m_type == 1) {
        name = store->checkDefaultProfileName(m_product, m_createPage->profileDescription());
    } else {
        name = store->checkNonDefaultProfileName(m_product, m_createPage->profileDescription());
        appPath = m_createPage->path();
        if (!appPath.isEmpty() && !store->getProfileApp(m_product, appPath).isEmpty()) {
            auto* confirm = new ConfirmDialogImpl(DialogQuestion, nullptr);
            confirm->setDialogTitle(QCoreApplication::translate("UiStrings", "该应用已有绑定预设"));
            confirm->setContent(QCoreApplication::translate(
                "UiStrings", "已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？"));
            confirm->show();
            // The question is shown first so that it can be centred on this window;
            // ProfileDialogs::exec() then shows it again as modal.
            centreOnWindow(confirm, this);
            const int answer = ProfileDialogs::exec(confirm);
            delete confirm;
            if (answer != 1) {
                enableOverlay(false);
                return;
            }
            // Going on creates the preset without a link, so the application's existing preset
            // keeps its own.
            appPath.clear();
        }
    }
    const int result = TypeWidget::checkName(m_product, name, 3, this);
    enableOverlay(false);
    if (result != 1)
        return;
    store->createProfile(m_product, name, m_createPage->profileIcon(), appPath);
    accept();
}

void ProfileCreateDialog::onSaveProfileMsg(const QString& type, const QString& sn, const QString& path,
                                           const QString& name, qint64 id)
{
    enableOverlay(true);
    // A copy, because checkName() may change the name and the argument is const.
    QString chosen = name;
    // Names are checked against the device the import goes to.
    const int result = TypeWidget::checkName(sn.isEmpty() ? m_product : sn, chosen, 3, this);
    enableOverlay(false);
    if (result == 1)
        ProfileManager::instance()->importProfile(path, chosen, id, type, sn);
    else
        ProfileManager::instance()->discardStagedImport(path); // the unpacked copy is not wanted
    // The dialog closes whether the import went on or was discarded.
    accept();
}

void ProfileCreateDialog::onImportProfileResult(qint64 id, bool result)
{
    // Success is silent here, and so are results for other ids, which belong to imports with a
    // target profile.
    if (id != -1 || result)
        return;
    auto* toast = new ToastDialogImpl(ToastImportFailed, ToastLayoutStandard, nullptr);
    toast->setAutoClose(2000);
    toast->exec();
    centreOnWindow(toast, this);
}
