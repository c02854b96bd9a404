#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

#include <QPointer>

class QButtonGroup;

namespace Ui {
class MediaSource;
}

// A key that plays, pauses, stops or restarts one OBS media source; on while it plays, and its
// title shows the source name or the elapsed or remaining time.
class MediaSource : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit MediaSource(QWidget *parent = nullptr);
    ~MediaSource() override;

    // The key images per play mode.
    static QString getIconPath(int playMode, int playState);
    static QString defaultIconPath(int playMode, int keyState);
    static QJsonObject runtimeDefaultIconPayload(int playMode);

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    static ObsActionUpdates evaluateSnapshot(const QJsonObject &message, const QJsonObject &param,
                                             ObsActionUpdateKind kind);
    static ObsActionUpdates evaluateProgress(const QJsonObject &message, const QJsonObject &param,
                                             ObsActionUpdateKind kind);

    void updateParamFromObsMsg12(const QJsonObject &param) override;
    void doUpdate(const QJsonObject &param) override;
    void onEditorContextChanged(const PluginEditorContext &context) override;
    void noticeParamChanged();
    void noticeViewParamChanged();

public slots:
    void onComboBoxIndexChanged(int index);
    void onComboBox_2IndexChanged(int index);

private:
    Ui::MediaSource *ui;
    QPointer<QButtonGroup> m_group;
    QString m_sourceUuid;
    QString m_sourceName;
    int m_playMode = 0;
    int m_displayFormat = 0;
};
