#include "updatedlg.h"

#include "confirmdialogimpl.h"
#include "customwebpage.h"
#include "downloadfilehttp.h"
#include "modaldialogrunner.h"
#include "settingslog.h"
#include "updatedlgform.h"

#include <screenfit.h>
#include <serviceorigin.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPalette>
#include <QProcess>
#include <QSettings>

#include <algorithm>

namespace {
bool isDarkScheme()
{
    return QApplication::palette().color(QPalette::Current, QPalette::Window).lightness() < 128;
}
}  // namespace

updatedlg::updatedlg(QWidget *parent)
    : QDialog(parent), m_ui(new Ui_updatedlg), m_download(new DownloadFileHttp)
{
    m_ui->setupUi(this);
    m_ui->webEngineView->setPage(new CustomWebPage(m_ui->webEngineView));
    m_ui->webEngineView->setContextMenuPolicy(Qt::NoContextMenu);
    m_ui->progressBar->setMinimum(0);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_ui->lb_img->setPixmap(QPixmap(QStringLiteral(":/TaveloDeck/resource/logo.png"))
                                .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_ui->progressBar->hide();
    // Without a page to open the release notes' place stays empty.
    m_ui->pbtn_notes->hide();
    m_ui->lb_title->setText(tr("现在有新版本的 Tavelo Studio!"));
    m_ui->lb_context->setWordWrap(true);
    m_ui->lb_title->setStyleSheet(
        QStringLiteral("font-style: normal; text-align: left; font-weight: 500; font-size: 16px;"));
    m_ui->lb_context->setStyleSheet(QStringLiteral("font-style: normal; text-align: left; font-size: 14px;"));
    m_ui->verticalLayout->setAlignment(m_ui->progressBar, Qt::AlignLeft);
    fitTextsToWidth();
    setupStyle();
    // A loaded page is drawn on the web's own white ground: a page without a background of its
    // own has the browser's black text, unreadable on the dialog's dark ground.
    connect(m_ui->webEngineView, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_notesLoaded = ok;
        setupStyle();
    });
    connect(m_download, &DownloadFileHttp::currentProgress, this, &updatedlg::onProgress);
    connect(m_download, &DownloadFileHttp::downloadFinished, this, &updatedlg::onDownloadFinished);
    setWindowIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/logo.png")));
    setWindowTitle(tr("软件更新"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Its whole 800 x 600 where the screen's free area holds it; below that the release notes,
    // which scroll, give up the height the dialog lacks, so that its buttons stay on the screen.
    const QSize wanted = size();
    const int notesHeight = m_ui->notesStack->minimumHeight();
    new ScreenFit::MinimumKeeper(this, wanted, [this, wanted, notesHeight](const QSize &least) {
        constexpr int kNotesLeast = 120;
        const int notes = std::max(kNotesLeast, notesHeight - (wanted.height() - least.height()));
        m_ui->notesStack->setMinimumHeight(notes);
        m_ui->webEngineView->setMinimumHeight(notes);
    });

    m_launcher = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    m_verifier = [](const QString &path) {
        // Linux packages carry no platform code signature; size and MD5 were checked already.
        qCInfo(lcSettings) << "No code-signature check on this platform; accepting" << path;
        return true;
    };
    m_quit = [] { QCoreApplication::quit(); };
}

updatedlg::~updatedlg()
{
    releaseDownload();
    delete m_ui;
}

QString updatedlg::skipVersionsKey()
{
    return QStringLiteral("SkipVersions");
}

void updatedlg::setContext(const QString &newVersion, const QString &currentVersion)
{
    m_newVersion = newVersion;
    m_ui->lb_context->setText(
        tr("Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . \n是否要立即安装?").arg(newVersion, currentVersion));
}

void updatedlg::setUrl(const QString &url)
{
    qCDebug(lcSettings) << "更新内容如下：" << url;
    m_notesUrl.clear();
    m_ui->pbtn_notes->hide();
    if (url.isEmpty())
        return;
    const QUrl page(url);
    if (!ServiceOrigin::isAcceptable(page)) {
        qCWarning(lcSettings).noquote() << "Release notes page refused," << ServiceOrigin::refusal(page) + QLatin1Char(':')
                                        << ServiceOrigin::shown(page);
        return;
    }
    m_notesUrl = page;
    m_ui->pbtn_notes->show();
}

void updatedlg::on_pbtn_notes_clicked()
{
    if (m_notesUrl.isEmpty())
        return;
    qCInfo(lcSettings) << "Release notes opened:" << m_notesUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    m_ui->notesStack->setCurrentWidget(m_ui->webEngineView);
    m_ui->webEngineView->load(m_notesUrl);
}

void updatedlg::setDownloadPath(const QString &url)
{
    m_downloadUrl = url;
}

void updatedlg::setSavePath(const QString &folder)
{
    m_savePath = folder;
}

void updatedlg::setExpectedPackage(qint64 size, const QString &md5)
{
    m_expectedSize = size;
    m_expectedMd5 = md5.trimmed();
}

void updatedlg::setForceUpdate(bool force)
{
    m_forceUpdate = force;
    m_ui->pbtn_close->setVisible(!force);
    m_ui->pbtn_close2->setVisible(!force);
    if (force)
        setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
}

void updatedlg::show()
{
    if (m_forceUpdate)
        ModalDialogRunner::run(this);
    else
        QDialog::show();
}

void updatedlg::setupStyle()
{
    const bool dark = isDarkScheme();
    const QString text = dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
    const QString hover = dark ? QStringLiteral("#3a3a3c") : QStringLiteral("#e0eef9");
    setStyleSheet(QStringLiteral("color: %1;").arg(text));
    const QString button =
        QStringLiteral("QPushButton { background-color: transparent; border: 1px solid #0078D4; border-radius: 4px; "
                       "color: %1; padding: 4px 12px; }QPushButton:hover { background-color: %2; border: 1px solid "
                       "#0078D4; border-radius: 4px; color: %1; padding: 4px 12px; }")
            .arg(text, hover);
    // Until the release notes load (or when there are none), the page shows the dialog's ground,
    // not a white box.
    m_ui->webEngineView->page()->setBackgroundColor(m_notesLoaded ? QColor(Qt::white)
                                                                  : QApplication::palette().color(QPalette::Window));
    m_ui->pbtn_close->setStyleSheet(button);
    m_ui->pbtn_close2->setStyleSheet(button);
    m_ui->pbtn_download->setStyleSheet(button);
    m_ui->pbtn_notes->setStyleSheet(button);
}

void updatedlg::fitTextsToWidth()
{
    // The 64 px logo, the spacing and the margins leave the texts less than their minimum width
    // (678 of the dialog's 800 px, less on a narrower screen): they wrap and end inside the
    // dialog all the same, and the progress bar ends where they end, the dialog's margin from its
    // right edge.
    constexpr int kTextsLeast = 698;
    const int overhang = std::max(0, 18 + 64 + 22 + kTextsLeast + 18 - width());
    for (QLabel *label : {m_ui->lb_title, m_ui->lb_context})
        label->setContentsMargins(0, 0, overhang, 0);
    m_ui->progressBar->setFixedWidth(kTextsLeast - overhang);
}

void updatedlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitTextsToWidth();
}

bool updatedlg::event(QEvent *event)
{
    if (event->type() == QEvent::ThemeChange) {
        qCDebug(lcSettings) << "Theme changed. Dark mode:" << isDarkScheme();
        setupStyle();
    }
    return QWidget::event(event);
}

void updatedlg::on_pbtn_download_clicked()
{
    const QString text = m_ui->pbtn_download->text();
    if (text == tr("取消") || text == tr("完成")) {
        close();
        return;
    }
    if (m_downloadUrl.isEmpty())
        return;
    m_ui->progressBar->show();
    m_ui->lb_context->hide();
    if (!m_download) {
        qCDebug(lcSettings) << "================================= 下载失败. m_download = nullptr";
        return;
    }
    // A package is kept only when it matches the size and MD5 the update check announced. The
    // service may announce neither: an https package is then taken on the strength of TLS and a
    // size cap, an http one is refused.
    CheckedDownload::Expected expected;
    expected.size = m_expectedSize > 0 ? m_expectedSize : -1;
    expected.md5 = m_expectedMd5;
    expected.maxSize = CheckedDownload::kInstallerMaxSize;
    expected.httpsWithoutMd5 = true;
    m_download->setExpectedFile(expected);
    const bool started = m_download->startDownload(m_downloadUrl, m_savePath);
    m_ui->pbtn_download->setText(tr("取消"));
    m_ui->pbtn_close->hide();
    m_ui->pbtn_close2->hide();
    m_ui->pbtn_download->setDefault(true);
    if (!started) {
        qCWarning(lcSettings) << "Update package download could not start:" << m_downloadUrl;
        showFailed(refusalText(m_download->lastRefusal()));
    }
}

QString updatedlg::refusalText(CheckedDownload::Refusal refusal)
{
    switch (refusal) {
    case CheckedDownload::Refusal::NoChecksumOverPlainHttp:
        return tr("下载已拒绝:未加密的 http 地址,且没有校验值");
    case CheckedDownload::Refusal::AddressRefused:
        return tr("下载已拒绝:新版本的地址不被允许");
    case CheckedDownload::Refusal::ChecksumMissing:
        return tr("下载已拒绝:更新没有给出有效的校验值");
    default:
        return QString();
    }
}

void updatedlg::on_pbtn_close_clicked()
{
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    QString list = settings.value(skipVersionsKey(), QString()).toString();
    if (list.isEmpty())
        list = m_newVersion;
    else if (!list.split(QLatin1Char(',')).contains(m_newVersion))
        list += QLatin1Char(',') + m_newVersion;
    settings.setValue(skipVersionsKey(), list);
    close();
}

void updatedlg::on_pbtn_close2_clicked()
{
    close();
}

void updatedlg::onProgress(qint64, qint64, double ratio)
{
    m_ui->progressBar->setValue(int(ratio * 100));
}

void updatedlg::showFailed(const QString &why)
{
    m_ui->progressBar->hide();
    m_ui->lb_context->hide();
    m_ui->pbtn_close->hide();
    m_ui->pbtn_close2->hide();
    m_ui->lb_title->setText(why.isEmpty() ? tr("下载失败,可能是新版本地址异常!") : why);
    m_ui->pbtn_download->setText(tr("完成"));
}

void updatedlg::onDownloadFinished(const QString &path, bool ok)
{
    m_ui->progressBar->hide();
    if (!ok) {
        showFailed();
        return;
    }
    // Size and MD5 were checked by the downloader; the platform's signature check comes last.
    if (!m_verifier || !m_verifier(path)) {
        qCWarning(lcSettings) << "Update package refused by the signature check; deleted" << path;
        QFile::remove(path);
        showFailed();
        return;
    }
    if (!m_launcher || !m_launcher(QStringLiteral("xdg-open"), {path})) {
        qCWarning(lcSettings) << "Could not hand the update package to the system:" << path;
        showFailed();
        return;
    }
    qCInfo(lcSettings) << "Update package opened, quitting:" << path;
    m_installState = 1;
    requestQuit();
}

void updatedlg::requestQuit()
{
    if (m_quit)
        m_quit();
}

void updatedlg::releaseDownload()
{
    if (DownloadFileHttp *download = m_download) {
        m_download = nullptr;
        download->disconnect(this);
        download->stop();  // a checked download leaves no partial package
        download->deleteLater();
    }
}

void updatedlg::closeEvent(QCloseEvent *event)
{
    if (m_forceUpdate && m_installState == 0) {
        auto *confirm = new ConfirmDialogImpl(DialogCallerQuestion, this);
        confirm->setDialogTitle(tr("确定要取消升级吗？"));
        confirm->setContent(tr("取消后应用将关闭，下次启动仍会提示升级哦～"));
        // Its confirm button ends the upgrade and the application.
        confirm->setDestructive();
        bool accepted = false;
        connect(confirm, &QDialog::accepted, this, [&accepted] { accepted = true; });
        ModalDialogRunner::run(confirm);
        delete confirm;
        if (accepted) {
            emit closeDialog();
            QDialog::closeEvent(event);
            releaseDownload();
            requestQuit();
        }
        // The close itself is ignored: in forced mode only quitting ends the dialog.
        event->ignore();
        return;
    }
    emit closeDialog();
    QDialog::closeEvent(event);
    releaseDownload();
    if (m_forceUpdate)
        requestQuit();
}

void updatedlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
