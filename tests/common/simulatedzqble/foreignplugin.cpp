// A plug-in library under the Bluetooth LE plug-in's file name whose root object speaks another
// interface: the loader finds and loads it, and the interface cast must refuse it.
#include <QObject>
#include <QtPlugin>

class ForeignPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.example.SomethingElse")
};

#include "foreignplugin.moc"
