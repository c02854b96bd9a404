#pragma once

#include "appbaseitemwidget.h"

class InputLineEdit;
class ItemTextLabel;
class SwitchButton;
class ValidatedSaveButton;

// The weather app's editor: the city it was given, the service key (masked) and which readings
// the clock shows.
class ToolWeatherItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    explicit ToolWeatherItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool success, const QString& message) override;

    InputLineEdit* apiKeyInput() const { return m_apiKey; }
    ItemTextLabel* cityLabel() const { return m_city; }
    // Temperature, humidity, pressure, air quality.
    const QList<SwitchButton*>& readingSwitches() const { return m_switches; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

private:
    void onSave();

    ItemTextLabel* m_city = nullptr;
    InputLineEdit* m_apiKey = nullptr;
    QList<SwitchButton*> m_switches;
    ValidatedSaveButton* m_saveButton = nullptr;
};
