#include "toolworldclockitemwidget.h"

#include "itemtextlabel.h"
#include "savebutton.h"
#include "tvcombobox.h"
#include "validatedinput.h"

#include <QCoreApplication>
#include <QVBoxLayout>

const QStringList& ToolWorldClockItemWidget::formats()
{
    static const QStringList values = {QStringLiteral("HH:MM"), QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM AP")};
    return values;
}

ToolWorldClockItemWidget::ToolWorldClockItemWidget(QWidget* parent)
    : AppBaseItemWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);
    layout->addWidget(new ItemDesTextLabel(QCoreApplication::translate("TikoraStrTranslations", "时间格式"), this));
    m_formatBox = new TvComboBox(this);
    m_formatBox->addItems({QStringLiteral("HH:MM"), QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM AM/PM")});
    layout->addWidget(m_formatBox);
    m_saveButton = new ValidatedSaveButton(this);
    layout->addWidget(m_saveButton);
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolWorldClockItemWidget::onSave);
}

void ToolWorldClockItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(data);
    if (!clock)
        return;
    const int index = formats().indexOf(clock->format);
    if (index >= 0)
        m_formatBox->setCurrentIndex(index);
}

void ToolWorldClockItemWidget::onSave()
{
    m_saveButton->resetValidatedLabel();
    const auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(m_data);
    const int index = m_formatBox->getCurrentIndex();
    // A format the drop-down does not offer stays as the clock reported it.
    if (clock && index >= 0 && index < formats().size())
        clock->format = formats().at(index);
    updateData(MsgSaved);
}

void ToolWorldClockItemWidget::onSaveToDeviceResult(bool success, const QString& message)
{
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
