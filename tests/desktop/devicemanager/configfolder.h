#pragma once

#include "devicemanager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

// A temporary configuration folder with helpers to lay out and read back the
// device configuration files.
class ConfigFolder
{
public:
    ConfigFolder() { QDir(m_dir.path()).mkpath("Config"); }

    QString path() const { return m_dir.path() + "/Config/"; }
    QString root() const { return m_dir.path() + "/"; }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path() + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QJsonObject readJson(const QString& name) const { return QJsonDocument::fromJson(read(name)).object(); }

    std::unique_ptr<DeviceManager> open() const
    {
        auto store = std::make_unique<DeviceManager>(path());
        store->init();
        return store;
    }

private:
    QTemporaryDir m_dir;
};

inline QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
