// The window's modal notice, and the service origins of the installation, read as the log upload
// is set up.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <checkeddownload.h>
#include <confirmdialogimpl.h>
#include <datapaths.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <loguploaderthread.h>
#include <modaldialogrunner.h>
#include <serviceorigin.h>
#include <settingdialog.h>
#include <settingsstore.h>
#include <updatedlg.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QOperatingSystemVersion>
#include <QSettings>
#include <QSysInfo>

bool TaveloDeck::showMessageBox(const QString &text, bool withCancel)
{
    ConfirmDialogImpl notice(withCancel ? DialogQuestion : DialogNotice, this);
    notice.setObjectName(QStringLiteral("windowNotice"));
    notice.setContent(text);
    return ModalDialogRunner::run(&notice) == QDialog::Accepted;
}

void TaveloDeck::initLogUploader()
{
    // The service hosts are settings of the installation; the built-in ones serve otherwise.
    // Read through the one settings store, so the clock module's help links see the same file.
    const auto settings = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    m_updateService.setOrigin(
        ServiceOrigin::fromSetting(QStringLiteral("UpdateServiceOrigin"),
                                   settings->value(QStringLiteral("UpdateServiceOrigin")).toString(),
                                   QUrl(QString::fromLatin1(UpdateService::kBuiltInOrigin))));
    m_playMenus.setDocsOrigin(ServiceOrigin::fromSetting(QStringLiteral("DocsOrigin"),
                                                         settings->value(QStringLiteral("DocsOrigin")).toString(),
                                                         m_playMenus.docsOrigin()));

    m_logUpload.init();
}
