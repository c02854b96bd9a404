/*
 * Builds a form for one clock's general settings, fills it from a stored settings record and hands
 * back an edited copy to be saved. Fixed tables pair each drop-down text with the value it stands
 * for, and a row number links the two, so table order and drop-down order must stay the same.
 * refreshData copies the record into m_data and selects the matching rows; saveData reads the rows
 * back into m_data and emits dataChanged. The answer arrives later through DeviceSyncService and
 * shows beside the save button if its serial matches m_sn. m_supportV114 decides which time zone
 * list is offered and whether the night mode rows appear.
 */
#include "devicegeneralsettingswidget.h"

#include "editortext.h"
#include "itemtextlabel.h"
#include "offlinemaskwidget.h"
#include "tvcombobox.h"
#include "savebutton.h"
#include "validatedinput.h"

#include <devicesyncservice.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>

namespace {

// Adds the texts in table order, so row i of the drop-down stands for items[i]. The two helpers
// below rely on that match. Existing rows are kept, so a caller that refills must clear first.
template <typename T, size_t N>
void fillCombo(TvComboBox* combo, const std::array<DeviceGeneralSettingsWidget::ItemData<T>, N>& items)
{
    QList<QString> texts;
    for (const auto& item : items)
        texts.append(item.text);
    combo->addItems(texts);
}

// Selects the first row whose value equals the given one. Without a match it returns false and
// leaves the drop-down's selection as it was, which lets showPageSpeed notice a rate outside the
// table.
template <typename T, size_t N>
bool setComboIndexByValue(TvComboBox* combo, const std::array<DeviceGeneralSettingsWidget::ItemData<T>, N>& items,
                          const T& value)
{
    for (size_t i = 0; i < N; ++i) {
        if (items[i].value == value) {
            combo->setCurrentIndex(int(i));
            return true;
        }
    }
    return false;
}

// The value of the drop-down's selection; false without a valid one.
template <typename T, size_t N>
bool selectedValue(const TvComboBox* combo, const std::array<DeviceGeneralSettingsWidget::ItemData<T>, N>& items,
                   T& value)
{
    const int index = combo->getCurrentIndex();
    // Besides "nothing selected", this rejects rows past the table's end, such as the extra one
    // showPageSpeed appends: with 7 rates its index is 7, so the caller's value stays untouched.
    if (index < 0 || index >= int(N))
        return false;
    value = items[size_t(index)].value;
    return true;
}

// Returns -1 when no valid row is selected. That cannot be mistaken for a choice, because the hour
// and minute tables it is used with start at 0.
template <size_t N>
int selectedNumber(const TvComboBox* combo, const std::array<DeviceGeneralSettingsWidget::ItemData<int>, N>& items)
{
    int value = -1;
    return selectedValue(combo, items, value) ? value : -1;
}

// Splits a stored "H:M" text: "07:30" gives 7 and 30. Text without exactly one colon, including
// empty text, gives 0 and 0, and a part that is not a number becomes 0. Ranges are not checked
// here; an hour of 25 simply matches no row later.
void parseHM(const QString& text, int& hours, int& minutes)
{
    hours = 0;
    minutes = 0;
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return;
    hours = parts.at(0).toInt();
    minutes = parts.at(1).toInt();
}

// Writes the stored form that parseHM reads, with both parts padded to two digits: 7 and 5 become
// "07:05".
QString formatHM(int hours, int minutes)
{
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each row holds the label shown, the zone name and a POSIX time zone rule. POSIX offsets count
// westwards, so their sign is opposite to the label's: "UTC+8" goes with "CST-8". Labels repeat,
// as "UTC-7" does for Denver and Phoenix, so only the zone name identifies a row. When just a
// label is known, the first row carrying it wins, which makes the order of rows with equal labels
// matter.
const QList<TimezonePreset>& timezonePresets()
{
    static const QList<TimezonePreset> presets = {
        {"UTC-12", "Etc/GMT+12", "<-12>12"},
        {"UTC-11", "Pacific/Pago_Pago", "SST11"},
        {"UTC-10", "Pacific/Honolulu", "HST10"},
        {"UTC-9:30", "Pacific/Marquesas", "<-0930>9:30"},
        {"UTC-9", "America/Anchorage", "AKST9AKDT,M3.2.0,M11.1.0"},
        {"UTC-8", "America/Los_Angeles", "PST8PDT,M3.2.0,M11.1.0"},
        {"UTC-7", "America/Denver", "MST7MDT,M3.2.0,M11.1.0"},
        {"UTC-7", "America/Phoenix", "MST7"},
        {"UTC-6", "America/Chicago", "CST6CDT,M3.2.0,M11.1.0"},
        {"UTC-6", "America/Mexico_City", "CST6"},
        {"UTC-5", "America/New_York", "EST5EDT,M3.2.0,M11.1.0"},
        {"UTC-4", "America/Caracas", "<-04>4"},
        {"UTC-4", "America/Santiago", "<-04>4<-03>,M9.1.6/24,M4.1.6/24"},
        {"UTC-3:30", "America/St_Johns", "NST3:30NDT,M3.2.0,M11.1.0"},
        {"UTC-3", "America/Argentina/Buenos_Aires", "<-03>3"},
        {"UTC-2", "Atlantic/South_Georgia", "<-02>2"},
        {"UTC-1", "Atlantic/Azores", "<-01>1<+00>,M3.5.0/0,M10.5.0/1"},
        {"UTC+0", "Europe/London", "GMT0BST,M3.5.0/1,M10.5.0"},
        {"UTC+1", "Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"},
        {"UTC+2", "Europe/Athens", "EET-2EEST,M3.5.0/3,M10.5.0/4"},
        {"UTC+2", "Africa/Cairo", "EET-2EEST,M4.5.5/0,M10.5.4/24"},
        {"UTC+2", "Africa/Johannesburg", "SAST-2"},
        {"UTC+3", "Europe/Moscow", "MSK-3"},
        {"UTC+3:30", "Asia/Tehran", "<+0330>-3:30"},
        {"UTC+4", "Asia/Dubai", "<+04>-4"},
        {"UTC+4:30", "Asia/Kabul", "<+0430>-4:30"},
        {"UTC+5", "Asia/Karachi", "PKT-5"},
        {"UTC+5:30", "Asia/Kolkata", "IST-5:30"},
        {"UTC+5:45", "Asia/Kathmandu", "<+0545>-5:45"},
        {"UTC+6", "Asia/Dhaka", "<+06>-6"},
        {"UTC+6:30", "Asia/Yangon", "<+0630>-6:30"},
        {"UTC+7", "Asia/Bangkok", "<+07>-7"},
        {"UTC+8", "Asia/Shanghai", "CST-8"},
        {"UTC+8:45", "Australia/Eucla", "<+0845>-8:45"},
        {"UTC+9", "Asia/Tokyo", "JST-9"},
        {"UTC+9:30", "Australia/Adelaide", "ACST-9:30ACDT,M10.1.0,M4.1.0/3"},
        {"UTC+9:30", "Australia/Darwin", "ACST-9:30"},
        {"UTC+10", "Australia/Sydney", "AEST-10AEDT,M10.1.0,M4.1.0/3"},
        {"UTC+10", "Australia/Brisbane", "AEST-10"},
        {"UTC+10:30", "Australia/Lord_Howe", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"},
        {"UTC+11", "Pacific/Guadalcanal", "<+11>-11"},
        {"UTC+11", "Pacific/Norfolk", "<+11>-11<+12>,M10.1.0,M4.1.0/3"},
        {"UTC+12", "Pacific/Auckland", "NZST-12NZDT,M9.5.0,M4.1.0/3"},
        {"UTC+12", "Pacific/Fiji", "<+12>-12"},
        {"UTC+12:45", "Pacific/Chatham", "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45"},
        {"UTC+13", "Pacific/Tongatapu", "<+13>-13"},
        {"UTC+14", "Pacific/Kiritimati", "<+14>-14"},
    };
    return presets;
}

// The order of these calls matters: setupUi copies texts out of the tables initData fills, and
// fillTimeZoneCombo needs both the drop-down from setupUi and the list from initTimeZoneArray.
DeviceGeneralSettingsWidget::DeviceGeneralSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    initData();
    setupUi();
    initTimeZoneArray();
    fillTimeZoneCombo();
    connect(DeviceSyncService::instance(), &DeviceSyncService::settingsSaveResult, this,
            &DeviceGeneralSettingsWidget::onSaveResult);
}

// Fills the value tables, with texts translated at run time. The loops must cover exactly the size
// of each array, and the position of an entry becomes its row in the drop-down.
void DeviceGeneralSettingsWidget::initData()
{
    const QString seconds = tikoraText("秒");
    m_dateFormats = {{{QStringLiteral("MM/DD"), QStringLiteral("MM/DD")}, {QStringLiteral("DD/MM"), QStringLiteral("DD/MM")}}};
    m_brightness = {{{tikoraText("高"), QStringLiteral("high")}, {tikoraText("中"), QStringLiteral("mid")},
                     {tikoraText("低"), QStringLiteral("low")}}};
    // Row 0 means no automatic page turn; rows 1 to 6 stand for 10 to 60 seconds, so row 3 is 30.
    m_pageSpeeds[0] = {tikoraText("不翻页"), 0};
    for (int i = 1; i < 7; ++i)
        m_pageSpeeds[size_t(i)] = {QStringLiteral("%1 %2").arg(i * 10).arg(seconds), i * 10};
    m_scrollSpeeds[0] = {QStringLiteral("%1").arg(0), 0};
    for (int i = 1; i < 11; ++i)
        m_scrollSpeeds[size_t(i)] = {tikoraText("%1 档").arg(i), i};
    m_showWeek = {{{tikoraText("显示"), true}, {tikoraText("不显示"), false}}};
    m_weekStart = {{{tikoraText("周日"), 0}, {tikoraText("周一"), 1}}};
    // "On" has to stay first: updateNightModeVisibility and nightModeActive test for row 0 rather
    // than for the value true.
    m_onOff = {{{tikoraText("开"), true}, {tikoraText("关"), false}}};
    for (int i = 0; i < 7; ++i)
        m_volumes[size_t(i)] = {tikoraText("%1 级").arg(i), i};
    for (int i = 0; i < 24; ++i)
        m_hours[size_t(i)] = {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i};
    for (int i = 0; i < 60; ++i)
        m_minutes[size_t(i)] = {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i};
}

// Adds a caption in column 0 and a drop-down in column 1. The page's layout must already be a
// QGridLayout, since the cast is unchecked. labelOut is needed only for rows whose caption is
// hidden later; others leave it null.
TvComboBox* DeviceGeneralSettingsWidget::addComboRow(int row, const QString& label, const char* objectName,
                                                     ItemDesTextLabel** labelOut)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* caption = new ItemDesTextLabel(label, this);
    auto* combo = new TvComboBox(this);
    combo->setObjectName(QLatin1String(objectName));
    combo->setFixedWidth(320);
    grid->addWidget(caption, row, 0);
    grid->addWidget(combo, row, 1);
    if (labelOut)
        *labelOut = caption;
    return combo;
}

// Puts the hour and minute drop-downs into one container, so that a single widget hides them
// together. The caption sits in its own grid cell and must be hidden separately, hence labelOut.
// The children's object names derive from the row's: "nightStart" gives "nightStartHour" and
// "nightStartMinute".
QWidget* DeviceGeneralSettingsWidget::addTimeRow(int row, const QString& label, TvComboBox** hour,
                                                 TvComboBox** minute, ItemDesTextLabel** labelOut,
                                                 const char* objectName)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    *labelOut = new ItemDesTextLabel(label, this);
    auto* rowWidget = new QWidget(this);
    rowWidget->setObjectName(QLatin1String(objectName));
    rowWidget->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto* rowLayout = new QHBoxLayout(rowWidget);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(12);
    *hour = new TvComboBox(rowWidget);
    (*hour)->setObjectName(QLatin1String(objectName) + QStringLiteral("Hour"));
    (*hour)->setFixedWidth(88);
    *minute = new TvComboBox(rowWidget);
    (*minute)->setObjectName(QLatin1String(objectName) + QStringLiteral("Minute"));
    (*minute)->setFixedWidth(88);
    rowLayout->addWidget(*hour);
    rowLayout->addWidget(new ItemDesTextLabel(tikoraText("时"), rowWidget));
    rowLayout->addWidget(*minute);
    rowLayout->addWidget(new ItemDesTextLabel(tikoraText("分"), rowWidget));
    rowLayout->addStretch();
    grid->addWidget(*labelOut, row, 0);
    grid->addWidget(rowWidget, row, 1);
    return rowWidget;
}

