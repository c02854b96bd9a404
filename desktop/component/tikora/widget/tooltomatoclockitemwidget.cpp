#include "tooltomatoclockitemwidget.h"

#include "itemtextlabel.h"
#include "savebutton.h"
#include "validatedinput.h"

#include <QCoreApplication>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* minutesInput(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, 180);
    return box;
}

} // namespace

ToolTomatoClockItemWidget::ToolTomatoClockItemWidget(TikoraAppType type, QWidget* parent)
    : AppBaseItemWidget(parent)
    , m_type(type)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);
    layout->addWidget(new ItemDesTextLabel(QCoreApplication::translate("TikoraStrTranslations", "专注时长（分钟）"), this));
    m_busy = minutesInput(this);
    layout->addWidget(m_busy);
    layout->addWidget(new ItemDesTextLabel(QCoreApplication::translate("TikoraStrTranslations", "休息时长（分钟）"), this));
    m_rest = minutesInput(this);
    layout->addWidget(m_rest);
    // A fresh editor shows the factory's phases of its type until the clock's record arrives.
    const bool busyClock = type == AppBusyClock;
    m_busy->setValue(busyClock ? 45 : 15);
    m_rest->setValue(busyClock ? 10 : 5);
    m_saveButton = new ValidatedSaveButton(this);
    layout->addWidget(m_saveButton);
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolTomatoClockItemWidget::onSave);
}

void ToolTomatoClockItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(data);
    if (!tomato)
        return;
    m_busy->setValue(tomato->busyDuration);
    m_rest->setValue(tomato->restDuration);
}

void ToolTomatoClockItemWidget::onSave()
{
    m_saveButton->resetValidatedLabel();
    if (const auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(m_data)) {
        tomato->busyDuration = m_busy->value();
        tomato->restDuration = m_rest->value();
    }
    updateData(MsgSaved);
}

void ToolTomatoClockItemWidget::onSaveToDeviceResult(bool success, const QString& message)
{
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
