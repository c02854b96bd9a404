#pragma once

#include "declareinterface.h"

#include <QSharedPointer>

class TaveloOBSManager;

// The built-in native plug-in through which the plug-in host reaches OBS Studio; all OBS logic
// lives in its manager.
class TaveloOBSPlugin : public DeclareInterface
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TaveloOBSPlugin(QObject *parent = nullptr);
    ~TaveloOBSPlugin() override;

    QWidget *actionWidget(const PluginWidgetRequest &request) override;
    void removeWidget(const PluginActionRef &ref) override;
    void actionRun(const PluginActionPayload &payload) override;
    void updateParam(const PluginActionPayload &payload) override;
    void addAction(const PluginActionPayload &payload) override;
    void clear(const PluginClearRequest &request) override;
    void setActive(const PluginActiveRequest &request) override;
    void keyEvent(const PluginKeyEventRequest &request) override;

    TaveloOBSManager *manager() const { return m_manager.data(); }

private:
    QSharedPointer<TaveloOBSManager> m_manager;
};
