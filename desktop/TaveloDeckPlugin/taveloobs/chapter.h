#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

namespace Ui {
class Chapter;
}

// A key that adds a named, optionally numbered chapter mark to the running recording; on while
// OBS records. Notices tell when this OBS or its recording format cannot take marks.
class Chapter : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Chapter(QWidget *parent = nullptr);
    ~Chapter() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;
    void noticeUpdateParam();

public slots:
    void onLineEditChanged(const QString &text);
    void onCheckboxStateChanged(int state);

private:
    Ui::Chapter *ui;
    QString m_name;
    int m_autoNo = 0;
};
