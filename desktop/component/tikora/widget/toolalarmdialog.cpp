#include "toolalarmdialog.h"

#include "itemtextlabel.h"
#include "tvcombobox.h"
#include "tvpushbutton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QString tikoraText(const char* source)
{
    return QCoreApplication::translate("TikoraStrTranslations", source);
}

} // namespace

const QStringList& ToolAlarmDialog::repeatModes()
{
    static const QStringList modes = {QStringLiteral("daily"), QStringLiteral("workday"), QStringLiteral("weekend"),
                                      QStringLiteral("custom")};
    return modes;
}

ToolAlarmDialog::ToolAlarmDialog(const ToolAlarmItem& item, QWidget* parent)
    : QDialog(parent)
    , m_item(item)
{
    setWindowTitle(tikoraText("闹钟"));
    setModal(true);
    setStyleSheet(QStringLiteral("ToolAlarmDialog{background-color: #313338;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);

    layout->addWidget(new ItemDesTextLabel(tikoraText("时间"), this));
    m_time = new QTimeEdit(this);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    const QTime time = QTime::fromString(item.time, QStringLiteral("HH:mm"));
    m_time->setTime(time.isValid() ? time : QTime(7, 0));
    layout->addWidget(m_time);

    layout->addWidget(new ItemDesTextLabel(tikoraText("重复"), this));
    m_mode = new TvComboBox(this);
    m_mode->addItems({tikoraText("每天"), tikoraText("工作日"), tikoraText("周末"), tikoraText("自定义")});
    layout->addWidget(m_mode);

    auto* days = new QHBoxLayout;
    const char* const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    for (int day = 1; day <= 7; ++day) {
        auto* box = new QCheckBox(tikoraText(names[day - 1]), this);
        box->setChecked(item.repeatDays.contains(day));
        days->addWidget(box);
        m_days << box;
    }
    layout->addLayout(days);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new TvPushButton(tikoraText("取消"), this);
    cancel->initStyleV4();
    auto* ok = new TvPushButton(tikoraText("确定"), this);
    ok->initStyle();
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    connect(m_mode, &TvComboBox::currentTextChanged, this, [this](int index, const QString&) { onModeChanged(index); });
    const int mode = repeatModes().indexOf(item.repeatMode);
    m_mode->setCurrentIndex(mode >= 0 ? mode : 0);
}

void ToolAlarmDialog::onModeChanged(int index)
{
    const QString mode = repeatModes().value(index, QStringLiteral("daily"));
    const bool custom = mode == QLatin1String("custom");
    const QList<int> preset = ToolAlarmItem::presetRepeatDays(mode, {});
    for (int day = 1; day <= 7; ++day) {
        QCheckBox* box = m_days.at(day - 1);
        box->setEnabled(custom);
        if (!custom)
            box->setChecked(preset.contains(day));
    }
}

ToolAlarmItem ToolAlarmDialog::item() const
{
    ToolAlarmItem result = m_item;
    result.time = m_time->time().toString(QStringLiteral("HH:mm"));
    result.repeatMode = repeatModes().value(m_mode->getCurrentIndex(), QStringLiteral("daily"));
    QList<int> days;
    for (int day = 1; day <= 7; ++day) {
        if (m_days.at(day - 1)->isChecked())
            days << day;
    }
    result.repeatDays = ToolAlarmItem::presetRepeatDays(result.repeatMode, days);
    return result;
}