void DeviceGeneralSettingsWidget::setupUi()
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: #1E1F22; border: none;"));
    // Constructing the grid with this page as parent installs it as the page's layout, which
    // addComboRow and addTimeRow fetch through layout(). It therefore has to exist before the
    // first row is added.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    m_brightnessCombo = addComboRow(0, tikoraText("屏幕亮度"), "brightnessCombo");
    m_volumeCombo = addComboRow(1, tikoraText("音量"), "volumeCombo");
    m_pageSpeedCombo = addComboRow(2, tikoraText("自动翻页速率"), "pageSpeedCombo");
    m_scrollSpeedCombo = addComboRow(3, tikoraText("滚动速率"), "scrollSpeedCombo");
    m_timeZoneCombo = addComboRow(4, tikoraText("时区设置"), "timeZoneCombo");
    m_dateFormatCombo = addComboRow(5, tikoraText("日期格式"), "dateFormatCombo");
    m_showWeekCombo = addComboRow(6, tikoraText("显示星期"), "showWeekCombo");
    m_weekStartCombo = addComboRow(7, tikoraText("一周第一天"), "weekStartCombo");
    m_lowPowerCombo = addComboRow(8, tikoraText("低电量自动休眠"), "lowPowerCombo");
    m_nightModeCombo = addComboRow(9, tikoraText("夜间模式"), "nightModeCombo", &m_nightModeLabel);
    m_startRow = addTimeRow(10, tikoraText("开始时间"), &m_startHourCombo, &m_startMinuteCombo, &m_startLabel, "nightStart");
    m_endRow = addTimeRow(11, tikoraText("结束时间"), &m_endHourCombo, &m_endMinuteCombo, &m_endLabel, "nightEnd");

    auto* spacer = new QWidget(this);
    spacer->setFixedHeight(16);
    spacer->setStyleSheet(QStringLiteral("background-color: transparent;"));
    grid->addWidget(spacer, 12, 0);

    // The clock's answer shows beside Save, as in every editor: the row spans the page's width so
    // that a long failure has room to the right before it breaks.
    m_saveButton = new ValidatedSaveButton(this);
    m_saveButton->setObjectName(QStringLiteral("generalSaveButton"));
    grid->addWidget(m_saveButton, 13, 0, 1, 3);

    // An empty widget beside rows 0 to 12 occupies column 2, the only column with a stretch
    // factor. Spare width goes there, so the captions and fixed-width drop-downs stay together on
    // the left.
    auto* filler = new QWidget(this);
    filler->setStyleSheet(QStringLiteral("background-color: transparent;"));
    grid->addWidget(filler, 0, 2, 13, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);

    // The time zone drop-down is left out here because its list depends on m_supportV114; the
    // constructor fills it afterwards.
    fillCombo(m_brightnessCombo, m_brightness);
    fillCombo(m_volumeCombo, m_volumes);
    fillCombo(m_pageSpeedCombo, m_pageSpeeds);
    fillCombo(m_scrollSpeedCombo, m_scrollSpeeds);
    fillCombo(m_dateFormatCombo, m_dateFormats);
    fillCombo(m_showWeekCombo, m_showWeek);
    fillCombo(m_weekStartCombo, m_weekStart);
    fillCombo(m_lowPowerCombo, m_onOff);
    fillCombo(m_nightModeCombo, m_onOff);
    fillCombo(m_startHourCombo, m_hours);
    fillCombo(m_startMinuteCombo, m_minutes);
    fillCombo(m_endHourCombo, m_hours);
    fillCombo(m_endMinuteCombo, m_minutes);

    // A change in any drop-down clears the last save answer, which no longer describes what the
    // form shows.
    for (TvComboBox* combo : {m_brightnessCombo, m_volumeCombo, m_pageSpeedCombo, m_scrollSpeedCombo, m_timeZoneCombo,
                              m_dateFormatCombo, m_showWeekCombo, m_weekStartCombo, m_lowPowerCombo, m_nightModeCombo,
                              m_startHourCombo, m_startMinuteCombo, m_endHourCombo, m_endMinuteCombo})
        connect(combo, &TvComboBox::currentTextChanged, this, &DeviceGeneralSettingsWidget::resetStatus);
    connect(m_nightModeCombo, &TvComboBox::currentTextChanged, this,
            &DeviceGeneralSettingsWidget::updateNightModeVisibility);
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &DeviceGeneralSettingsWidget::saveData);

    // The time rows start hidden and appear once updateNightModeVisibility finds night mode
    // supported and switched on.
    m_startLabel->hide();
    m_startRow->hide();
    m_endLabel->hide();
    m_endRow->hide();

    // The mask is a plain child outside the grid, so that it can cover the whole page. No layout
    // sizes it, which is why setOffline and resizeEvent set its geometry by hand.
    m_mask = new OfflineMaskWidget(this);
    m_mask->setGeometry(rect());
    m_mask->hide();
}

