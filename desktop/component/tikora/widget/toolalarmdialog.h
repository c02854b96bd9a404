#pragma once

#include <tikoraappdata.h>

#include <QDialog>
#include <QList>

#include <functional>

class RadioButton;
class TvComboBox;
class TvPushButton;

// Reads "H:M" into hour (0..23) and minute (0..59); anything but two parts, or a part that is no
// number, reads as 0.
void parseHM(const QString& text, int& hour, int& minute);

// One round weekday toggle of the alarm dialog.
class WeekdayTag : public QWidget
{
    Q_OBJECT
public:
    WeekdayTag(const QString& text, QWidget* parent = nullptr);

    void setToggleCallback(std::function<void(bool)> callback) { m_callback = std::move(callback); }
    bool isSelected() const { return m_selected; }
    // Repaints and tells the callback, as a click does.
    void setSelected(bool selected);
    QString text() const { return m_text; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_selected = false;
    std::function<void(bool)> m_callback;
};

// The dialog for one alarm: hour, minute and AM/PM, the repeat rule and, for a custom rule, the
// weekdays. Run with exec(); result() reads the alarm back after an accepted run.
class AlarmEditDialog : public QDialog
{
    Q_OBJECT
public:
    AlarmEditDialog(const QString& title, const ToolAlarmItem& item, QWidget* parent = nullptr);

    // time, repeatMode and repeatDays as the boxes give them; enable as the start item had it.
    ToolAlarmItem result() const;

    TvComboBox* hourBox() const { return m_hourBox; }
    TvComboBox* minuteBox() const { return m_minuteBox; }
    TvComboBox* amPmBox() const { return m_amPmBox; }
    TvPushButton* cancelButton() const { return m_cancelButton; }
    TvPushButton* confirmButton() const { return m_confirmButton; }
    const QList<RadioButton*>& repeatButtons() const { return m_repeatButtons; }
    QWidget* weekdayRow() const { return m_weekdayRow; }
    const QList<WeekdayTag*>& weekdayTags() const { return m_weekdayTags; }

private slots:
    void onConfirm();
    void updateConfirmState();
    void updateRepeatUI();

private:
    ToolAlarmItem m_item;
    TvComboBox* m_hourBox = nullptr;
    TvComboBox* m_minuteBox = nullptr;
    TvComboBox* m_amPmBox = nullptr;
    TvPushButton* m_cancelButton = nullptr;
    TvPushButton* m_confirmButton = nullptr;
    QList<RadioButton*> m_repeatButtons;
    QWidget* m_weekdayRow = nullptr;
    QList<WeekdayTag*> m_weekdayTags;
};
