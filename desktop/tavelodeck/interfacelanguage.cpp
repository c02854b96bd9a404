// Interface language of the main window: the translators of the chosen language, installed before
// the form is built, the switch from the settings (which takes effect by a restart) and the
// retranslation of the forms that are open.
#include "interfacelanguage.h"

#include "tavelodeck.h"

#include <common.h>
#include <confirmdialogimpl.h>
#include <decktypes.h>
#include <otaactivitygate.h>
#include <settingdialog.h>
#include <settingdialogform.h>
#include <settingspanelpages.h>
#include <settingsstylepage.h>
#include <settingswindow.h>
#include <time_widget.h>

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

InterfaceLanguage::InterfaceLanguage(TaveloDeck *window) : m_window(window) {}

void InterfaceLanguage::init()
{
    // Without an application context there is no stored choice: the system's language decides.
    AppContext *context = Common::getAppContext();
    const QString code = context ? context->getLanguageCode()
                                 : AppContext::mapLocale(QLocale::system().uiLanguages().value(0));
    qCDebug(lcMainWindow) << "Using system language:" << code;
    InterfaceTranslators::announceWebLanguage(code);
    switchToLanguage(code);
}

void InterfaceLanguage::shutdown()
{
    m_translators.drop();
}

void InterfaceLanguage::switchToLanguage(const QString &code)
{
    m_translators.install(code);

    if (AppContext *context = Common::getAppContext())
        context->setLanguageCode(code);
    else
        m_window->m_language = code;
    TimeWidget::setLanguage(code);
}

void InterfaceLanguage::onSwitchLang(QString langCountry)
{
    // A restart would end a firmware upgrade half way.
    if (OtaActivityGate::instance()->isActive()) {
        qCWarning(lcMainWindow) << "Language switch to" << langCountry << "refused: a firmware upgrade is running";
        auto *notice = new ConfirmDialogImpl(DialogNotice, m_window);
        notice->setObjectName(QStringLiteral("switchLanguageRefused"));
        notice->setContent(TaveloDeck::tr("固件升级进行中，请在升级完成后再切换语言。"));
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->show();
        return;
    }
    auto *question = new ConfirmDialogImpl(DialogQuestion, m_window);
    question->setObjectName(QStringLiteral("switchLanguageQuestion"));
    question->setContent(TaveloDeck::tr("请重新启动软件以完成语言切换功能！"));
    const int result = question->exec();
    delete question;
    if (result != QDialog::Accepted)
        return;
    qCDebug(lcMainWindow) << "switch language to:" << langCountry;
    switchToLanguage(langCountry);
    restartApplication();
}

void InterfaceLanguage::restartApplication()
{
    m_window->hide();
    // 888 makes the application object start the application again, which then reads the stored
    // language.
    QCoreApplication::exit(888);
}

void InterfaceLanguage::updateUiForTranslator()
{
    m_window->applyMainFormTexts();
    if (SettingDialog *preferences = m_window->preferences().existingDialog()) {
        preferences->form().retranslateUi(preferences);
        // The plug-in panel sits above the libraries of the window; it is reached by name.
        for (QWidget *widget : preferences->findChildren<QWidget *>()) {
            if (widget->inherits("PluginWidget"))
                QMetaObject::invokeMethod(widget, "refreshDebugLogMode");
        }
    }
    if (auto *settings = m_window->findChild<SettingsWindow *>()) {
        if (SettingsPluginPage *page = settings->pluginPage())
            page->updateTranslations();
        if (SettingsStylePage *page = settings->stylePage())
            page->updateTranslations();
    }
}

QString InterfaceLanguage::code()
{
    if (m_window->m_language.isEmpty())
        m_window->m_language = QLocale::system().name();
    return m_window->m_language;
}
