/*
 * Declares the editor for a key that selects a transition, together with the static comparison
 * that decides whether the key is on. The static methods work on JSON and strings without a
 * widget, while the others move name, uuid and transition id between settings, snapshots and combo
 * rows. Code that changes the current row with signals blocked must call setDurationUIState
 * itself.
 */
#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class SceneTransition;
}

// A key that makes one transition OBS's current one; on while it is.
class SceneTransition : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit SceneTransition(QWidget *parent = nullptr);
    ~SceneTransition() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    static void transitionInfo(const QJsonObject &object, QString &name, QString &uuid, QString &id);
    static bool isEqual(const QString &name1, const QString &uuid1, const QString &name2, const QString &uuid2);

    void updateParamFromObsMsg12(const QJsonObject &message) override;
    void doUpdate(const QJsonObject &param) override;
    void setDurationUIState(const QString &transitionId);
    void addTransitionItem(const QString &name, const QString &uuid, const QString &id);
    void insertTransitionItem(int index, const QString &name, const QString &uuid, const QString &id);
    void getItemInfo(int index, QString &name, QString &uuid, QString &id) const;

public slots:
    void onComboBoxCurrentIndexChanged(int index);

private:
    Ui::SceneTransition *ui;
    // Raised by each setDurationUIState call so that the next object name differs.
    int m_renames = 0;
};