// Rebuilds the list for the current m_supportV114: the named presets with support, otherwise whole
// hours from -12 to 12, where hour 8 lands at row 20. The whole-hour entries have an empty zone
// name, so they can be matched by label only. The drop-down must be refilled after this call,
// because rows are looked up in m_timeZones by index.
void DeviceGeneralSettingsWidget::initTimeZoneArray()
{
    m_timeZones.clear();
    if (m_supportV114) {
        for (const TimezonePreset& preset : timezonePresets())
            m_timeZones.append({preset.displayText(), preset});
        return;
    }
    for (int h = -12; h <= 12; ++h) {
        const QString label = GeneralSettingsData::getTimeZoneString(h);
        m_timeZones.append({label, TimezonePreset{label, QString(), QString()}});
    }
}

void DeviceGeneralSettingsWidget::fillTimeZoneCombo()
{
    m_timeZoneCombo->clear();
    QList<QString> texts;
    for (const auto& item : m_timeZones)
        texts.append(item.text);
    m_timeZoneCombo->addItems(texts);
}

// Looks for the stored zone name first and falls back to the label. With "America/Phoenix" stored,
// the Phoenix row is chosen; with only "UTC-7", the first row with that label, Denver, is. The
// "found < 0" conditions stop at the first hit and skip the label search after a zone match.
void DeviceGeneralSettingsWidget::selectTimeZone()
{
    int found = -1;
    const QString& location = m_data.timezoneEx.location;
    // Without this check an empty location would match row 0 of the whole-hour list, whose zone
    // names are all empty, and the label would never be consulted.
    if (!location.isEmpty()) {
        for (int i = 0; i < m_timeZones.size() && found < 0; ++i)
            if (m_timeZones.at(i).value.zone == location)
                found = i;
    }
    for (int i = 0; i < m_timeZones.size() && found < 0; ++i)
        if (m_timeZones.at(i).value.label == m_data.timeZone)
            found = i;
    if (found >= 0) {
        m_timeZoneCombo->setCurrentIndex(found);
        return;
    }
    // A zone this list does not hold stays unselected rather than falling back to the first
    // row: a save then keeps the stored zone instead of moving the clock to UTC-12.
    if (m_timeZoneCombo->getCurrentIndex() >= 0)
        fillTimeZoneCombo();
}

