#include "toolalarmitemwidget.h"

#include "itemtextlabel.h"
#include "savebutton.h"
#include "switchbutton.h"
#include "toastdialogimpl.h"
#include "toolalarmdialog.h"
#include "tvpushbutton.h"
#include "validatedinput.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString tikoraText(const char* source)
{
    return QCoreApplication::translate("TikoraStrTranslations", source);
}

} // namespace

ToolAlarmItemWidget::ToolAlarmItemWidget(QWidget* parent)
    : AppBaseItemWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);
    m_rows = new QWidget(this);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(4);
    layout->addWidget(m_rows);
    m_addButton = new TvPushButton(tikoraText("添加闹钟"), this);
    m_addButton->initStyleV4();
    layout->addWidget(m_addButton, 0, Qt::AlignLeft);
    m_saveButton = new ValidatedSaveButton(this);
    layout->addWidget(m_saveButton);
    connect(m_addButton, &QPushButton::clicked, this, &ToolAlarmItemWidget::onAdd);
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolAlarmItemWidget::onSave);
}

QString ToolAlarmItemWidget::describe(const ToolAlarmItem& item)
{
    static const char* const names[] = {"每天", "工作日", "周末", "自定义"};
    const int mode = ToolAlarmDialog::repeatModes().indexOf(item.repeatMode);
    return mode < 0 ? item.time : item.time + QLatin1Char(' ') + tikoraText(names[mode]);
}

void ToolAlarmItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(data);
    if (!alarm)
        return;
    m_alarms = alarm->alarmList;
    rebuildRows();
}

bool ToolAlarmItemWidget::addAlarm(const ToolAlarmItem& item)
{
    if (m_alarms.size() >= kMaxAlarms) {
        auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, nullptr);
        toast->setObjectName(QStringLiteral("alarmLimitToast"));
        toast->setContent(tikoraText("最多添加 %1 个闹钟").arg(kMaxAlarms));
        toast->setAutoClose(2000);
        toast->exec();
        return false;
    }
    m_alarms.append(item);
    rebuildRows();
    return true;
}

void ToolAlarmItemWidget::removeAlarm(int position)
{
    if (position < 0 || position >= m_alarms.size())
        return;
    m_alarms.removeAt(position);
    rebuildRows();
}

void ToolAlarmItemWidget::setAlarmEnabled(int position, bool enabled)
{
    if (position >= 0 && position < m_alarms.size())
        m_alarms[position].enable = enabled;
}

void ToolAlarmItemWidget::rebuildRows()
{
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_alarms.size(); ++i) {
        auto* row = new QWidget(m_rows);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* label = new ItemTextLabel(describe(m_alarms.at(i)), row);
        label->initStyleV6();
        auto* toggle = new SwitchButton(row);
        toggle->setSwitch(m_alarms.at(i).enable);
        auto* remove = new TvPushButton(tikoraText("删除"), row);
        remove->initStyleV4();
        rowLayout->addWidget(label, 1);
        rowLayout->addWidget(toggle);
        rowLayout->addWidget(remove);
        m_rowsLayout->addWidget(row);
        connect(toggle, &SwitchButton::toggled, this, [this, i](bool on) { setAlarmEnabled(i, on); });
        // Queued: the button is deleted with its row.
        connect(remove, &QPushButton::clicked, this, [this, i] { removeAlarm(i); }, Qt::QueuedConnection);
    }
    emit sizeChanged();
}

void ToolAlarmItemWidget::onAdd()
{
    if (m_alarms.size() >= kMaxAlarms) {
        addAlarm(ToolAlarmItem());
        return;
    }
    ToolAlarmDialog dialog(ToolAlarmItem(), this);
    if (dialog.exec() == QDialog::Accepted)
        addAlarm(dialog.item());
}

void ToolAlarmItemWidget::onSave()
{
    m_saveButton->resetValidatedLabel();
    if (const auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(m_data))
        alarm->alarmList = m_alarms;
    updateData(MsgSaved);
}

void ToolAlarmItemWidget::onSaveToDeviceResult(bool success, const QString& message)
{
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
