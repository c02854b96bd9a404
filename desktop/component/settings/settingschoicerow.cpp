/*
 * Shows a stored value as a drop-down entry and turns a pick back into that value. setValue()
 * stores the state and refresh() maps it to an index, with the drop-down's signals blocked so that
 * nothing returns through onIndexChanged(). The drop-down holds either the option labels or a
 * single placeholder; two flags record which, and the labels are loaded again after a placeholder
 * has replaced them.
 */
#include "settingschoicerow.h"

#include "settingsdropdown.h"
#include "settingsline.h"
#include "settingsrow.h"
#include "settingsstrings.h"

SettingsChoiceRow::SettingsChoiceRow(const QString &title, const QList<ChoiceOption> &options, const QString &subtitle)
    : m_options(options)
{
    m_dropdown = new SettingsDropdown;
    auto *line = new SettingsLine(title, subtitle);
    line->addControl(m_dropdown);
    m_row = new SettingsRow(line);
    m_connection = QObject::connect(m_dropdown, &SettingsDropdown::currentIndexChanged, m_dropdown,
                                    [this](int index) { onIndexChanged(index); });
    refresh();
}

SettingsChoiceRow::~SettingsChoiceRow()
{
    // The lambda uses this object, but its connection lives as long as the drop-down, which may
    // outlast the row object.
    QObject::disconnect(m_connection);
}

void SettingsChoiceRow::setValue(const QString &value, bool available, bool enabled)
{
    m_value = value;
    m_available = available;
    m_enabled = enabled;
    refresh();
}

void SettingsChoiceRow::refresh()
{
    const bool blocked = m_dropdown->blockSignals(true);
    const auto showPlaceholder = [this] {
        m_dropdown->setItems({SettingsStrings::unknownValue()});
        m_showingPlaceholder = true;
        m_itemsLoaded = false;
    };
    if (m_available) {
        if (!m_itemsLoaded) {
            QList<QString> labels;
            for (const ChoiceOption &option : std::as_const(m_options))
                labels.append(option.label);
            m_dropdown->setItems(labels);
            m_showingPlaceholder = false;
            m_itemsLoaded = true;
        }
        // With the option values "300" and "600", the value "600" gives 1, while "900" leaves -1
        // and leads to the placeholder.
        int found = -1;
        for (int i = 0; i < m_options.size(); ++i) {
            if (m_options.at(i).value == m_value) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            m_dropdown->setCurrentIndex(found);
            m_dropdown->setEnabled(m_enabled);
        } else {
            showPlaceholder();
            m_dropdown->setEnabled(false);
        }
    } else {
        if (!m_showingPlaceholder)
            showPlaceholder();
        m_dropdown->setEnabled(false);
    }
    m_dropdown->blockSignals(blocked);
}

void SettingsChoiceRow::onIndexChanged(int index)
{
    // While the placeholder is shown, index 0 means the placeholder and not the first option, so
    // it must not be stored.
    if (index < 0 || m_showingPlaceholder || index >= m_options.size())
        return;
    m_value = m_options.at(index).value;
    if (m_onChanged)
        m_onChanged(m_value);
}