void DeviceGeneralSettingsWidget::showPageSpeed()
{
    // The clock may hold a rate the list does not offer (set on the clock itself): it is shown as
    // it is, as an entry of its own after the offered ones, and stays stored unless another is
    // picked (the extra entry names no value of the list, so saving keeps the stored one).
    m_pageSpeedCombo->clear();
    // The refill also gets rid of an extra entry left from an earlier call, so at most one such
    // row exists.
    fillCombo(m_pageSpeedCombo, m_pageSpeeds);
    if (setComboIndexByValue(m_pageSpeedCombo, m_pageSpeeds, m_data.autoPageSpeed))
        return;
    m_pageSpeedCombo->addItem(QStringLiteral("%1 %2").arg(m_data.autoPageSpeed).arg(tikoraText("秒")));
    // The appended row's index equals the table size. A stored rate of 45 shows as row 7, and
    // selectedValue turns that row down on saving, so 45 is kept.
    m_pageSpeedCombo->setCurrentIndex(int(m_pageSpeeds.size()));
}

// Shows another record and replaces unsaved choices for the settings it can match. m_data must be
// set before the selections, because selectTimeZone and showPageSpeed read it. The new m_sn also
// decides which save answers are shown from now on.
void DeviceGeneralSettingsWidget::refreshData(const QString& devSn, const GeneralSettingsData& data)
{
    m_sn = devSn;
    m_data = data;
    selectTimeZone();
    setComboIndexByValue(m_dateFormatCombo, m_dateFormats, m_data.dateFormat);
    setComboIndexByValue(m_brightnessCombo, m_brightness, m_data.brightness.level);
    setComboIndexByValue(m_volumeCombo, m_volumes, m_data.volume);
    showPageSpeed();
    setComboIndexByValue(m_scrollSpeedCombo, m_scrollSpeeds, m_data.scrollSpeed);
    setComboIndexByValue(m_weekStartCombo, m_weekStart, m_data.weekStart);
    setComboIndexByValue(m_showWeekCombo, m_showWeek, m_data.showWeek);
    setComboIndexByValue(m_lowPowerCombo, m_onOff, m_data.lowerPowerMode);
    setComboIndexByValue(m_nightModeCombo, m_onOff, m_data.nightMode.enable);
    int hours = 0;
    int minutes = 0;
    // A stored start of "22:30" selects hour row 22 and minute row 30; a malformed one selects 00
    // and 00.
    parseHM(m_data.nightMode.startTime, hours, minutes);
    setComboIndexByValue(m_startHourCombo, m_hours, hours);
    setComboIndexByValue(m_startMinuteCombo, m_minutes, minutes);
    parseHM(m_data.nightMode.endTime, hours, minutes);
    setComboIndexByValue(m_endHourCombo, m_hours, hours);
    setComboIndexByValue(m_endMinuteCombo, m_minutes, minutes);
}

