/*
 * Edits a list of alarms through cards laid out two to a row. setData() copies the record's list
 * into m_alarms; the switches, the dialog and the delete buttons change that copy, and saveData()
 * writes it back and passes it on through updateData(). The outcome returns through
 * onSaveToDeviceResult(). Cards are not updated in place: after an add, edit or delete,
 * rebuildAlarmCards() throws them away and makes new ones, which keeps the index each card's
 * handlers captured in step with the list.
 */
#include "toolalarmitemwidget.h"

#include "editorlog.h"
#include "editortext.h"
#include "hline.h"
#include "savebutton.h"
#include "switchbutton.h"
#include "toastdialogimpl.h"
#include "toolalarmdialog.h"
#include "tvpushbutton.h"
#include "validatedinput.h"

#include <tikoralocale.h>

#include <QCursor>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both markers are replaced in one arg() call, so the extra rules in rest land after the common
// part and may override it.
QString labelStyle(const char* colour, const char* rest)
{
    return QStringLiteral("color: %1; background: transparent; border: none;%2")
        .arg(QLatin1String(colour), QLatin1String(rest));
}

} // namespace

// The card is a snapshot: it copies what it shows out of the alarm and keeps no link to it. A
// changed alarm needs a new card.
AlarmCard::AlarmCard(const ToolAlarmItem& alarm, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmCard"));
    // The card has no paintEvent of its own; without this attribute a QWidget subclass would not
    // draw the background and rounded corners from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AlarmCard { background-color: %1; border: none; border-radius: 8px; }")
                      .arg(QStringLiteral("#18191B")));
    setFixedWidth(404);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    int hour = 0;
    int minute = 0;
    parseHM(alarm.time, hour, minute);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // Shows the 24-hour time on a 12-hour dial: "00:05" reads "12 : 05" with AM, and "13:05" reads
    // "1 : 05" with PM.
    m_timeLabel = new QLabel(QStringLiteral("%1 : %2")
                                 .arg(hour % 12 == 0 ? 12 : hour % 12)
                                 .arg(minute, 2, 10, QLatin1Char('0')),
                             this);
    m_timeLabel->setFixedHeight(28);
    m_timeLabel->setStyleSheet(
        labelStyle("#FFFFFF", "font-family: 'Source Han Sans SC'; font-weight: 600; font-size: 20px;"));
    m_amPmLabel = new QLabel(hour <= 11 ? QStringLiteral("AM") : QStringLiteral("PM"), this);
    m_amPmLabel->setFixedSize(16, 20);
    m_amPmLabel->setStyleSheet(labelStyle("#A6A6A6", " font-size: 10px;"));
    top->addWidget(m_timeLabel);
    top->addSpacing(4);
    top->addWidget(m_amPmLabel, 0, Qt::AlignBottom);
    top->addStretch();

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(16);
    m_editButton = makeIconButton(QStringLiteral(":/resource/images/alarm_edit.svg"), this);
    m_editButton->setToolTip(tikoraText("编辑闹钟"));
    m_deleteButton = makeIconButton(QStringLiteral(":/resource/images/alarm_delete.svg"), this);
    m_deleteButton->setToolTip(tikoraText("删除"));
    m_switch = new SwitchButton(this);
    // Set before the editor connects to the switch, so showing the stored state does not count as
    // an edit.
    m_switch->setSwitch(alarm.enable);
    actions->addWidget(m_editButton);
    actions->addWidget(m_deleteButton);
    actions->addWidget(m_switch);
    top->addLayout(actions);
    layout->addLayout(top);

    auto* line = new HLine(this);
    line->setStyleSheet(QStringLiteral("background-color: %1; border: none; max-height: 1px;").arg("#313338"));
    layout->addWidget(line);
    m_repeatLabel = new QLabel(repeatText(alarm), this);
    m_repeatLabel->setStyleSheet(labelStyle("#A6A6A6", " font-size: 10px;"));
    layout->addWidget(m_repeatLabel);

    m_editButton->hide();
    m_deleteButton->hide();
}

