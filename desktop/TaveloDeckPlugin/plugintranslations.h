#pragma once

#include <QObject>

// A translation context only: panels of the native plug-ins translate their texts with
// PluginTranslations::tr(...), so one context in the translation files holds them.
class PluginTranslations : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};
