#pragma once

#include "deviceprotocol.h"
#include "tikoraappdata.h"

#include <QJsonObject>
#include <QList>
#include <QMap>

#include <functional>
#include <memory>

// Maps between the clock's wire records and the module's app records, and builds the partial
// bodies that carry one edit. Pure functions; a missing or mistyped record counts as absent.
class DeviceProtocolConverter
{
public:
    using AppList = QList<std::shared_ptr<TikoraAppData>>;
    using AppMap = QMap<TikoraAppType, std::shared_ptr<TikoraAppData>>;

    static void applyOrderToLocal(AppList& apps, const QList<int>& order,
                                  const std::function<TikoraAppType(int)>& toType);
    static QList<int> extractCategoryOrderFromLocal(const AppList& apps, TikoraAppCategory category);
    static TikoraAppType socialIndexToAppType(int index);
    static TikoraAppType calendarIndexToAppType(int index);
    static TikoraAppType toolsIndexToAppType(int index);
    static int appTypeToSocialIndex(TikoraAppType type);
    static int appTypeToCalendarIndex(TikoraAppType type);
    static int appTypeToToolsIndex(TikoraAppType type);

    static GeneralSettingsData toGeneralSettings(const DeviceGlobalConfig& config);
    static DeviceGlobalConfig fromGeneralSettings(const GeneralSettingsData& settings);
    static AboutData toAboutData(const DeviceBaseInfo& info);
    static DeviceBaseInfo fromAboutData(const AboutData& about);
    static QString timezoneUtcToGmt(const QString& zone);
    static QString timezoneGmtToUtc(const QString& zone);

    static QMap<TikoraAppType, std::shared_ptr<SocialData>> toSocialAppMap(const DeviceSocialConfig& config);
    static DeviceSocialConfig fromSocialAppMap(const AppMap& map);
    static QJsonObject toPartialSocialJson(const AppMap& map);
    static QJsonObject toPartialSocialJson(const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);
    static void applySocialData(SocialData* app, const DeviceSocialPlatformConfig& config);
    static DeviceSocialPlatformConfig extractSocialConfig(const SocialData* app);

    static AppMap toCalendarAppMap(const DeviceCalendarConfig& config);
    static DeviceCalendarConfig fromCalendarAppMap(const AppMap& map);
    static QJsonObject toPartialCalendarJson(const AppMap& map);
    static QJsonObject toPartialCalendarJson(const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);

    static AppMap toToolsAppMap(const DeviceToolsConfig& config);
    static DeviceToolsConfig fromToolsAppMap(const AppMap& map);
    static QJsonObject toPartialToolsJson(const AppMap& map);
    static QJsonObject toPartialToolsJson(const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);

    static void applyMqttData(DiyMqttData* app, const DeviceMqttConfig& config);
    static DeviceMqttConfig extractMqttConfig(const DiyMqttData* app);
    static QList<ImageItemData> toImageItemList(const QList<DeviceDiyImageInfo>& images);
    static QList<DeviceDiyImageItem> fromImageItemList(const QList<ImageItemData>& images);

    // Device keys of each category's apps, in device index order (index = position + 1).
    static const QList<TikoraAppType>& socialTypes();
    static const QList<TikoraAppType>& calendarTypes();
    static const QList<TikoraAppType>& toolsTypes();
};
