/*
 * Offers two lists of fixed durations and turns the selected entries back into minutes in the
 * record. The type given to the constructor decides options and captions once. setData() selects
 * by entry text, while saveData() reads by position, so the lists and the option arrays must keep
 * the same order. The save result comes back through onSaveToDeviceResult().
 */
#include "tooltomatoclockitemwidget.h"

#include "applink.h"
#include "editortext.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "savebutton.h"
#include "tvcombobox.h"
#include "validatedinput.h"

#include <tikoralocale.h>

#include <QGridLayout>
#include <QHBoxLayout>

ToolTomatoClockItemWidget::ToolTomatoClockItemWidget(TikoraAppType type, QWidget* parent)
    : AppBaseItemWidget(parent)
    , m_type(type)
{
    if (type == AppTomatoClock) {
        m_focusOptions = {10, 15, 25};
        m_restOptions = {5, 10, 15};
        m_focusText = tikoraText("专注");
        m_restText = tikoraText("放松");
    } else {
        // Any type other than AppTomatoClock gets these longer work phases; the rest choices are
        // the same for both.
        m_focusOptions = {30, 45, 60};
        m_restOptions = {5, 10, 15};
        m_focusText = tikoraText("BUSY");
        m_restText = tikoraText("REST");
    }

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(12);
    m_layout->setVerticalSpacing(8);

    // Builds one caption and list row and hands the new widgets back through the pointer
    // arguments, so both rows share this code. Entry i shows options[i], which saveData() relies
    // on.
    const auto addListRow = [this](int row, const QString& caption, const std::array<int, 3>& options,
                                   ItemDesTextLabel** label, TvComboBox** list) {
        *label = new ItemDesTextLabel(caption, this);
        m_layout->addWidget(*label, row, 0);
        *list = new TvComboBox(this);
        (*list)->setFixedSize(160, 32);
        for (int minutes : options)
            (*list)->addItem(timeString(minutes));
        auto* box = new QHBoxLayout;
        box->addWidget(*list);
        box->addStretch();
        m_layout->addLayout(box, row, 1);
    };
    addListRow(0, m_focusText, m_focusOptions, &m_focusCaption, &m_focusList);
    addListRow(1, m_restText, m_restOptions, &m_restCaption, &m_restList);

    m_helpLink = new LinkLabel(this);
    m_layout->addWidget(m_helpLink, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_saveButton = new ValidatedSaveButton(this);
    m_layout->addWidget(m_saveButton, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolTomatoClockItemWidget::validInput);
    // Connected after the lists are filled, so adding the entries does not trigger a reset; a
    // later change of either list clears the last save result.
    connect(m_focusList, &TvComboBox::currentTextChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    connect(m_restList, &TvComboBox::currentTextChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);

    m_helpLink->setLink(TikoraNameSpace::getAppLink(type, TikoraLocale::instance()->m_locale), tikoraText("如何使用？"));
}

QString ToolTomatoClockItemWidget::timeString(int min)
{
    return QStringLiteral("%1 Min").arg(min);
}

void ToolTomatoClockItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(m_data);
    if (!tomato)
        return;
    // A value that is no option leaves the list as it was.
    m_focusList->setCurrentText(timeString(tomato->busyDuration));
    m_restList->setCurrentText(timeString(tomato->restDuration));
}

void ToolTomatoClockItemWidget::validInput()
{
    saveData();
}

// Maps each list position to its minutes: index 2 of 10, 15 and 25 stores 25. A list with no
// selection (-1) leaves its field in the record untouched, and if neither list has one, no update
// is sent.
void ToolTomatoClockItemWidget::saveData()
{
    const auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(m_data);
    if (!tomato)
        return;
    const int focus = m_focusList->getCurrentIndex();
    const int rest = m_restList->getCurrentIndex();
    bool written = false;
    if (focus >= 0 && focus < int(m_focusOptions.size())) {
        tomato->busyDuration = m_focusOptions[focus];
        written = true;
    }
    if (rest >= 0 && rest < int(m_restOptions.size())) {
        tomato->restDuration = m_restOptions[rest];
        written = true;
    }
    if (written)
        updateData(MsgSaved);
}

// Shows the result at the save button and does not touch the minutes already written to the
// record.
void ToolTomatoClockItemWidget::onSaveToDeviceResult(bool success, const QString& message)
{
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
