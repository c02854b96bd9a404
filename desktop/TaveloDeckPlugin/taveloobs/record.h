#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class Record;
}

// The output actions whose only setting is the long press: recording, streaming, the virtual
// camera; studio mode shares the form with its row hidden. Keys show 1 while the output is on.
class Record : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Record(QWidget *parent = nullptr);
    ~Record() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);

    void doUpdate(const QJsonObject &param) override;
    void onEditorContextChanged(const PluginEditorContext &context) override;

public slots:
    void on_setCheckBoxState(int state);
    void on_checkBox_stateChanged(int state);

protected:
    // The debug line of a change ("Record: "), empty for none; whether a change asks for a state query.
    virtual const char *logPrefix() const { return "Record: "; }
    virtual bool queryOnChange() const { return false; }
    // "start" -> 1, "stop" -> 0, anything else unset.
    static ObsActionUpdates evaluateWords(const QJsonObject &message, const char *on, const char *off);

    Ui::Record *ui;
};

class Stream : public Record
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Stream(QWidget *parent = nullptr) : Record(parent) {}
    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);

protected:
    const char *logPrefix() const override { return nullptr; }
};

class VirtualCam : public Record
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit VirtualCam(QWidget *parent = nullptr) : Record(parent) {}
    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);

protected:
    const char *logPrefix() const override { return "VirtualCam: "; }
};

class StudioMode : public Record
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit StudioMode(QWidget *parent = nullptr);
    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    // Studio mode has no setting to hide or show.
    void onEditorContextChanged(const PluginEditorContext &context) override { Q_UNUSED(context) }

protected:
    const char *logPrefix() const override { return nullptr; }
    bool queryOnChange() const override { return true; }
};
