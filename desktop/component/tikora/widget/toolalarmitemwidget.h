#pragma once

#include "appbaseitemwidget.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class SwitchButton;
class TvPushButton;
class ValidatedSaveButton;

// One alarm in the alarm editor: its time, AM/PM, repeat rule and switch; the edit and delete
// buttons show while the mouse is over the card.
class AlarmCard : public QWidget
{
    Q_OBJECT
public:
    AlarmCard(const ToolAlarmItem& alarm, QWidget* parent = nullptr);

    static QToolButton* makeIconButton(const QString& iconPath, QWidget* parent);
    // The card's repeat line for an alarm.
    static QString repeatText(const ToolAlarmItem& alarm);

    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* amPmLabel() const { return m_amPmLabel; }
    QLabel* repeatLabel() const { return m_repeatLabel; }
    QToolButton* editButton() const { return m_editButton; }
    QToolButton* deleteButton() const { return m_deleteButton; }
    SwitchButton* enableSwitch() const { return m_switch; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* m_timeLabel = nullptr;
    QLabel* m_amPmLabel = nullptr;
    QLabel* m_repeatLabel = nullptr;
    QToolButton* m_editButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    SwitchButton* m_switch = nullptr;
};

// The alarm app's editor: the clock's alarms as cards, at most three, added and edited in the
// alarm dialog, switched or deleted on their card. Edits stay in the editor's own list until
// Save writes the list into the record, stores it and sends it to the clock: the app card's own
// switch stores the record too, and must never store alarms the clock was not sent.
class ToolAlarmItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxAlarms = 3;

    explicit ToolAlarmItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;

    // The list being edited (the record's until the first change).
    const QList<ToolAlarmItem>& alarms() const { return m_alarms; }
    QList<AlarmCard*> cards() const;
    QWidget* emptyHint() const { return m_emptyHint; }
    TvPushButton* addButton() const { return m_addButton; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

private:
    void setupUI();
    void rebuildAlarmCards();
    void updateAddButton();
    void showAlarmDialog(int index);
    void deleteAlarm(int index);
    void markDirty();
    void saveData();
    void showToast(const QString& text);
    bool holdsAlarmRecord() const;

    QList<ToolAlarmItem> m_alarms;
    QVBoxLayout* m_outerLayout = nullptr;
    QGridLayout* m_cardGrid = nullptr;
    QWidget* m_emptyHint = nullptr;
    TvPushButton* m_addButton = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
};
