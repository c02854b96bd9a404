#pragma once

// The window the program builds, keeping its own board, editor area and presenter: only the deck
// link, the plug-in host and the action engine, which would reach processes, are stood in for.

#include "appcontext.h"
#include "dispatchfakes.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

struct OwnWindow
{
    ~OwnWindow()
    {
        window.reset();
        if (context && QCoreApplication::instance()->property("AppContext").value<AppContext*>() == context.get())
            QCoreApplication::instance()->setProperty("AppContext", QVariant());
    }

    std::unique_ptr<AppContext> context;
    CallLog log;
    FakePluginHost plugins{log};
    FakeActionEngine engine{log};
    FakeDeckLink link{log};
    std::unique_ptr<TaveloDeck> window;

    // Builds the window over the stored devices; the catalogue the actions are read from stays
    // actionTree, which the window's own start would replace.
    void build(FakeCatalogue& actionTree)
    {
        PluginActionParameter::instance()->setActionTree(&actionTree);
        window = std::make_unique<TaveloDeck>();
        TaveloDeckPorts ports = window->dispatchPorts();
        ports.plugins = &plugins;
        ports.actions = &engine;
        ports.deckLink = &link;
        window->setDispatchPorts(ports);
        PluginActionParameter::instance()->setActionTree(&actionTree);
    }

    // Builds the window again in the language a run starts in: the window takes it from the
    // application context as it is built (a switch in the settings takes effect by a restart).
    void buildIn(const QString& language, FakeCatalogue& actionTree)
    {
        window.reset();
        if (!context)
            context = std::make_unique<AppContext>();
        context->setLanguageCode(language);
        QCoreApplication::instance()->setProperty("AppContext", QVariant::fromValue(context.get()));
        build(actionTree);
    }
};

// The item at key on the deck's current page.
inline QSharedPointer<ItemBeanProfile> currentPageItem(const QString& sn, const QString& key)
{
    return ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(sn, key);
}

// A control of the Q310X strip on the window's board, by its name ("btn_1", "knob_1").
inline QWidget* stripControl(const OwnWindow& own, const char* name)
{
    return own.window->findChild<QWidget*>(QLatin1String(name));
}

// The record of the action a key holds in its page's manifest on disk; empty when it holds none.
// `missing` hears of a manifest that cannot be read.
inline QJsonObject storedRecord(const QString& sn, const QString& profile, const QString& page, const QString& key,
                                QString* missing = nullptr)
{
    QFile file(QDir(ProfileManager::instance()->profileDir(sn, profile))
                   .filePath(QStringLiteral("Profiles/%1/manifest.json").arg(page)));
    if (!file.open(QIODevice::ReadOnly)) {
        if (missing)
            *missing = QStringLiteral("no manifest at ") + file.fileName();
        return QJsonObject();
    }
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& controller : manifest.value(QStringLiteral("Controllers")).toArray()) {
        const QJsonObject record =
            controller.toObject().value(QStringLiteral("Actions")).toObject().value(key).toObject();
        if (!record.value(QStringLiteral("Action")).toString().isEmpty())
            return record;
    }
    return QJsonObject();
}

// The action a key holds in its page's manifest on disk; empty when it holds none.
inline QString storedAction(const QString& sn, const QString& profile, const QString& page, const QString& key)
{
    QString missing;
    const QJsonObject record = storedRecord(sn, profile, page, key, &missing);
    return missing.isEmpty() ? record.value(QStringLiteral("Action")).toString() : missing;
}