// Switches between the two time zone lists. An unchanged flag returns early and so keeps an
// unsaved choice; a real change selects the zone again from m_data, since row numbers of one list
// mean nothing in the other.
void DeviceGeneralSettingsWidget::setSupportV114(bool support)
{
    if (support == m_supportV114)
        return;
    m_supportV114 = support;
    initTimeZoneArray();
    fillTimeZoneCombo();
    selectTimeZone();
    updateNightModeVisibility();
}

// The mask is resized and raised before it is shown, so that it covers the page at its present
// size and lies above all sibling widgets.
void DeviceGeneralSettingsWidget::setOffline(bool offline)
{
    if (offline) {
        m_mask->setGeometry(rect());
        m_mask->raise();
    }
    m_mask->setVisible(offline);
}

void DeviceGeneralSettingsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_mask->setGeometry(rect());
}

void DeviceGeneralSettingsWidget::resetStatus()
{
    m_saveButton->resetValidatedLabel();
}

// The start and end rows depend on both the support flag and the "on" row, so this has to run
// after a change of either.
void DeviceGeneralSettingsWidget::updateNightModeVisibility()
{
    m_nightModeLabel->setVisible(m_supportV114);
    m_nightModeCombo->setVisible(m_supportV114);
    const bool times = m_supportV114 && m_nightModeCombo->getCurrentIndex() == 0;
    m_startLabel->setVisible(times);
    m_startRow->setVisible(times);
    m_endLabel->setVisible(times);
    m_endRow->setVisible(times);
}

