#pragma once

#include <tikoraappdata.h>

#include <QDialog>

class QCheckBox;
class QTimeEdit;
class TvComboBox;

// One alarm: its time of day, its repeat mode and, for a custom repeat, the weekdays.
class ToolAlarmDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ToolAlarmDialog(const ToolAlarmItem& item, QWidget* parent = nullptr);

    // The alarm as the inputs give it: the time as two-digit 24-hour hours and minutes.
    ToolAlarmItem item() const;

    static const QStringList& repeatModes();

    QTimeEdit* timeInput() const { return m_time; }
    TvComboBox* modeBox() const { return m_mode; }
    // Monday to Sunday.
    const QList<QCheckBox*>& dayBoxes() const { return m_days; }

private:
    void onModeChanged(int index);

    ToolAlarmItem m_item;
    QTimeEdit* m_time = nullptr;
    TvComboBox* m_mode = nullptr;
    QList<QCheckBox*> m_days;
};
