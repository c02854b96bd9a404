#pragma once

#include "appbaseitemwidget.h"

class QGridLayout;
class TvComboBox;
class ValidatedInput;
class ValidatedSaveButton;

// The editor of the MQTT app: the broker the clock connects to, its optional account, the topic
// prefix and Home Assistant discovery. Save stores the record and sends the whole configuration.
class DiyMqttItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    explicit DiyMqttItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> app) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;

public slots:
    void saveData();

private:
    ValidatedInput* addRow(QGridLayout* grid, int row, const char* label, const char* placeholder,
                           const QString& name);

    ValidatedInput* m_addrInput = nullptr;
    ValidatedInput* m_portInput = nullptr;
    ValidatedInput* m_userInput = nullptr;
    ValidatedInput* m_passwordInput = nullptr;
    ValidatedInput* m_prefixInput = nullptr;
    TvComboBox* m_haDiscoverBox = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
};
