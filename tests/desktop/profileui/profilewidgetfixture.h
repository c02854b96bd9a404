#pragma once

// What the profile management panel's test programs share: a real profile store in a
// temporary home, the panel's dialogs and file choosers answered by the test, and a loopback
// web service for the translation export.
#include "../common/zipbuilder.h"
#include "emptydevicestore.h"
#include "chainservice.h"
#include "peakmemory.h"
#include "../profilemanager/profilestorefixture.h"
#include "apptheme.h"
#include "appversion.h"
#include "common.h"
#include "confirmdialogimpl.h"
#include "devicemanager.h"
#include "inputdialogimpl.h"
#include "listwidgetitemdelegateforprofile.h"
#include "logcapture.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "profilewidget.h"
#include "qkeysequenceeditex.h"
#include "qlineeditex.h"
#include "settingsstore.h"
#include "shellcontext.h"
#include "toastdialogimpl.h"
#include "translatorresources.h"
#include "ui/mac/ui_profilewidget.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QRegularExpression>
#include <QTranslator>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QTest>

namespace {
class LanguageContext : public QObject, public ShellContext
{
public:
    QString getLanguageCode() override { return language; }
    int getKnobTriggerSmallWindowOpenStatus(const QString&) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
    QString language = QStringLiteral("fr_FR");
};

// A one-request-at-a-time HTTP server on loopback that answers every request with the status
// and body it is given and keeps the request targets it saw.
class LoopbackService : public QObject
{
public:
    LoopbackService()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    buffer[socket] += socket->readAll();
                    if (!buffer[socket].contains("\r\n\r\n"))
                        return;
                    // Taken whole: a socket made later at the same address starts with nothing.
                    targets << QString::fromLatin1(buffer.take(socket).split(' ').value(1));
                    const QByteArray reason = status == 200 ? "OK" : "Error";
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
                                  + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())); }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> buffer;
    QStringList targets;
    int status = 200;
    QByteArray body;
};

inline QStringList names(ProfileWidget& panel)
{
    QStringList result;
    for (int i = 0; i < panel.form()->listWidget->count(); ++i)
        result << panel.form()->listWidget->item(i)->text();
    return result;
}

inline QListWidgetItem* row(ProfileWidget& panel, const QString& name)
{
    const auto found = panel.form()->listWidget->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

inline void selectOnly(ProfileWidget& panel, const QStringList& rows)
{
    panel.form()->listWidget->clearSelection();
    for (const QString& name : rows)
        row(panel, name)->setSelected(true);
}

inline QWidget* visibleToast()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}


class ProfileWidgetFixture : public QObject
{
protected:
    void prepareCase();
    void prepareFunction();
    void endFunction();
    QString makeDevice(const QStringList& profiles, const QString& type = QStringLiteral("Deck"));
    std::unique_ptr<ProfileWidget> makePanel(const QString& device);

    QTemporaryDir m_root;
    LanguageContext m_context;
    QStringList m_modalRuns;
    QStringList m_noticeTexts;  // the labels of the dialogs run
    int m_answer = 1;
    QString m_openPath;
    QString m_savePath;
    QStringList m_saveProposals;
    int m_deviceCount = 0;
};

inline void ProfileWidgetFixture::prepareCase()
{
    prepareEmptyDeviceStore(m_root);
    if (QTest::currentTestFailed())
        return;
    qApp->setProperty("AppContext", QVariant::fromValue<QObject*>(&m_context));
    ProfileWidget::setTranslateExportOffered([] { return true; });
    ProfileWidget::setRunningApplications([] { return QHash<QString, QString>(); });
}

inline void ProfileWidgetFixture::prepareFunction()
{
    m_modalRuns.clear();
    m_noticeTexts.clear();
    m_saveProposals.clear();
    m_answer = 1;
    m_openPath.clear();
    m_savePath.clear();
    ProfileDialogs::setModalRunner([this](QDialog* dialog) {
        m_modalRuns << dialog->metaObject()->className();
        if (auto* confirm = qobject_cast<ConfirmDialogImpl*>(dialog))
            m_modalRuns.last() += QLatin1Char(':') + QString::number(confirm->dialogType());
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                m_noticeTexts << label->text();
        }
        return m_answer;
    });
    ProfileDialogs::setOpenFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return m_openPath; });
    ProfileDialogs::setSaveFileChooser([this](QWidget*, const QString&, const QString& proposal, const QString& filter) {
        m_saveProposals << proposal + QLatin1Char('|') + filter;
        return m_savePath;
    });
}

inline void ProfileWidgetFixture::endFunction()
{
    ProfileDialogs::setModalRunner({});
    ProfileDialogs::setOpenFileChooser({});
    ProfileDialogs::setSaveFileChooser({});
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget))
            widget->deleteLater();
    }
}

inline QString ProfileWidgetFixture::makeDevice(const QStringList& profiles, const QString& type)
{
    const QString device = QStringLiteral("SN-%1").arg(++m_deviceCount);
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck %1").arg(m_deviceCount), type,
                                                   device, QString());
    DeviceManager::instance().AddDeviceToProfile(device, QStringLiteral("Q310"));
    for (const QString& name : profiles)
        ProfileManager::instance()->createProfile(device, name, QPixmap(), QString());
    return device;
}

inline std::unique_ptr<ProfileWidget> ProfileWidgetFixture::makePanel(const QString& device)
{
    auto panel = std::make_unique<ProfileWidget>(nullptr);
    panel->resize(720, 516);
    panel->setCurrentDevice(DeviceManager::instance().deviceInfo(device).name, device);
    return panel;
}

} // namespace
