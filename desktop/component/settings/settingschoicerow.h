#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>

class SettingsDropdown;
class SettingsRow;

// One entry of a choice row: the stored value and the text shown for it.
struct ChoiceOption
{
    QString value;
    QString label;
};

// A row of a title and a drop-down filled from options. Showing a value never calls the
// callback; only a pick by the user does. A value that matches no option shows "--", disabled.
class SettingsChoiceRow
{
public:
    SettingsChoiceRow(const QString &title, const QList<ChoiceOption> &options, const QString &subtitle = QString());
    ~SettingsChoiceRow();
    SettingsChoiceRow(const SettingsChoiceRow &) = delete;
    SettingsChoiceRow &operator=(const SettingsChoiceRow &) = delete;

    void setValue(const QString &value, bool available, bool enabled);
    void refresh();
    QString value() const { return m_value; }
    SettingsDropdown *dropdown() const { return m_dropdown; }

    std::function<void(const QString &)> m_onChanged;
    SettingsRow *m_row = nullptr;

private:
    void onIndexChanged(int index);

    SettingsDropdown *m_dropdown = nullptr;
    QList<ChoiceOption> m_options;
    QString m_value;
    bool m_available = false;
    bool m_enabled = true;
    bool m_showingPlaceholder = false;
    bool m_itemsLoaded = false;
    QMetaObject::Connection m_connection;
};