// Asks the drop-down, not m_data, so it reflects an unsaved choice. Without support it is false
// whatever row is selected.
bool DeviceGeneralSettingsWidget::nightModeActive() const
{
    return m_supportV114 && m_nightModeCombo->getCurrentIndex() == 0;
}

// Writes the selections into m_data and emits the whole record, so settings without a control here
// go out as refreshData received them.
void DeviceGeneralSettingsWidget::saveData()
{
    const int zone = m_timeZoneCombo->getCurrentIndex();
    // With no zone selected the index is negative and all stored zone fields stay as they are. A
    // selected row replaces them together and turns off a custom POSIX rule; a whole-hour row also
    // empties the location, as it has no zone name.
    if (zone >= 0 && zone < m_timeZones.size()) {
        const TimezonePreset& preset = m_timeZones.at(zone).value;
        m_data.timeZone = preset.label;
        m_data.timezoneEx.location = preset.zone;
        m_data.timezoneEx.customPosixEnabled = false;
        m_data.timezoneEx.customPosix.clear();
    }
    // The results are ignored on purpose of the fallback: where no valid row is selected,
    // selectedValue leaves the stored field alone.
    selectedValue(m_dateFormatCombo, m_dateFormats, m_data.dateFormat);
    selectedValue(m_brightnessCombo, m_brightness, m_data.brightness.level);
    selectedValue(m_volumeCombo, m_volumes, m_data.volume);
    selectedValue(m_pageSpeedCombo, m_pageSpeeds, m_data.autoPageSpeed);
    selectedValue(m_scrollSpeedCombo, m_scrollSpeeds, m_data.scrollSpeed);
    selectedValue(m_showWeekCombo, m_showWeek, m_data.showWeek);
    selectedValue(m_weekStartCombo, m_weekStart, m_data.weekStart);
    selectedValue(m_lowPowerCombo, m_onOff, m_data.lowerPowerMode);
    selectedValue(m_nightModeCombo, m_onOff, m_data.nightMode.enable);

    const int startHour = selectedNumber(m_startHourCombo, m_hours);
    const int startMinute = selectedNumber(m_startMinuteCombo, m_minutes);
    const int endHour = selectedNumber(m_endHourCombo, m_hours);
    const int endMinute = selectedNumber(m_endMinuteCombo, m_minutes);
    const bool sameTimes = startHour == endHour && startMinute == endMinute;
    const bool timesValid = startHour >= 0 && startMinute >= 0 && endHour >= 0 && endMinute >= 0;
    // An active night mode needs two different times: 22:00 to 22:00 shows an error and returns
    // before dataChanged is emitted. If a time drop-down has no valid selection, the stored times
    // are kept, so -1 never reaches formatHM.
    if (nightModeActive()) {
        if (sameTimes) {
            m_saveButton->showError(tikoraText("开始和结束时间不能相同，请调整后重试"));
            return;
        }
        if (timesValid) {
            m_data.nightMode.startTime = formatHM(startHour, startMinute);
            m_data.nightMode.endTime = formatHM(endHour, endMinute);
        }
    } else if (timesValid && !sameTimes) {
        // Hidden or switched-off times do not block a save; equal ones keep what is stored.
        m_data.nightMode.startTime = formatHM(startHour, startMinute);
        m_data.nightMode.endTime = formatHM(endHour, endMinute);
    }
    emit dataChanged(m_sn, m_data);
}

// The service's signal carries the serial of the clock it concerns. An answer for a clock other
// than the one shown, for example one arriving after refreshData moved to another, is dropped
// rather than displayed under the wrong device.
void DeviceGeneralSettingsWidget::onSaveResult(const QString& sn, bool success, const QString& message)
{
    if (sn != m_sn)
        return;
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