QToolButton* AlarmCard::makeIconButton(const QString& iconPath, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(20, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; padding: 0px; }"
        "QToolButton:hover { background: rgba(255,255,255,0.08); border-radius: 4px; }"
        "QToolTip{background-color: rgb(220, 220, 220); color: rgb(50, 50, 50);}"));
    return button;
}

// Compares against the same words that AlarmEditDialog::result() writes; an unknown or empty mode
// falls through to the daily text, as it does in the dialog. For a custom rule, days 1 and 3 give
// two labels joined by a space. Days outside 1 to 7 are skipped, and if none remain the plain text
// for a custom rule is shown.
QString AlarmCard::repeatText(const ToolAlarmItem& alarm)
{
    const QString& mode = alarm.repeatMode;
    if (mode == QLatin1String("workday"))
        return tikoraText("工作日（周一至周五）");
    if (mode == QLatin1String("weekend"))
        return tikoraText("非工作日（周六、周日）");
    if (mode == QLatin1String("custom")) {
        const QStringList labels = TikoraStrTranslations::alarmWeekdayShortLabels();
        // The short labels are single characters in Chinese and need the prefix to read as
        // weekdays; other languages get none.
        const QString prefix = TikoraLocale::instance()->isZH() ? tikoraText("周") : QString();
        QStringList pieces;
        for (int day : alarm.repeatDays) {
            if (day >= 1 && day <= labels.size())
                pieces << prefix + labels.at(day - 1);
        }
        return pieces.isEmpty() ? tikoraText("自定义") : pieces.join(QLatin1Char(' '));
    }
    return tikoraText("永久（每天）");
}

void AlarmCard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_editButton->show();
    m_deleteButton->show();
}

// A leave event carries no position, so the actual cursor position is fetched and mapped into the
// card's coordinates.
void AlarmCard::leaveEvent(QEvent* event)
{
    // Moving onto the card's own buttons is not leaving it.
    if (!QRect(0, 0, width(), height()).contains(mapFromGlobal(QCursor::pos()))) {
        m_editButton->hide();
        m_deleteButton->hide();
    }
    QWidget::leaveEvent(event);
}

ToolAlarmItemWidget::ToolAlarmItemWidget(QWidget* parent)
    : AppBaseItemWidget(parent)
{
    ensureToolEditorResources();
    setupUI();
}

