#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class RecordPause;
}

// The output actions without settings: record pause and replay-buffer save (which show a notice
// when a run could not act), the replay buffer and the screenshot.
class RecordPause : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit RecordPause(QWidget *parent = nullptr);
    ~RecordPause() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg11(const QJsonObject &param) override;

protected:
    virtual QString failureNotice() const;

    Ui::RecordPause *ui;
};

class ReplayBufferSave : public RecordPause
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit ReplayBufferSave(QWidget *parent = nullptr) : RecordPause(parent) {}

protected:
    QString failureNotice() const override;
};

class ReplayBuffer : public RecordPause
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit ReplayBuffer(QWidget *parent = nullptr);
    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg11(const QJsonObject &param) override { Q_UNUSED(param) }
};

// The studio-mode transition: nothing to set, no state from OBS.
class Transition : public RecordPause
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Transition(QWidget *parent = nullptr) : RecordPause(parent) {}
    void updateParamFromObsMsg11(const QJsonObject &param) override { Q_UNUSED(param) }
};

class Screenshot : public RecordPause
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Screenshot(QWidget *parent = nullptr);
    void updateParamFromObsMsg11(const QJsonObject &param) override { Q_UNUSED(param) }
};
