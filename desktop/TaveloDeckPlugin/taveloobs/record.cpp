#include "record.h"

#include "ui_record.h"

#include <QDebug>

Record::Record(QWidget *parent) : ActionBase(parent), ui(new Ui::Record)
{
    ui->setupUi(this);
    setWidgetList(ui->label);
}

Record::~Record() { delete ui; }

ObsActionUpdates Record::evaluateWords(const QJsonObject &message, const char *on, const char *off)
{
    ObsActionUpdates updates;
    const QJsonValue state = message.value(QStringLiteral("state"));
    if (state.isString()) {
        if (state.toString() == QLatin1String(on))
            updates.state = 1;
        else if (state.toString() == QLatin1String(off))
            updates.state = 0;
    }
    return updates;
}

ObsActionUpdates Record::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    return evaluateWords(message, "start", "stop");
}

ObsActionUpdates Stream::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    return evaluateWords(message, "start", "stop");
}

ObsActionUpdates VirtualCam::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    return evaluateWords(message, "start", "stop");
}

StudioMode::StudioMode(QWidget *parent) : Record(parent)
{
    ui->label->hide();
    ui->checkBox->hide();
    setProperty("WIDGET_LIST", QVariant());
}

ObsActionUpdates StudioMode::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    return evaluateWords(message, "enable", "disable");
}

void Record::doUpdate(const QJsonObject &param)
{
    if (!param.contains(QStringLiteral("longpress")))
        return;
    const QJsonValue value = param.value(QStringLiteral("longpress"));
    const double number = value.isDouble() ? value.toDouble() : 0;
    on_setCheckBoxState(number == qint64(number) ? int(number) : 0);
}

void Record::onEditorContextChanged(const PluginEditorContext &context)
{
    const bool step = context.mode == 1;
    ui->label->setVisible(!step);
    ui->checkBox->setVisible(!step);
    if (step)
        PluginWidgetQss::setWidgetList(this, {});
    else
        setWidgetList(ui->label);
}

void Record::on_setCheckBoxState(int state)
{
    blockSignal(ui->checkBox, true);
    ui->checkBox->setChecked(state != 0);
    blockSignal(ui->checkBox, false);
}

void Record::on_checkBox_stateChanged(int state)
{
    const QJsonObject param{{QStringLiteral("longpress"), state != 0 ? 1 : 0}};
    if (const char *prefix = logPrefix())
        qDebug().noquote() << prefix << param;
    emit paramChanged(param, queryOnChange());
}
