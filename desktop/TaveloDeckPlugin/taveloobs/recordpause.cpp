#include "recordpause.h"

#include "ui_recordpause.h"

#include <QCoreApplication>

RecordPause::RecordPause(QWidget *parent) : ActionBase(parent), ui(new Ui::RecordPause)
{
    ui->setupUi(this);
    setWidgetList(ui->label_offset);
}

RecordPause::~RecordPause() { delete ui; }

ObsActionUpdates RecordPause::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const QJsonValue state = message.value(QStringLiteral("state"));
    if (state == QJsonValue(QStringLiteral("pause")))
        updates.state = 1;
    else if (state == QJsonValue(QStringLiteral("unpause")))
        updates.state = 0;
    return updates;
}

QString RecordPause::failureNotice() const
{
    return QCoreApplication::translate("RecordPause", "未开始录制，无法暂停录制");
}

QString ReplayBufferSave::failureNotice() const
{
    return QCoreApplication::translate("ReplayBufferSave", "未开始缓存回放，不能保存回放");
}

void RecordPause::updateParamFromObsMsg11(const QJsonObject &param)
{
    const QJsonValue result = param.value(QStringLiteral("result"));
    ui->label->setText(result.isDouble() && result.toDouble() == 0 ? failureNotice() : QString());
}

ReplayBuffer::ReplayBuffer(QWidget *parent) : RecordPause(parent) { setProperty("WIDGET_LIST", QVariant()); }

ObsActionUpdates ReplayBuffer::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const QJsonValue state = message.value(QStringLiteral("state"));
    if (state == QJsonValue(QStringLiteral("start")))
        updates.state = 1;
    else if (state == QJsonValue(QStringLiteral("stop")))
        updates.state = 0;
    return updates;
}

Screenshot::Screenshot(QWidget *parent) : RecordPause(parent) { setProperty("WIDGET_LIST", QVariant()); }