// Builds the fixed frame once, with an empty card grid between the hint and the add button. The
// cards come later, from rebuildAlarmCards().
void ToolAlarmItemWidget::setupUI()
{
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->setSpacing(0);

    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(40, 4, 0, 0);
    box->setSpacing(12);

    m_emptyHint = new QWidget(content);
    m_emptyHint->setObjectName(QStringLiteral("AlarmEmptyHint"));
    m_emptyHint->setAttribute(Qt::WA_StyledBackground);
    m_emptyHint->setStyleSheet(
        QStringLiteral("#AlarmEmptyHint { background-color: transparent; border: 1px dashed %1; border-radius: 8px; }")
            .arg(QStringLiteral("#65686D")));
    m_emptyHint->setFixedSize(404, 96);
    auto* hintLayout = new QHBoxLayout(m_emptyHint);
    hintLayout->setContentsMargins(24, 24, 24, 24);
    auto* hint = new QLabel(tikoraText("暂无闹钟，点击下方按钮添加"), m_emptyHint);
    hint->setAlignment(Qt::AlignCenter);
    // The border's grey reads too faintly as text on the page (under 3:1); the hint takes the
    // module's secondary text grey.
    hint->setStyleSheet(labelStyle("#A6A6A6", " font-size: 14px;"));
    hintLayout->addWidget(hint);
    box->addWidget(m_emptyHint, 0, Qt::AlignLeft);

    m_cardGrid = new QGridLayout;
    m_cardGrid->setContentsMargins(0, 0, 0, 0);
    m_cardGrid->setHorizontalSpacing(16);
    m_cardGrid->setVerticalSpacing(16);
    // Cards occupy columns 0 and 1. The empty third column takes the spare width, which keeps the
    // cards together on the left.
    m_cardGrid->setColumnStretch(2, 1);
    box->addLayout(m_cardGrid);

    m_addButton = new TvPushButton(QStringLiteral("+ ") + tikoraText("添加闹钟"), content);
    m_addButton->setStyleSheet(
        QStringLiteral("TvPushButton {  font-family: 'Source Han Sans SC';  font-weight: 600;  font-size: 14px;  color: %1;"
                       "  background-color: transparent;  border: 1px dashed %2;  border-radius: 8px;  padding: 8px 16px;}"
                       "TvPushButton:hover { border: 1px dashed %3; }")
            .arg(QStringLiteral("#00FFE6"), QStringLiteral("#65686D"), QStringLiteral("#00FFE6")));
    m_addButton->setFixedSize(404, 36);
    box->addWidget(m_addButton, 0, Qt::AlignLeft);
    // -1 matches no alarm, which showAlarmDialog() takes as a request to add one.
    connect(m_addButton, &QPushButton::clicked, this, [this] { showAlarmDialog(-1); });

    m_saveButton = new ValidatedSaveButton(content);
    m_saveButton->setContentsMargins(0, 4, 0, 0);
    box->addWidget(m_saveButton, 0, Qt::AlignLeft);
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolAlarmItemWidget::saveData);

    m_outerLayout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
    m_outerLayout->addStretch();
}

// The cast gives null both when there is no record and when the record is of another type, so this
// one test covers both.
bool ToolAlarmItemWidget::holdsAlarmRecord() const
{
    return std::dynamic_pointer_cast<ToolAlarmData>(m_data) != nullptr;
}

// Reads the cards back from the layout, which returns them in the order they were added, so
// position i belongs to alarm i.
QList<AlarmCard*> ToolAlarmItemWidget::cards() const
{
    QList<AlarmCard*> result;
    for (int i = 0; i < m_cardGrid->count(); ++i) {
        if (auto* card = qobject_cast<AlarmCard*>(m_cardGrid->itemAt(i)->widget()))
            result << card;
    }
    return result;
}

// The base class goes first because m_data is read right after it. Loading replaces the working
// list, so edits not yet saved are dropped; without an alarm record the list becomes empty.
void ToolAlarmItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(m_data);
    m_alarms = alarm ? alarm->alarmList : QList<ToolAlarmItem>();
    rebuildAlarmCards();
}

// Must follow each change in the list's length or order, since the handlers below capture an
// alarm's index and not the alarm itself.
void ToolAlarmItemWidget::rebuildAlarmCards()
{
    // takeAt() hands over the layout item but not its widget, so both are deleted. The cards go at
    // once, not through deleteLater(), which is why no card may be in the middle of its own click
    // here.
    while (QLayoutItem* item = m_cardGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!holdsAlarmRecord())
        return;
    for (int i = 0; i < m_alarms.size(); ++i) {
        auto* card = new AlarmCard(m_alarms.at(i), this);
        // This can be a direct connection: it changes one flag in the working list and leaves the
        // cards standing. The index is still checked before use.
        connect(card->enableSwitch(), &SwitchButton::toggled, this, [this, i](bool on) {
            if (!holdsAlarmRecord() || i >= m_alarms.size())
                return;
            m_alarms[i].enable = on;
            markDirty();
        });
        // Queued: both rebuild the cards, and the clicked button is one of them.
        connect(card->editButton(), &QToolButton::clicked, this, [this, i] { showAlarmDialog(i); },
                Qt::QueuedConnection);
        connect(card->deleteButton(), &QToolButton::clicked, this, [this, i] { deleteAlarm(i); },
                Qt::QueuedConnection);
        // Fills row by row: alarms 0 and 1 share row 0, and alarm 2 starts row 1.
        m_cardGrid->addWidget(card, i / 2, i % 2, Qt::AlignLeft | Qt::AlignTop);
    }
    updateAddButton();
    emit sizeChanged();
}

