/*
 * Builds the modal dialog in which one alarm is set, along with the time parser and weekday labels
 * that the alarm cards share. The constructor turns the item's 24-hour text into 12-hour boxes and
 * its repeat word into one of four radio buttons, and result() goes the other way. Radio and
 * weekday toggles both end in updateConfirmState(), so the confirm button follows each change of
 * the rule. The dialog works on its own copy of the start item, so nothing reaches the caller's
 * list until the caller reads result().
 */
#include "toolalarmdialog.h"

#include "editortext.h"
#include "savebutton.h"
#include "tvcombobox.h"
#include "tvpushbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Filled by chained arg() calls, each taking the lowest marker left, so colour, weight and size
// must be passed in that order.
const char* const kLabelStyle = "color: %1; background: transparent; border: none;"
                                "font-family: 'Source Han Sans SC'; font-weight: %2; font-size: %3px;";

QLabel* styledLabel(const QString& text, const char* colour, int weight, int size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QString::fromLatin1(kLabelStyle).arg(QLatin1String(colour)).arg(weight).arg(size));
    return label;
}

// Clamps instead of rejecting: with high 23, "99" reads as 23 and "-5" as 0. Empty or non-numeric
// text fails toInt() and also gives 0.
int readBounded(const QString& part, int high)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? qBound(0, value, high) : 0;
}

} // namespace

// Monday comes first, and the position carries meaning: the label at index i stands for day i + 1
// in repeatDays. The dialog's tags and the cards' repeat line both index by it, so reordering
// would shift the stored days.
QStringList TikoraStrTranslations::alarmWeekdayShortLabels()
{
    return {tr("一"), tr("二"), tr("三"), tr("四"), tr("五"), tr("六"), tr("日")};
}

// Both outputs are zeroed first, so a caller gets midnight, not leftovers, from malformed text.
// "7:5" gives 7 and 5, while "07:30:00" has three parts and gives 0:00. Because empty parts are
// kept, ":30" still counts as two and gives 0:30.
void parseHM(const QString& text, int& hour, int& minute)
{
    hour = 0;
    minute = 0;
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return;
    hour = readBounded(parts.at(0), 23);
    minute = readBounded(parts.at(1), 59);
}

WeekdayTag::WeekdayTag(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
}

// The new state is stored before the callback runs, because updateConfirmState() reads it back
// through isSelected(). The callback runs even when the value is unchanged.
void WeekdayTag::setSelected(bool selected)
{
    m_selected = selected;
    update();
    if (m_callback)
        m_callback(m_selected);
}

void WeekdayTag::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setSelected(!m_selected);
    event->accept();
}

void WeekdayTag::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent(QStringLiteral("#00FFE6"));
    painter.setPen(QPen(m_selected ? accent : QColor(QStringLiteral("#A6A6A6")), 1.0, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    painter.setBrush(QColor(QStringLiteral("#4F5058")));
    // The half-pixel inset keeps the 1-pixel outline inside the widget: on 30 by 30 the ellipse
    // spans 0.5 to 29.5 and its pen covers 0 to 30.
    painter.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
    QFont font(QStringLiteral("Source Han Sans SC"));
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(m_selected ? accent : QColor(Qt::white));
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter, m_text);
}

