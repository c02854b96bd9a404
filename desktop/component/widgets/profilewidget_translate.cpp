// The translation export of the profile management panel: the profile's texts and hotkeys go to
// the translation web service, its table is stored as the profile's "translator.json", and the
// profile is exported with it.
#include "profilewidget.h"

#include "appversion.h"
#include "baseinfo.h"
#include "common.h"
#include "confirmdialogimpl.h"
#include "devicemanager.h"
#include "filefunc.h"
#include "httpdoor.h"
#include "itembeanprofile.h"
#include "logredaction.h"
#include "profiledialogs.h"
#include "profileuilog.h"
#include "replyfailure.h"
#include "screenfit.h"
#include "shellcontext.h"
#include "ui/mac/ui_profilewidget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QListWidget>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
const QString kTranslatorFile = QStringLiteral("translator.json");
// The answer translates the texts of the request, and the request carries them all in its
// address, which a web server takes up to some KiB: a table past this is not the service's.
constexpr qint64 kMaxTranslateAnswerBytes = qint64(2) << 20;

void appendOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}
} // namespace

QMap<QString, QString> ProfileWidget::translateLanguages()
{
    // Named in the window's language, so a user can find the language the profile goes to.
    static const struct { const char* name; const char* code; } table[] = {
        {QT_TR_NOOP("中文"), "zh_CN"},     {QT_TR_NOOP("繁体中文"), "zh_HK"}, {QT_TR_NOOP("英语"), "en_US"},
        {QT_TR_NOOP("日文"), "ja_JP"},     {QT_TR_NOOP("德文"), "de_DE"},     {QT_TR_NOOP("葡萄牙语"), "pt_PT"},
        {QT_TR_NOOP("西班牙语"), "es_ES"}, {QT_TR_NOOP("韩语"), "ko_KR"},
    };
    QMap<QString, QString> languages;
    for (const auto& entry : table)
        languages.insert(tr(entry.name), QString::fromLatin1(entry.code));
    return languages;
}

void ProfileWidget::setTranslateExportEnable()
{
    if (!m_translateExportAction)
        return;
    // The export works on the panel's device, so that device's type decides.
    const QString type = DeviceManager::instance().deviceType(currentDeviceId());
    m_translateExportAction->setEnabled(type != QLatin1String("Dial"));
}

void ProfileWidget::collectTranslateTexts(const ProfileConfig& profile, QStringList& texts, QStringList& hotkeys)
{
    texts.clear();
    hotkeys.clear();
    texts.append(profile.Name);
    for (auto page = profile.pageConfigs.cbegin(); page != profile.pageConfigs.cend(); ++page) {
        for (const QString& kind : {QStringLiteral("Encoder"), QStringLiteral("Keypad")}) {
            const auto controller = page->Controllers.constFind(kind);
            if (controller == page->Controllers.cend())
                continue;
            for (const QSharedPointer<ItemBeanProfile>& action : controller->Actions) {
                if (!action)
                    continue;
                for (const QString& title : action->titlesInViewParam())
                    appendOnce(texts, title);
                for (const QString& hotkey : action->hotkeyInActionParam())
                    appendOnce(hotkeys, hotkey);
            }
        }
    }
}

