#pragma once

#include <tikoraappdata.h>

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class ItemDesTextLabel;
class OfflineMaskWidget;
class TvComboBox;
class ValidatedSaveButton;

// One row of the time-zone table: the offset label shown and stored, the IANA zone and its POSIX
// rule.
struct TimezonePreset
{
    QString label;
    QString zone;
    QString posix;
    QString displayText() const { return label + QLatin1Char(' ') + zone; }
};

// The named time zones offered to clocks whose firmware knows them, in ascending offset.
const QList<TimezonePreset>& timezonePresets();

// The form of one clock's general settings. It edits a copy of the stored record; nothing leaves
// it until the save button, and the clock's answer shows beside that button.
class DeviceGeneralSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    template <typename T>
    struct ItemData
    {
        QString text;
        T value;
    };

    explicit DeviceGeneralSettingsWidget(QWidget* parent = nullptr);

    void refreshData(const QString& devSn, const GeneralSettingsData& data);
    void setSupportV114(bool support);
    void setOffline(bool offline);

    QString deviceSn() const { return m_sn; }
    const GeneralSettingsData& workingCopy() const { return m_data; }

public slots:
    void saveData();

signals:
    void dataChanged(const QString& devSn, const GeneralSettingsData& data);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void initData();
    void initTimeZoneArray();
    void showPageSpeed();
    void fillTimeZoneCombo();
    void selectTimeZone();
    void updateNightModeVisibility();
    void onSaveResult(const QString& sn, bool success, const QString& message);
    void resetStatus();
    // Night-mode times are checked and written only while the night-mode row is offered and on.
    bool nightModeActive() const;
    TvComboBox* addComboRow(int row, const QString& label, const char* objectName, ItemDesTextLabel** labelOut = nullptr);
    QWidget* addTimeRow(int row, const QString& label, TvComboBox** hour, TvComboBox** minute,
                        ItemDesTextLabel** labelOut, const char* objectName);

    QString m_sn;
    GeneralSettingsData m_data;
    bool m_supportV114 = true;

    std::array<ItemData<QString>, 2> m_dateFormats;
    std::array<ItemData<QString>, 3> m_brightness;
    std::array<ItemData<int>, 7> m_pageSpeeds;
    std::array<ItemData<int>, 11> m_scrollSpeeds;
    std::array<ItemData<bool>, 2> m_showWeek;
    std::array<ItemData<int>, 2> m_weekStart;
    std::array<ItemData<bool>, 2> m_onOff;
    std::array<ItemData<int>, 7> m_volumes;
    std::array<ItemData<int>, 24> m_hours;
    std::array<ItemData<int>, 60> m_minutes;
    QList<ItemData<TimezonePreset>> m_timeZones;

    TvComboBox* m_brightnessCombo = nullptr;
    TvComboBox* m_volumeCombo = nullptr;
    TvComboBox* m_pageSpeedCombo = nullptr;
    TvComboBox* m_scrollSpeedCombo = nullptr;
    TvComboBox* m_timeZoneCombo = nullptr;
    TvComboBox* m_dateFormatCombo = nullptr;
    TvComboBox* m_showWeekCombo = nullptr;
    TvComboBox* m_weekStartCombo = nullptr;
    TvComboBox* m_lowPowerCombo = nullptr;
    TvComboBox* m_nightModeCombo = nullptr;
    TvComboBox* m_startHourCombo = nullptr;
    TvComboBox* m_startMinuteCombo = nullptr;
    TvComboBox* m_endHourCombo = nullptr;
    TvComboBox* m_endMinuteCombo = nullptr;
    ItemDesTextLabel* m_nightModeLabel = nullptr;
    ItemDesTextLabel* m_startLabel = nullptr;
    ItemDesTextLabel* m_endLabel = nullptr;
    QWidget* m_startRow = nullptr;
    QWidget* m_endRow = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
    OfflineMaskWidget* m_mask = nullptr;
};
