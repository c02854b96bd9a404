#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class SceneCollection;
class Profile;
}

// A key that switches OBS to a scene collection; on while that collection is current.
class SceneCollection : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit SceneCollection(QWidget *parent = nullptr);
    ~SceneCollection() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;

public slots:
    void on_comboBox_currentTextChanged(const QString &text);

private:
    Ui::SceneCollection *ui;
};

// A key that switches OBS to one of its profiles; on while that profile is current.
class Profile : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Profile(QWidget *parent = nullptr);
    ~Profile() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;

public slots:
    void on_comboBox_currentTextChanged(const QString &text);

private:
    Ui::Profile *ui;
};