QUrl ProfileWidget::translateRequestUrl(const QStringList& texts, const QStringList& hotkeys, const QString& lang) const
{
    QUrl url = m_translateServiceUrl;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/product/translate"));
    // Every value is percent-encoded here and only here, so "+", "&", "#" and "%" inside a title
    // or hotkey arrive as typed. A comma inside a title still reads as a separator to the
    // service: the list format has no escape for it.
    const QList<std::pair<QString, QString>> items{{QStringLiteral("stringList"), texts.join(QLatin1Char(','))},
                                                   {QStringLiteral("hotkeyList"), hotkeys.join(QLatin1Char(','))},
                                                   {QStringLiteral("lang"), lang},
                                                   {QStringLiteral("software"), QString::fromLatin1(kTaveloAppVersion)}};
    QByteArray query;
    for (const auto& [key, value] : items) {
        if (!query.isEmpty())
            query.append('&');
        query.append(key.toUtf8()).append('=').append(QUrl::toPercentEncoding(value));
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QString ProfileWidget::showButtonSelectionDialog()
{
    ShellContext* context = Common::getShellContext();
    const QString current = context ? context->getLanguageCode() : QString();
    const QMap<QString, QString> languages = translateLanguages();
    const QString currentName = languages.key(current);
    if (currentName.isEmpty())
        return current;
    const QStringList names = languages.keys();
    // Run as the panel runs its other questions, so a host can drive it.
    QInputDialog chooser(this);
    chooser.setWindowTitle(tr("选择"));
    chooser.setLabelText(tr("当前预设的语言:"));
    chooser.setComboBoxItems(names);
    chooser.setComboBoxEditable(false);
    chooser.setTextValue(currentName);
    // The dialog is as narrow as its contents, and the title bar would cut its title: the list
    // takes the width the whole title needs (the dialog's layout sizes it from its contents).
    if (auto* list = chooser.findChild<QComboBox*>()) {
        const QMargins margins = chooser.layout() ? chooser.layout()->contentsMargins() : QMargins();
        list->setMinimumWidth(ScreenFit::widthForTitle(&chooser) - margins.left() - margins.right());
    }
    const bool ok = ProfileDialogs::exec(&chooser) == QDialog::Accepted;
    const QString chosen = chooser.textValue();
    if (ok && !chosen.isEmpty()) {
        const QString code = languages.value(chosen);
        qCInfo(lcProfileUi) << "用户选择了:" << code;
        return code;
    }
    qCInfo(lcProfileUi) << "用户取消了选择";
    return QString();
}

void ProfileWidget::onTranslateExportAction()
{
    const QList<QListWidgetItem*> rows = ui->listWidget->selectedItems();
    if (rows.isEmpty() || !m_network)
        return;
    // The panel's device: the list shows its profiles, whatever device the main window shows.
    const QString device = currentDeviceId();
    const QString name = rows.first()->text();
    qCInfo(lcProfileUi) << "ProfileWidget::onTranslateExportAction device:" << device << " profile" << name;
    const ProfileConfig profile = ProfileManager::instance()->profileConfig(device, name);
    qCInfo(lcProfileUi) << "ProfileWidget::onTranslateExportAction dir:" << profile.folder;
    if (profile.folder.isEmpty()) {
        qCWarning(lcProfileUi) << "ProfileWidget::onTranslateExportAction: no profile folder for" << device << name;
        showTranslateFailure(tr("找不到预设的文件夹"));
        return;
    }
    QStringList texts;
    QStringList hotkeys;
    collectTranslateTexts(profile, texts, hotkeys);
    qCInfo(lcProfileUi) << "ProfileWidget::onTranslateExportAction trList:" << texts;

    const QString lang = showButtonSelectionDialog();
    if (lang.isEmpty())
        return;
    const QUrl url = translateRequestUrl(texts, hotkeys, lang);
    qCInfo(lcProfileUi) << "ProfileWidget::onTranslateExportAction request:" << url;
    QNetworkReply* reply = HttpDoor::get(
        m_network, QNetworkRequest(url),
        HttpDoor::serviceAnswer(kMaxTranslateAnswerBytes, m_translateTimes));
    const QString folder = profile.folder;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, device, name, folder] { onTranslateReply(reply, device, name, folder); });
}

void ProfileWidget::showTranslateNotice(const QString& content)
{
    auto* notice = new ConfirmDialogImpl(DialogNotice, nullptr);
    notice->setContent(content);
    notice->show();
    centreOnWindow(notice, window());
    ProfileDialogs::exec(notice);
    delete notice;
}

void ProfileWidget::showTranslateFailure(const QString& detail)
{
    showTranslateNotice(tr("从服务器读取翻译表失败:%1").arg(detail));
}

void ProfileWidget::onTranslateReply(QNetworkReply* reply, const QString& device, const QString& name,
                                     const QString& folder)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcProfileUi) << "ProfileWidget::onTranslateExportAction error:"
                               << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
        showTranslateFailure(ReplyFailure::of(reply).text());
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    const QJsonValue data = document.object().value(QStringLiteral("data"));
    // Only a table replaces the stored one: anything else keeps the profile's translator file.
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !data.isObject()) {
        qCWarning(lcProfileUi) << "ProfileWidget::onTranslateExportAction: reply without a \"data\" object"
                               << parseError.errorString();
        showTranslateFailure(ReplyFailure::unreadableText());
        return;
    }
    // The table replaces the stored one whole or not at all; a table that cannot be stored ends
    // the export, told, since the profile would go out without it.
    const QString path = folder + kTranslatorFile;
    if (!FileFunc::writeFile(path, QJsonDocument(data.toObject()).toJson(QJsonDocument::Indented))) {
        qCWarning(lcProfileUi) << "ProfileWidget::onTranslateExportAction: the translation table could not be written:"
                               << path;
        showTranslateTableNotStored(path);
        return;
    }
    qCInfo(lcProfileUi).noquote() << "ProfileWidget::onTranslateExportAction reply:"
                                  << LogRedaction::redact(HttpDoor::logPrefix(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact)));
    const QString target = ProfileDialogs::saveFileName(this, QObject::tr("导出"), name + QStringLiteral(".taveloDeckProfile"),
                                                        QObject::tr("tdProfile (*.taveloDeckProfile)"));
    qCDebug(lcProfileUi) << "ProfileWidget::onExportAction:" << device << name << target;
    if (!target.isEmpty())
        ProfileManager::instance()->exportProfile(device, name, target);
}

void ProfileWidget::showTranslateTableNotStored(const QString& path)
{
    // A profile's folder is named by a long identifier without a blank: the path may break after
    // each separator and hyphen, so all of it shows.
    QString shown;
    for (const QChar c : QDir::toNativeSeparators(path)) {
        shown += c;
        if (c == QDir::separator() || c == QLatin1Char('-'))
            shown += QChar(0x200B);
    }
    showTranslateNotice(tr("无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。").arg(shown));
}
