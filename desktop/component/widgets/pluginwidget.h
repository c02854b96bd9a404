#pragma once

#include "plugindata.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// The plug-in panel of the settings window: the script plug-ins the host runs, each with a dot
// telling whether it is connected to the local WebSocket server, the details of the selected one,
// and reload, delete, log, load-folder and debug-mode actions.
class PluginWidget : public QWidget
{
    Q_OBJECT

public:
    // Seams for what leaves the panel: the modal questions and notices, the start of the restarted
    // program, and the end of this one.
    using Confirm = std::function<bool(int dialogType, const QString& content)>;
    using Notice = std::function<void(const QString& title, const QString& text, bool warning)>;
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    using Records = std::function<QMap<QString, PluginData>()>;

    explicit PluginWidget(QWidget* parent = nullptr);
    ~PluginWidget() override;

    Q_INVOKABLE void updatePlugin();
    Q_INVOKABLE void refreshDebugLogMode();

    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setNotice(Notice notice) { m_notice = std::move(notice); }
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }
    // Where the records come from; the script runtime by default.
    void setRecordSource(Records records) { m_records = std::move(records); }
    using Failures = std::function<QMap<QString, PluginFailure>()>;
    void setFailureSource(Failures failures) { m_failures = std::move(failures); }
    // The run flag ("--log" or the stored setting); TaveloEnv's by default.
    void setRunFlag(std::function<bool()> flag) { m_runFlag = std::move(flag); }

    QListWidget* listWidget() const { return m_list; }
    QCheckBox* debugCheckBox() const { return m_debug; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* iconLabel() const { return m_icon; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* descriptionLabel() const { return m_description; }
    QWidget* detailsWidget() const { return m_details; }

    static constexpr int UuidRole = Qt::UserRole + 1;
    static constexpr int ConnectedRole = Qt::UserRole + 2;
    static constexpr int FailureRole = Qt::UserRole + 3; // why the plug-in could not start

signals:
    void addPlugin();
    void removePlugin(const QString& path);

public slots:
    void onShowMenu(QPoint pos);
    void onRemoveAction();
    void onReloadAction();
    void onOpenLogAction();
    void onToggleDebugLogMode();
    void onPluginConnected(const QString& uuid);
    void onPluginDisconnected(const QString& uuid);
    void onAdd();
    void onRemove();
    void on_listWidget_itemSelectionChanged();
    void on_listWidget_itemClicked(QListWidgetItem* item);
    void onImport();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePluginItemStatus(const QString& uuid);
    void showPluginData(const QString& uuid);
    void restartWithDebugLogMode(bool enable);
    QListWidgetItem* firstSelected() const;
    bool runFlag() const;

    QMenu* m_menu = nullptr;
    QMap<QString, PluginData> m_plugins;
    QMap<QString, PluginFailure> m_failed;
    QListWidget* m_list = nullptr;
    QWidget* m_listColumn = nullptr;
    QWidget* m_detailColumn = nullptr;
    QWidget* m_details = nullptr;
    QWidget* m_hint = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_author = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_import = nullptr;
    QCheckBox* m_debug = nullptr;
    Confirm m_confirm;
    Notice m_notice;
    Launcher m_launcher;
    std::function<void()> m_quit;
    Records m_records;
    Failures m_failures;
    QMetaObject::Connection m_failureWatch;
    std::function<bool()> m_runFlag;
};