// The add button disappears once the limit is reached, and the hint shows while the list is empty.
void ToolAlarmItemWidget::updateAddButton()
{
    const int count = holdsAlarmRecord() ? m_alarms.size() : 0;
    m_addButton->setVisible(count < kMaxAlarms);
    m_emptyHint->setVisible(count == 0);
}

// An index within the list edits that alarm; one outside it adds a new alarm. Cancelling the
// dialog changes nothing.
void ToolAlarmItemWidget::showAlarmDialog(int index)
{
    if (!holdsAlarmRecord())
        return;
    // Holding the pointer does more than remember it: the old record stays alive while the dialog
    // runs, so a newly loaded one cannot get the same address and pass the comparison below.
    const std::shared_ptr<TikoraAppData> record = m_data;
    const bool editing = index >= 0 && index < m_alarms.size();
    const ToolAlarmItem start = editing ? m_alarms.at(index) : ToolAlarmItem();
    AlarmEditDialog dialog(editing ? tikoraText("编辑闹钟") : tikoraText("添加闹钟"), start, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The panel reloaded the clock's apps while the dialog was open: the edit belonged to a list
    // that is no longer edited.
    if (m_data != record) {
        qCInfo(lcTikoraEditors) << "Alarm edit dropped: the alarm list was reloaded while the dialog was open";
        return;
    }
    const ToolAlarmItem chosen = dialog.result();
    if (editing && index < m_alarms.size()) {
        // Just the three fields the dialog edits are copied, so the alarm keeps the on or off
        // state it has in the list.
        ToolAlarmItem& alarm = m_alarms[index];
        alarm.time = chosen.time;
        alarm.repeatMode = chosen.repeatMode;
        alarm.repeatDays = chosen.repeatDays;
    } else {
        // Checked again at the point of adding, although the button is hidden at the limit, so the
        // list cannot grow past kMaxAlarms here.
        if (m_alarms.size() >= kMaxAlarms) {
            showToast(tikoraText("最多添加 %1 个闹钟").arg(kMaxAlarms));
            return;
        }
        ToolAlarmItem alarm = chosen;
        // A new alarm starts switched on, whatever the default item holds.
        alarm.enable = true;
        m_alarms.append(alarm);
    }
    markDirty();
    rebuildAlarmCards();
}

// The click arrives through the event queue, so the list may have shrunk in the meantime; the
// index is checked against its present size.
void ToolAlarmItemWidget::deleteAlarm(int index)
{
    if (!holdsAlarmRecord() || index < 0 || index >= m_alarms.size())
        return;
    m_alarms.removeAt(index);
    markDirty();
    rebuildAlarmCards();
}

// Keeps no flag. It resets the label by the save button, so the result of an earlier save does not
// stand beside newer edits.
void ToolAlarmItemWidget::markDirty()
{
    m_saveButton->resetValidatedLabel();
}

void ToolAlarmItemWidget::saveData()
{
    const auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(m_data);
    // The record takes the edited list before updateData() is called, so the update works with the
    // new alarms. The working list is copied, and later edits stay out of the record until the
    // next save.
    if (alarm)
        alarm->alarmList = m_alarms;
    updateData(MsgSaved);
}

// Reports the outcome at the save button and leaves the working list alone, so after a failure the
// user can save again.
void ToolAlarmItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    if (ok)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}

void ToolAlarmItemWidget::showToast(const QString& text)
{
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, nullptr);
    toast->setObjectName(QStringLiteral("alarmLimitToast"));
    toast->setAutoClose(3000);
    toast->setContent(text);
    toast->exec();
}
