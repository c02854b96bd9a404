#pragma once

#include "appbaseitemwidget.h"

#include <cloudrecords.h>

struct ApiError;
class CustomSearchBox;
class InputLineEdit;
class ItemDesTextLabel;
class LinkLabel;
class SearchWindow;
class TvCheckBox;
class ValidatedSaveButton;

// The weather app's editor: the city (picked in the city picker window), the weather service's
// key and the readings the clock shows. Save first asks the cloud for the weather of that city
// with that key; only a success stores the app and sends it to the clock.
class ToolWeatherItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    explicit ToolWeatherItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;

    CustomSearchBox* cityBox() const { return m_cityBox; }
    InputLineEdit* apiKeyInput() const { return m_apiKey; }
    QWidget* apiKeyRow() const { return m_keyRow; }
    ItemDesTextLabel* apiKeyLabel() const { return m_keyLabel; }
    // Temperature, humidity, pressure, air quality index.
    const QList<TvCheckBox*>& checkBoxes() const { return m_checkBoxes; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }
    SearchWindow* searchWindow() const { return m_searchWindow; }
    const CityData& chosenCity() const { return m_city; }
    // What the city picker leaves in view where the screen allows (global coordinates): Save
    // with its answer as far as that can reach, then the inputs between the city and Save.
    QList<QRect> keptInView() const;

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void onShowCitySearchWidget();
    void validInput();
    void saveData();
    void selectedCity(const CityData& city);
    void onToggled(bool checked);
    void onWeatherInfoReceived(const WeatherRequest& request, const WeatherInfo& info);
    void onWeatherInfoFetchFailed(const WeatherRequest& request, const ApiError& error);

private:
    TvCheckBox* addCheckBox(const QString& text);
    void clearCity();
    bool isOwnReply(const WeatherRequest& request);

    CustomSearchBox* m_cityBox = nullptr;
    ItemDesTextLabel* m_keyLabel = nullptr;
    QWidget* m_keyRow = nullptr;
    InputLineEdit* m_apiKey = nullptr;
    LinkLabel* m_keyLink = nullptr;
    LinkLabel* m_helpLink = nullptr;
    QList<TvCheckBox*> m_checkBoxes;
    ValidatedSaveButton* m_saveButton = nullptr;
    SearchWindow* m_searchWindow = nullptr;
    CityData m_city;

    // What the last request asked the cloud about; a success saves exactly that, even when the
    // inputs changed while the answer was on its way.
    QString m_pendingCity;
    QString m_pendingKey;
    CityData m_pendingCityData;
    QList<bool> m_pendingFlags;
};
