#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class SourceVisibility;
}

// A key that shows, hides or toggles one item of one scene; on while the item is visible.
class SourceVisibility : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit SourceVisibility(QWidget *parent = nullptr);
    ~SourceVisibility() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;
    void paramNotice();

public slots:
    void on_comboBox_currentTextChanged(const QString &text);
    void on_comboBox_2_currentIndexChanged(int index);

private:
    Ui::SourceVisibility *ui;
};
