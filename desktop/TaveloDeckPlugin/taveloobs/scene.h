#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class Scene;
}

// A key that makes a scene the program scene or, in studio mode, the preview or program scene.
// The key is on while its scene is current on its target.
class Scene : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Scene(QWidget *parent = nullptr);
    ~Scene() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);

    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void updateParamFromObsMsg13(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;
    void paramNotice();

public slots:
    void on_comboBox_currentTextChanged(const QString &text);
    void on_comboBox_2_currentTextChanged(const QString &text);

private:
    void showTarget(bool on);

    Ui::Scene *ui;
    int m_renames = 0;
};
