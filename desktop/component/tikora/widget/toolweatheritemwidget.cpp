/*
 * Lays out the weather editor and takes a Save through a cloud check before anything is stored.
 * setData() fills the inputs from the app's record; validInput() copies them into the m_pending
 * members and sends a request built from the same values. A matching success reply writes that
 * copy into the record through saveData(), while a matching failure only shows its text. The
 * device's answer arrives later in onSaveToDeviceResult(). Changing the city, the key or a reading
 * clears the status beside Save, so an old verdict never stands next to new inputs.
 */
#include "toolweatheritemwidget.h"

#include "applink.h"
#include "customsearchbox.h"
#include "editorlog.h"
#include "editortext.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "savebutton.h"
#include "searchwindow.h"
#include "tvpushbutton.h"
#include "validatedinput.h"

#include <apierror.h>
#include <apiservice.h>
#include <documentationlink.h>
#include <tikoralocale.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

ToolWeatherItemWidget::ToolWeatherItemWidget(QWidget* parent)
    : AppBaseItemWidget(parent)
{
    TikoraLocale* hub = TikoraLocale::instance();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(0);

    grid->addWidget(new ItemDesTextLabel(tikoraText("城市"), this), 0, 0);
    m_cityBox = new CustomSearchBox(this);
    m_cityBox->setPlaceholderText(tikoraText("点击搜索"));
    // Nothing here reads text from the box: m_city is set only by setData(), the picker or
    // clearCity(), so that the name and its coordinates stay together.
    m_cityBox->enableManuleInputSearchText(false);
    grid->addWidget(m_cityBox, 0, 1);

    m_keyLabel = new ItemDesTextLabel(QStringLiteral("Api Key"), this);
    m_keyLabel->setFixedHeight(48);
    m_keyLabel->setContentsMargins(0, 16, 0, 0);
    grid->addWidget(m_keyLabel, 1, 0);
    m_keyRow = new QWidget(this);
    auto* keyLayout = new QHBoxLayout(m_keyRow);
    keyLayout->setContentsMargins(0, 16, 0, 0);
    keyLayout->setSpacing(10);
    m_apiKey = new InputLineEdit(m_keyRow);
    m_apiKey->setFixedSize(396, 32);
    m_apiKey->setPlaceholderText(QStringLiteral("Api Key"));
    // A secret, shown as the module's other secret inputs are.
    m_apiKey->setEchoMode(QLineEdit::Password);
    keyLayout->addWidget(m_apiKey);
    m_keyLink = new LinkLabel(m_keyRow);
    m_keyLink->setLink(TikoraNameSpace::makeDocumentationLink(QStringLiteral("weather/openweather-api-key.html"), hub->m_locale),
                       tikoraText("如何获取Api Key"));
    keyLayout->addWidget(m_keyLink);
    keyLayout->addStretch();
    grid->addWidget(m_keyRow, 1, 1);
    // In the zh_CN locale the service needs no key of the user's.
    if (hub->isCN()) {
        // Hidden, not removed: setData() still fills the key field and validInput() still sends
        // what it holds.
        m_keyLabel->hide();
        m_keyRow->hide();
    }

    auto* values = new QWidget(this);
    auto* valuesLayout = new QHBoxLayout(values);
    valuesLayout->setContentsMargins(0, 16, 0, 8);
    valuesLayout->setSpacing(44);
    // The order is a contract: positions 0 to 3 in m_checkBoxes are matched to the record's four
    // flags by index in setData() and saveData().
    for (const char* text : {"气温", "湿度", "气压", "空气质量指数"})
        valuesLayout->addWidget(addCheckBox(tikoraText(text)));
    valuesLayout->addStretch();
    grid->addWidget(values, 2, 1);

    m_helpLink = new LinkLabel(this);
    m_helpLink->setLink(TikoraNameSpace::getAppLink(AppWeather, hub->m_locale), tikoraText("如何使用？"));
    grid->addWidget(m_helpLink, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Must exist before the first box is checked below, because setChecked(true) runs onToggled(),
    // which calls into this button.
    m_saveButton = new ValidatedSaveButton(this);
    grid->addWidget(m_saveButton, 4, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // The temperature starts as the one reading shown, which cannot be switched off.
    m_checkBoxes.at(0)->setChecked(true);
    m_checkBoxes.at(0)->setEnabled(false);

    // The save button's own reset slot was connected in its constructor and so runs first; an
    // error that validInput() shows on the same click therefore stays visible.
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolWeatherItemWidget::validInput);
    connect(m_cityBox, &CustomSearchBox::clicked, this, &ToolWeatherItemWidget::onShowCitySearchWidget);
    connect(m_cityBox, &CustomSearchBox::clear, this, &ToolWeatherItemWidget::clearCity);
    connect(m_apiKey, &QLineEdit::textChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    // The service is shared, so replies to other editors' requests reach these slots too;
    // isOwnReply() sorts them out.
    ApiService* cloud = &hub->m_apiService;
    connect(cloud, &ApiService::weatherInfoReceived, this, &ToolWeatherItemWidget::onWeatherInfoReceived);
    connect(cloud, &ApiService::weatherInfoFetchFailed, this, &ToolWeatherItemWidget::onWeatherInfoFetchFailed);
}

TvCheckBox* ToolWeatherItemWidget::addCheckBox(const QString& text)
{
    auto* box = new TvCheckBox(text, this);
    m_checkBoxes << box;
    connect(box, &QCheckBox::toggled, this, &ToolWeatherItemWidget::onToggled);
    return box;
}

void ToolWeatherItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto weather = std::dynamic_pointer_cast<ToolWeatherData>(m_data);
    // With no record, or one of another app type, the inputs keep what they showed.
    if (!weather)
        return;
    m_city = weather->cityInfo;
    m_cityBox->setSearchText(m_city.city);
    m_apiKey->setText(weather->apiKey);
    const bool flags[] = {weather->temperatureEnable, weather->humidityEnable, weather->pressureEnable,
                          weather->airQualityIndexEnable};
    // A record with all four readings off leaves the boxes as they are, since the editor always
    // keeps one on.
    if (flags[0] || flags[1] || flags[2] || flags[3]) {
        // Each change runs onToggled(), which moves the lock along. With only the temperature on
        // and flags {0,1,0,0}, step 0 leaves none checked and all enabled, then step 1 checks the
        // humidity and locks it.
        for (int i = 0; i < 4; ++i)
            m_checkBoxes.at(i)->setChecked(flags[i]);
    }
}

void ToolWeatherItemWidget::onShowCitySearchWidget()
{
    qCDebug(lcTikoraEditors) << "ToolWeatherItemWidget::onShowCitySearchWidget";
    // Built on the first click and reused afterwards, so the signal is connected once; as a child
    // it is destroyed with the editor.
    if (!m_searchWindow) {
        m_searchWindow = new SearchWindow(this);
        connect(m_searchWindow, &SearchWindow::selectedCity, this, &ToolWeatherItemWidget::selectedCity);
    }
    // The rectangles are worked out anew at each opening because they are screen positions, which
    // change when the window moves or the layout does.
    m_searchWindow->openBeside(m_cityBox, keptInView());
}

void ToolWeatherItemWidget::hideEvent(QHideEvent* event)
{
    // The picker is a window of its own and would stay on the screen over whatever page the
    // module shows next: it goes with its editor (the card folded, another page, the window gone).
    if (m_searchWindow && m_searchWindow->isVisible())
        m_searchWindow->close();
    AppBaseItemWidget::hideEvent(event);
}

QList<QRect> ToolWeatherItemWidget::keptInView() const
{
    // A hidden widget yields a null rectangle, which the | operator ignores, so a hidden key row
    // adds nothing to the inputs' area.
    const auto onScreen = [](const QWidget* widget) {
        return widget->isVisible() ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
    };
    // The answer to a Save reads beside the button and may run to the editor's right edge,
    // breaking into lines there: room for two more is kept below the button.
    const QRect button = onScreen(m_saveButton);
    const int right = mapToGlobal(QPoint(width() - 1, 0)).x();
    // With a line spacing of 20 px this reserves 40 px below the button.
    const int lines = 2 * m_saveButton->statusLabel()->textLabel()->fontMetrics().lineSpacing();
    const QRect saveRow(button.topLeft(), QPoint(qMax(right, button.right()), button.bottom() + lines));
    // The inputs between the city field and Save.
    QRect inputs = onScreen(m_apiKey) | onScreen(m_keyLink) | onScreen(m_helpLink);
    for (const TvCheckBox* box : m_checkBoxes)
        inputs |= onScreen(box);
    // While Save is hidden its rectangle is invalid and saveRow means nothing, so only the inputs
    // are returned.
    return button.isValid() ? QList<QRect>{saveRow, inputs} : QList<QRect>{inputs};
}

void ToolWeatherItemWidget::selectedCity(const CityData& city)
{
    // The whole record is kept, not just the name, because the request needs the latitude and
    // longitude.
    m_city = city;
    m_cityBox->setSearchText(city.city);
    m_saveButton->resetValidatedLabel();
}

void ToolWeatherItemWidget::clearCity()
{
    m_saveButton->resetValidatedLabel();
    if (m_city.city.isEmpty())
        return;
    m_city = CityData();
    // So that the same row can be picked again.
    if (m_searchWindow)
        m_searchWindow->clearSelection();
}

void ToolWeatherItemWidget::onToggled(bool)
{
    m_saveButton->resetValidatedLabel();
    // Unlocks all boxes while counting, then locks the last one left. With humidity and pressure
    // on, switching pressure off gives a count of 1 and disables humidity; checking another box
    // gives 2 and leaves all of them enabled.
    int checked = 0;
    for (TvCheckBox* box : m_checkBoxes) {
        box->setEnabled(true);
        checked += box->isChecked() ? 1 : 0;
    }
    // At least one reading stays on.
    if (checked == 1) {
        for (TvCheckBox* box : m_checkBoxes) {
            if (box->isChecked())
                box->setEnabled(false);
        }
    }
}

void ToolWeatherItemWidget::validInput()
{
    if (m_city.city.isEmpty()) {
        m_saveButton->showError(tikoraText("城市不能为空"));
        return;
    }
    const QString key = m_apiKey->text();
    // The copy has to be complete before the request goes out, because the reply may come back
    // inside fetchWeatherInfo() and would then run saveData() at once.
    m_pendingCity = m_city.city;
    m_pendingKey = key;
    m_pendingCityData = m_city;
    // Emptied first so that repeated saves do not pile up flags; saveData() accepts exactly four.
    m_pendingFlags.clear();
    for (TvCheckBox* box : m_checkBoxes)
        m_pendingFlags << box->isChecked();

    TikoraLocale* hub = TikoraLocale::instance();
    WeatherRequest request;
    request.lang = hub->m_locale;
    request.city = m_city.city;
    request.lat = m_city.latitude;
    request.lon = m_city.longitude;
    request.token = key;
    // A number of this request alone, so that another clock's weather editor, even one of the
    // same app type, never takes this answer. Busy before the request leaves: a request that
    // cannot be sealed is answered within the call.
    request.appType = beginCloudRequest();
    hub->m_apiService.fetchWeatherInfo(request, TikoraLocale::getVersion(), m_sn);
}

bool ToolWeatherItemWidget::isOwnReply(const WeatherRequest& request)
{
    // finishCloudRequest() stands last, so a reply with another city or key never reaches it. The
    // appType compared here is the number from beginCloudRequest(), not a kind of app.
    return request.city == m_pendingCity && request.token == m_pendingKey && finishCloudRequest(request.appType);
}

void ToolWeatherItemWidget::onWeatherInfoReceived(const WeatherRequest& request, const WeatherInfo&)
{
    // The weather itself is not used: a success only shows that the service accepted this city and
    // key.
    if (isOwnReply(request))
        saveData();
}

void ToolWeatherItemWidget::onWeatherInfoFetchFailed(const WeatherRequest& request, const ApiError& error)
{
    if (isOwnReply(request)) {
        error.print();
        m_saveButton->showError(error.userText());
    }
}

void ToolWeatherItemWidget::saveData()
{
    const auto weather = std::dynamic_pointer_cast<ToolWeatherData>(m_data);
    // The size check also guards the at() calls below, which need indices 0 to 3.
    if (!weather || m_pendingFlags.size() != 4)
        return;
    weather->apiKey = m_pendingKey;
    weather->cityInfo = m_pendingCityData;
    weather->temperatureEnable = m_pendingFlags.at(0);
    weather->humidityEnable = m_pendingFlags.at(1);
    weather->pressureEnable = m_pendingFlags.at(2);
    weather->airQualityIndexEnable = m_pendingFlags.at(3);
    // The record is filled before this call; the status line stays blank until
    // onSaveToDeviceResult() reports the outcome.
    updateData(MsgSaved);
}

void ToolWeatherItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    if (ok)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
