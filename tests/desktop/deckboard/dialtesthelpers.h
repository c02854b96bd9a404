#pragma once

#include "elementmanager.h"
#include "ielement.h"
#include "isignal.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QWidget>

inline DeckControl dialControl(int c)
{
    return static_cast<DeckControl>(c);
}

// The widget of a control's element of one kind on the boards built so far.
inline QWidget* dialElement(int control, DeckElement kind)
{
    return dynamic_cast<QWidget*>(ElementManager::getInstance()->getElements(dialControl(control)).value(kind));
}

// A catalogue that knows which devices an action runs on, and whose open tab takes nothing the
// dial has: what the dial accepts must come from the device test and the control's own type.
class DialActionTree : public FakeActionTree
{
public:
    QHash<QString, QStringList> devices;  // action -> the devices that take it; absent: every device

    bool isSupportEx(const QString& id, bool checkController, const QString& device, bool skip) const override
    {
        if (checkController)
            return false;
        if (devices.contains(id) && !devices.value(id).contains(device))
            return false;
        return FakeActionTree::isSupportEx(id, checkController, device, skip);
    }
};

// The main window and the profile presenter, writing what they hear into one log as
// "<event> <control> <last part of the action id>".
class DialRecorder : public ISignal, public ElementManager::IProfileUpdater
{
public:
    QStringList log;

    void onItemClicked(QSharedPointer<ItemBeanProfile> item) override { record("clicked", item); }
    void onItemDoubleClicked(QSharedPointer<ItemBeanProfile> item) override { record("doubleClicked", item); }
    void onItemDelete(QSharedPointer<ItemBeanProfile> item) override { record("delete", item); }
    void onItemDropAction(QSharedPointer<ItemBeanProfile> item) override { record("dropAction", item); }
    void onItemPasted(QSharedPointer<ItemBeanProfile> item, bool selected) override
    {
        record(selected ? "pasted selected" : "pasted", item);
    }
    void onItemSwap(QSharedPointer<ItemBeanProfile> source, QSharedPointer<ItemBeanProfile> target) override
    {
        record("swap source", source);
        record("swap target", target);
    }
    void onAddChildPage(const QString&, const QString&) override {}
    void onClearContent() override {}
    void onLoadButtonFuntion(QSharedPointer<ItemBeanProfile>) override {}
    void onPageUpdate(QSharedPointer<ItemBeanProfile> item) override { record("pageUpdate", item); }
    void onProfileUpdate(QSharedPointer<ItemBeanProfile> item) override { record("profileUpdate", item); }

private:
    void record(const char* what, const QSharedPointer<ItemBeanProfile>& item)
    {
        log.append(QStringLiteral("%1 %2 %3")
                       .arg(QLatin1String(what))
                       .arg(int(item->m_control))
                       .arg(item->m_actionUuid.section(QLatin1Char('.'), -1)));
    }
};

// A profile on disk with one page whose items are the dial's controls; the registry holds the
// page's records as a loaded page would.
class DialPage
{
public:
    DialPage()
    {
        m_manager = ItemBeanProfileManager::instance();
    }

    void open()
    {
        m_page = ItemBeanCommonUtils::createUuidWithoutBraces();
        m_fixture.createPage(m_page);
        m_manager->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
        m_items.clear();
    }

    void close()
    {
        ElementManager* e = ElementManager::getInstance();
        e->clearSelected();
        e->clearDisable();
        e->showIndicatorAndLabel();
        e->loadDialInfo({});
        m_manager->removeProfile(PageFixture::Device, PageFixture::Profile);
    }

    // A control's record with an action (empty: none), stored in the page; the knob is a knob.
    QSharedPointer<ItemBeanProfile> place(int control, const QString& action)
    {
        const int column = control - 101;
        auto item = m_fixture.placeItem(m_page, column, 0, action,
                                        action.isEmpty() ? QString() : ItemBeanCommonUtils::createUuidWithoutBraces());
        item->m_control = dialControl(control);
        item->m_beanType = control == DECK_DIAL_KNOB ? QStringLiteral("Encoder") : QStringLiteral("Keypad");
        m_manager->addProfile(item);
        m_manager->persistActionProfiles({item});
        m_items.append(item);
        return item;
    }

    void load() { ElementManager::getInstance()->loadDialInfo(m_items); }

    // The action as the page's manifest.json stores it.
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const
    {
        QFile file(m_fixture.pageFolder(item->m_pageUuid) + QStringLiteral("manifest.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonArray controllers =
            QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("Controllers")).toArray();
        for (const QJsonValue& c : controllers)
            if (c.toObject().value(QStringLiteral("Type")).toString() == item->m_beanType)
                return c.toObject().value(QStringLiteral("Actions")).toObject().value(item->getKey()).toObject();
        return {};
    }

    QString storedAction(const QSharedPointer<ItemBeanProfile>& item) const
    {
        return stored(item).value(QStringLiteral("Action")).toString();
    }

private:
    PageFixture m_fixture;
    ItemBeanProfileManager* m_manager = nullptr;
    QString m_page;
    QList<QSharedPointer<ItemBeanProfile>> m_items;
};
