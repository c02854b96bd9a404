#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

class QComboBox;

namespace Ui {
class Filter;
}

// A key that switches one OBS filter; on while the filter is enabled.
class Filter : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Filter(QWidget *parent = nullptr);
    ~Filter() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;
    void noticeParamChanged();

public slots:
    void onComboBoxIndexChanged(int index);
    void onComboBox_2IndexChanged(int index);

private:
    Ui::Filter *ui;
    QString m_sourceUuid;
    QString m_sourceName;
    QString m_filterUuid;
    QString m_filterName;
};

// A placeholder for a stored choice that OBS no longer reports: it cannot be chosen, red on grey.
void insertVanishedChoice(QComboBox *combo, const QString &text, const QVariant &id);
