/*
 * Declares a page widget that is bound to one category and one clock at a time: those two values
 * and the pointers to its two child panels are all the state it holds. The handlers for records,
 * finished loads and about data are each passed the serial number or address their news belongs
 * to, beside the one kept in m_sn.
 */
#pragma once

#include <tikoraappdata.h>

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

// Pointers are all this header needs of the panels; code that calls through previewPanel() or
// parameterPanel() has to include their header itself.
class AppParameterPanel;
class AppPreviewPanel;
// The fixed underlying type lets QList<SyncModule> be named here without the enumerators, and the
// definition must use int too.
enum class SyncModule : int;

// The page of one app category of the current clock: the display preview above, the category's
// app cards below, both kept in step with the clock data store and the clock's loads.
class AppConfigPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AppConfigPanel(QWidget* parent = nullptr);
    ~AppConfigPanel() override;

    void setCategory(TikoraAppCategory category);
    void setTitleBar(const QString& app, const QString& category);
    void refreshData(const QString& sn);
    void setDevice(const QString& sn);
    void setDeviceConnectState(const QString& sn, bool connected);

    TikoraAppCategory category() const { return m_category; }
    QString device() const { return m_sn; }
    AppPreviewPanel* previewPanel() const { return m_previewPanel; }
    AppParameterPanel* parameterPanel() const { return m_parameterPanel; }

public slots:
    void onAppDataByCategoryReceived(const QString& macAddress, TikoraAppCategory category,
                                     const QList<std::shared_ptr<TikoraAppData>>& appDataList);

private:
    void setupUi();
    void onOpenAppDataChanged(const QString& sn, std::shared_ptr<TikoraAppData> data);
    void onDataLoadedFromDevice(const QString& sn, const QList<SyncModule>& succedModules);
    void onAboutDataReceived(const QString& sn, const AboutData& about);
    void showPreview(std::shared_ptr<TikoraAppData> data);
    void previewIp(const AboutData& about);
    void previewOffline(bool offline);

    AppPreviewPanel* m_previewPanel = nullptr;
    AppParameterPanel* m_parameterPanel = nullptr;
    TikoraAppCategory m_category = CategorySocial;
    // Empty until a clock is set, and device() then returns an empty string.
    QString m_sn;
};