AlarmEditDialog::AlarmEditDialog(const QString& title, const ToolAlarmItem& item, QWidget* parent)
    : QDialog(parent)
    , m_item(item)
{
    setModal(true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The window itself stays transparent, so only the container with its rounded corners shows.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(368);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("AlarmDialogContainer"));
    container->setAttribute(Qt::WA_StyledBackground);
    container->setStyleSheet(
        QStringLiteral("#AlarmDialogContainer { background-color: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(QStringLiteral("#2B2D31"), QStringLiteral("#65686D")));
    outer->addWidget(container);
    auto* content = new QVBoxLayout(container);
    content->setContentsMargins(24, 24, 24, 24);
    content->setSpacing(32);

    content->addWidget(styledLabel(title, "#FFFFFF", 600, 16, container));

    auto* timeSection = new QVBoxLayout;
    timeSection->setSpacing(8);
    timeSection->addWidget(styledLabel(tikoraText("时间"), "#DFDEDF", 400, 14, container));
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(8);
    m_hourBox = new TvComboBox(container);
    m_minuteBox = new TvComboBox(container);
    m_amPmBox = new TvComboBox(container);
    for (int h = 1; h <= 12; ++h)
        m_hourBox->addItem(QString::number(h));
    for (int m = 0; m < 60; ++m)
        m_minuteBox->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_amPmBox->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    for (TvComboBox* box : {m_hourBox, m_minuteBox, m_amPmBox}) {
        box->setFixedWidth(101);
        timeRow->addWidget(box);
    }
    timeSection->addLayout(timeRow);
    content->addLayout(timeSection);

    int hour = 0;
    int minute = 0;
    parseHM(item.time, hour, minute);
    // The hour box lists 1 to 12 at indexes 0 to 11. Hour 15 gives index 2 ("3") with PM; hours 0
    // and 12 both give index 11 ("12") and differ in the AM/PM box.
    m_hourBox->setCurrentIndex(hour % 12 == 0 ? 11 : hour % 12 - 1);
    m_minuteBox->setCurrentIndex(minute);
    m_amPmBox->setCurrentIndex(hour >= 12 ? 1 : 0);

    auto* repeatSection = new QVBoxLayout;
    repeatSection->setSpacing(8);
    repeatSection->addWidget(styledLabel(tikoraText("重复"), "#DFDEDF", 400, 14, container));
    auto* radios = new QVBoxLayout;
    radios->setSpacing(12);
    // The order is fixed by the indexes used elsewhere in this class: 0 daily, 1 workday, 2
    // weekend, 3 custom. A new rule in between would need all of those changed.
    for (const char* text : {"永久（每天）", "工作日（周一至周五）", "非工作日（周六、周日）", "自定义"}) {
        auto* radio = new RadioButton(container);
        radio->setText(tikoraText(text));
        radios->addWidget(radio);
        m_repeatButtons << radio;
    }
    repeatSection->addLayout(radios);

    m_weekdayRow = new QWidget(container);
    m_weekdayRow->setAttribute(Qt::WA_StyledBackground);
    m_weekdayRow->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* tags = new QHBoxLayout(m_weekdayRow);
    tags->setContentsMargins(0, 0, 0, 0);
    tags->setSpacing(8);
    for (const QString& label : TikoraStrTranslations::alarmWeekdayShortLabels()) {
        auto* tag = new WeekdayTag(label, m_weekdayRow);
        tag->setToggleCallback([this](bool) { updateConfirmState(); });
        tags->addWidget(tag);
        m_weekdayTags << tag;
    }
    tags->addStretch();
    repeatSection->addWidget(m_weekdayRow);
    content->addLayout(repeatSection);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancelButton = new TvPushButton(tikoraText("取消"), container);
    m_cancelButton->setStyleSheet(QStringLiteral(
        "TvPushButton {  font-family: 'Source Han Sans SC';  font-weight: 600;  font-size: 14px;  color: #FFFFFF;"
        "  background-color: transparent;  border: 1px solid #FFFFFF;  border-radius: 8px;}"));
    m_confirmButton = new TvPushButton(tikoraText("确认"), container);
    m_confirmButton->setStyleSheet(QStringLiteral(
        "TvPushButton {  font-family: 'Source Han Sans SC';  font-weight: 600;  font-size: 14px;  color: #1E1F22;"
        "  background-color: #00FFE6;  border: none;  border-radius: 8px;}"
        "TvPushButton:disabled {  color: rgba(30, 31, 34, 0.4);  background-color: rgba(0, 255, 230, 0.4);}"));
    buttons->addWidget(m_cancelButton, 1);
    buttons->addWidget(m_confirmButton, 1);
    content->addLayout(buttons);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirmButton, &QPushButton::clicked, this, &AlarmEditDialog::onConfirm);

    // Connected before the initial choice is made, and after the confirm button and weekday row
    // exist, since the slot uses both.
    for (RadioButton* radio : m_repeatButtons)
        connect(radio, &QRadioButton::toggled, this, &AlarmEditDialog::updateRepeatUI);

    // A repeat word that is not one of these three, including an empty one, opens as daily.
    const QString& mode = item.repeatMode;
    const int initial = mode == QLatin1String("custom")    ? 3
                        : mode == QLatin1String("workday") ? 1
                        : mode == QLatin1String("weekend") ? 2
                                                           : 0;
    m_repeatButtons.at(initial)->setChecked(true);
    if (initial == 3) {
        // Stored days are restored for a custom rule alone; with a preset the tags start clear, so
        // switching to custom requires picking a day first. Days outside 1 to 7 are ignored, and a
        // repeated day is not selected twice.
        for (int day : item.repeatDays) {
            if (day >= 1 && day <= m_weekdayTags.size() && !m_weekdayTags.at(day - 1)->isSelected())
                m_weekdayTags.at(day - 1)->setSelected(true);
        }
    }
    updateRepeatUI();
    updateConfirmState();
}

ToolAlarmItem AlarmEditDialog::result() const
{
    // Starting from the copy carries over the fields this dialog has no control for, such as
    // enable.
    ToolAlarmItem alarm = m_item;
    // An index of -1, meaning no selection, becomes hour 1 through the clamp. The modulo then
    // handles twelve: 12 AM gives 0, 12 PM gives 0 + 12 = 12, and 3 PM gives 15, so 3 PM with
    // minute 5 is stored as "15:05".
    const int hour12 = qBound(1, m_hourBox->getCurrentIndex() + 1, 12);
    const bool pm = m_amPmBox->getCurrentIndex() != 0;
    const int hour24 = hour12 % 12 + (pm ? 12 : 0);
    const int minute = qMax(0, m_minuteBox->getCurrentIndex());
    alarm.time = QStringLiteral("%1:%2").arg(hour24, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    if (m_repeatButtons.at(3)->isChecked())
        alarm.repeatMode = QStringLiteral("custom");
    else if (m_repeatButtons.at(2)->isChecked())
        alarm.repeatMode = QStringLiteral("weekend");
    else if (m_repeatButtons.at(1)->isChecked())
        alarm.repeatMode = QStringLiteral("workday");
    else
        alarm.repeatMode = QStringLiteral("daily");
    // Collected whatever the rule; the record's JSON gives a preset rule its own days.
    alarm.repeatDays.clear();
    // Walking the tags in order yields ascending days without duplicates: the first and third tag
    // selected give 1 and 3.
    for (int i = 0; i < m_weekdayTags.size(); ++i) {
        if (m_weekdayTags.at(i)->isSelected())
            alarm.repeatDays << i + 1;
    }
    return alarm;
}

// Does no checking of its own: an invalid choice is held back by the disabled button, and the
// values are read later through result().
void AlarmEditDialog::onConfirm()
{
    accept();
}

// The one combination refused is a custom rule with no weekday selected. Both the radio buttons
// and the tags lead here, as either can make or break that combination.
void AlarmEditDialog::updateConfirmState()
{
    bool anyDay = false;
    for (const WeekdayTag* tag : m_weekdayTags)
        anyDay |= tag->isSelected();
    const bool custom = m_repeatButtons.size() > 3 && m_repeatButtons.at(3)->isChecked();
    m_confirmButton->setEnabled(!(custom && !anyDay));
}

void AlarmEditDialog::updateRepeatUI()
{
    m_weekdayRow->setVisible(m_repeatButtons.size() > 3 && m_repeatButtons.at(3)->isChecked());
    // Resizing waits for the next turn of the event loop, so the layout has taken in the row's
    // changed visibility. Passing the dialog as context drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { adjustSize(); });
    updateConfirmState();
}
