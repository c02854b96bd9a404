#pragma once

// Shared ground of the editor frame tests: a temporary home, a catalogue, real pages on disk
// whose actions the editors write, and a recording application context.

#include "../itembean/itembeantesthelpers.h"

#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "shellcontext.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>

// The application context as far as editors reach it: it records the recent-image calls.
class RecordingShellContext : public QObject, public ShellContext
{
    Q_OBJECT

public:
    QString getLanguageCode() override { return QStringLiteral("en_US"); }
    int getKnobTriggerSmallWindowOpenStatus(const QString&) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
    void addRecentImagePath(const QString& path) override { calls << QStringLiteral("add ") + path; }
    void removeRecentImagePath(const QString& path) override { calls << QStringLiteral("remove ") + path; }

    QStringList calls;
};

class EditorFixture
{
public:
    static inline const QString Page = QStringLiteral("6c1f4c2e-8a53-4a7e-9d0b-2f3e5a7c9b11");

    // Must run before anything reads the home: the data root and the device store follow it.
    void setUp()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
        QDir().mkpath(home.path() + QStringLiteral("/config"));
        useEmptyDeviceStore(home.path() + QStringLiteral("/config"));
        PluginActionParameter::instance()->setActionTree(&tree);
        qApp->setProperty("AppContext", QVariant::fromValue<QObject*>(&context));
        pages = std::make_unique<PageFixture>();
        pages->createPage(Page);
        ItemBeanProfileManager::instance()->setDefaultFont(
            QJsonObject{{"FontName", "Source Han Sans SC"}, {"Size", 12}, {"Weight", 80}, {"Color", "#FFFFFF"},
                        {"Align", "bottom"}, {"ShowTitle", true}},
            false);
        // Keys of the current page are the ones sent to the deck.
        ItemBeanProfileManager::instance()->setCurrentPage(PageFixture::Device, PageFixture::Profile, Page);
    }

    // A view record of n states with the titles "t0", "t1", ...
    static QJsonArray states(int n)
    {
        QJsonArray list;
        for (int i = 0; i < n; ++i)
            list.append(QJsonObject{{QStringLiteral("Text"), QStringLiteral("t%1").arg(i)},
                                    {QStringLiteral("Name"), QStringLiteral("S%1").arg(i)}});
        return list;
    }

    // An action placed on the page and stored there, as the editors find it.
    QSharedPointer<ItemBeanProfile> place(const QString& action, const QJsonObject& param = {},
                                          const QJsonArray& viewParam = states(1))
    {
        // Every placement gets a key of its own.
        const QString id = QStringLiteral("id-%1").arg(++m_serial);
        QSharedPointer<ItemBeanProfile> item = pages->placeItem(Page, m_serial, 0, action, id, viewParam);
        item->m_actionParam = param;
        item->updateProfileToLocalFile();
        return item;
    }

    // A child of a multi-action that runs as a flow.
    QSharedPointer<ItemBeanProfile> flowChild(const QString& action, const QJsonArray& viewParam)
    {
        QSharedPointer<ItemBeanProfile> parent = place(ItemBeanActionIds::Routine, {}, states(1));
        QSharedPointer<FlowItemBeanProfile> child(new FlowItemBeanProfile());
        child->m_parentProfile = parent;
        child->m_flowIndex = 0;
        child->m_column = parent->m_column;
        child->m_row = parent->m_row;
        child->m_deviceSn = parent->m_deviceSn;
        child->m_profile = parent->m_profile;
        child->m_profileDir = parent->m_profileDir;
        child->m_pageUuid = parent->m_pageUuid;
        child->m_actionUuid = action;
        child->m_actionId = QStringLiteral("child-%1").arg(++m_serial);
        child->m_viewParam = viewParam;
        return child;
    }

    // The stored record of an action of the page.
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const
    {
        return pages->keypadActions(Page).value(item->getKey()).toObject();
    }

    QTemporaryDir home;
    FakeActionTree tree;
    std::unique_ptr<PageFixture> pages;
    RecordingShellContext context;

private:
    int m_serial = 0;
};

// Answers the next modal dialog of type T with the given handler, closing it afterwards; the
// handler sees the dialog while it is open.
template <typename T>
void answerNextDialog(std::function<void(T*)> handler, int timeoutMs = 20000)
{
    auto* timer = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, handler, timeoutMs] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<T*>(widget);
            if (dialog && dialog->isVisible()) {
                timer->stop();
                handler(dialog);
                dialog->close();
                timer->deleteLater();
                delete waited;
                return;
            }
        }
        if (waited->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete waited;
        }
    });
    timer->start();
}
