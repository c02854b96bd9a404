#include "toolweatheritemwidget.h"

#include "iconlabel.h"
#include "itemtextlabel.h"
#include "savebutton.h"
#include "switchbutton.h"
#include "validatedinput.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

QString tikoraText(const char* source)
{
    return QCoreApplication::translate("TikoraStrTranslations", source);
}

} // namespace

ToolWeatherItemWidget::ToolWeatherItemWidget(QWidget* parent)
    : AppBaseItemWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);
    layout->addWidget(new ItemDesTextLabel(tikoraText("城市"), this));
    m_city = new ItemTextLabel(this);
    m_city->initStyleV6();
    layout->addWidget(m_city);
    layout->addWidget(new ItemDesTextLabel(tikoraText("API密钥"), this));
    m_apiKey = new InputLineEdit(this);
    m_apiKey->initStyle2();
    m_apiKey->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_apiKey);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const char* const readings[] = {"温度", "湿度", "气压", "空气质量"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new ItemDesTextLabel(tikoraText(readings[i]), this);
        auto* toggle = new SwitchButton(this);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(toggle, i / 2, (i % 2) * 2 + 1);
        m_switches << toggle;
    }
    layout->addLayout(grid);
    m_saveButton = new ValidatedSaveButton(this);
    layout->addWidget(m_saveButton);
    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ToolWeatherItemWidget::onSave);
}

void ToolWeatherItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    AppBaseItemWidget::setData(sn, data);
    const auto weather = std::dynamic_pointer_cast<ToolWeatherData>(data);
    if (!weather)
        return;
    QStringList place;
    for (const QString& part : {weather->cityInfo.city, weather->cityInfo.province, weather->cityInfo.country}) {
        if (!part.isEmpty())
            place << part;
    }
    m_city->setText(place.join(QStringLiteral(", ")));
    m_apiKey->setText(weather->apiKey);
    const bool values[] = {weather->temperatureEnable, weather->humidityEnable, weather->pressureEnable,
                           weather->airQualityIndexEnable};
    for (int i = 0; i < 4; ++i)
        m_switches.at(i)->setSwitch(values[i]);
}

void ToolWeatherItemWidget::onSave()
{
    m_saveButton->resetValidatedLabel();
    if (const auto weather = std::dynamic_pointer_cast<ToolWeatherData>(m_data)) {
        weather->apiKey = m_apiKey->text().trimmed();
        weather->temperatureEnable = m_switches.at(0)->isChecked();
        weather->humidityEnable = m_switches.at(1)->isChecked();
        weather->pressureEnable = m_switches.at(2)->isChecked();
        weather->airQualityIndexEnable = m_switches.at(3)->isChecked();
    }
    updateData(MsgSaved);
}

void ToolWeatherItemWidget::onSaveToDeviceResult(bool success, const QString& message)
{
    if (success)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
