#pragma once

#include "itembeanprofile.h"

// A child of a container action (multi-action, key logic, pop key): an action of its own that
// writes itself back into its container's "Actions" list.
class FlowItemBeanProfile : public ItemBeanProfile
{
    Q_OBJECT

public:
    FlowItemBeanProfile();
    explicit FlowItemBeanProfile(QObject* parent);
    FlowItemBeanProfile(const FlowItemBeanProfile& other);
    FlowItemBeanProfile& operator=(const FlowItemBeanProfile& other);
    ~FlowItemBeanProfile() override;

    void updateProfileToLocalFile() override;
    QString getKey() const override;
    bool isFlowItemBean() const override { return true; }
    bool isExecutableMultiFlowProfile() const override;
    bool isKeyLogicFlowProfile() const override;
    bool isPopKeyFlowProfile() const override;
    bool needsFullEditorUi() const override;
    void updateFlowProfile() override;

    bool updateToActionArray(QJsonArray& list);

protected:
    void detachFromContainer() override;

public:

    int m_flowIndex = 0;
    int m_flowPage = -1;
    QSharedPointer<ItemBeanProfile> m_parentProfile;
};

// Exactly eight slots: entry i of actions when it is an object, else an empty object.
QJsonArray normalizePopKeyActions(const QJsonArray& actions);
// The record without "MultiActionImage" in its view states.
QJsonObject removeMultiActionImageFromActionJson(QJsonObject record);
