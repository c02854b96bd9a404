/*
 * Lets the user choose one of three fixed time formats and stores the chosen code in the world
 * clock's record. The choice needs no cloud check, so a click on Save goes straight through
 * validInput() to saveData(), and the device's answer comes back to onSaveToDeviceResult().
 */
#include "toolworldclockitemwidget.h"

#include "editortext.h"
#include "itemtextlabel.h"
#include "savebutton.h"
#include "tvcombobox.h"
#include "validatedinput.h"

#include <QGridLayout>
#include <QSpacerItem>

ToolWorldClockItemWidget::ToolWorldClockItemWidget(QWidget* parent)
    : AppBaseItemWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(16);
    layout->addWidget(new ItemDesTextLabel(tikoraText("时间格式"), this), 0, 0);
    m_formatBox = new TvComboBox(this);
    m_formatBox->setFixedWidth(320);
    layout->addWidget(m_formatBox, 0, 1);
    m_saveButton = new ValidatedSaveButton(this);
    m_saveButton->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(m_saveButton, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Takes up the spare width in a third column, so the label and the box stay together at the
    // left.
    layout->addItem(new QSpacerItem(10, 0, QSizePolicy::Expanding, QSizePolicy::Fixed), 1, 2);

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolWorldClockItemWidget::validInput);
    connect(m_formatBox, &TvComboBox::currentTextChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    initData();
}

void ToolWorldClockItemWidget::initData()
{
    // The 12-hour entry is shown as "AM/PM" but the clock knows it as "AP".
    m_timeData = {{{QStringLiteral("HH:MM"), QStringLiteral("HH:MM")},
                   {QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM:SS")},
                   {QStringLiteral("HH:MM AM/PM"), QStringLiteral("HH:MM AP")}}};
    // Rows are added in array order, so a row number in the box is also an index into m_timeData.
    for (const TimeData& entry : m_timeData)
        m_formatBox->addItem(entry.text);
}

void ToolWorldClockItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(m_data);
    if (!clock)
        return;
    // Matches on the stored code, not the shown text: "HH:MM AP" selects row 2. An unknown code
    // leaves the selection unchanged.
    for (int i = 0; i < int(m_timeData.size()); ++i) {
        if (m_timeData[i].code == clock->format) {
            m_formatBox->setCurrentIndex(i);
            return;
        }
    }
}

void ToolWorldClockItemWidget::validInput()
{
    saveData();
}

void ToolWorldClockItemWidget::saveData()
{
    const int index = m_formatBox->getCurrentIndex();
    // The index is -1 until a row has been chosen, and then nothing is written.
    if (index < 0 || index >= int(m_timeData.size()))
        return;
    const auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(m_data);
    if (!clock)
        return;
    clock->format = m_timeData[index].code;
    updateData(MsgSaved);
}

void ToolWorldClockItemWidget::onSaveToDeviceResult(bool success, const QString& message)
{
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
