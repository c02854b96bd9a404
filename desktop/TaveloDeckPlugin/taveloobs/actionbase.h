#pragma once

#include "customqss.h"
#include "plugindef.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

class QComboBox;

// The base of every OBS action's settings widget: the placed action it edits, the editor context,
// the two signals through which it reports new settings, and the entry points through which the
// manager feeds it stored settings and OBS state. Every entry point is empty here.
class ActionBase : public PluginWidgetQss
{
    Q_OBJECT

public:
    explicit ActionBase(QWidget *parent = nullptr) : PluginWidgetQss(parent) { setCustomQss(); }

    PluginActionRef actionRef;
    PluginEditorContext editorContext;

    static void blockSignal(QObject *widget, bool block)
    {
        Q_ASSERT(widget);
        widget->blockSignals(block);
    }

    // Refills a list of OBS names without emitting: the entry that was current stays current, and
    // when OBS no longer reports it, it stays at the top, disabled, red on grey, so a report never
    // changes the stored settings. Returns whether the current entry went missing.
    static bool refillNames(QComboBox *combo, QStringList names);
    // Splits OBS's ","-joined name list; empty parts are kept.
    static QStringList splitNames(const QJsonValue &list) { return list.toString().split(QLatin1Char(',')); }

public slots:
    virtual void init() {}
    // The param of a reply to a run of this widget's action.
    virtual void updateParamFromObsMsg11(const QJsonObject &param) { Q_UNUSED(param) }
    // The param of a state message of this widget's action.
    virtual void updateParamFromObsMsg12(const QJsonObject &param) { Q_UNUSED(param) }
    // The param of a studio-mode state message, whatever this widget's action.
    virtual void updateParamFromObsMsg13(const QJsonObject &param) { Q_UNUSED(param) }
    // The action's stored settings.
    virtual void doUpdate(const QJsonObject &param) { Q_UNUSED(param) }
    virtual void onEditorContextChanged(const PluginEditorContext &context) { Q_UNUSED(context) }

signals:
    void paramChanged(const QJsonObject &json, bool sendRequest = true);
    void viewParamChanged(const QJsonArray &param);

protected:
    void paintEvent(QPaintEvent *event) override { Q_UNUSED(event) }
    void showEvent(QShowEvent *event) override { Q_UNUSED(event) }
    void hideEvent(QHideEvent *event) override { Q_UNUSED(event) }
};
