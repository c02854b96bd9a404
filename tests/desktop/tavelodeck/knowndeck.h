#pragma once

#include <appcontext.h>
#include <devicemanager.h>

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <memory>

// What the application's main() has made before its window: the context every part reaches
// through the application, and a Q310 deck known from an earlier run, the current deck.
// Returns false when the deck could not be put in its profile.
inline bool startWithKnownDeck(std::unique_ptr<AppContext>& context, const QString& serial)
{
    context = std::make_unique<AppContext>();
    QCoreApplication::instance()->setProperty("AppContext", QVariant::fromValue(context.get()));
    DeviceManager& devices = DeviceManager::instance();
    devices.init();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                 QString());
    if (!devices.AddDeviceToProfile(serial, QStringLiteral("Q310")))
        return false;
    devices.setCurrentDevice(serial);
    return true;
}
