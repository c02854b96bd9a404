#pragma once

#include "appbaseitemwidget.h"

#include <array>

class TvComboBox;
class ValidatedSaveButton;

// The world clock's editor: the time format the clock shows.
class ToolWorldClockItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    // One entry of the format list: the text shown and the code the clock receives.
    struct TimeData
    {
        QString text;
        QString code;
    };

    explicit ToolWorldClockItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool success, const QString& message) override;

    TvComboBox* formatBox() const { return m_formatBox; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

private slots:
    void validInput();
    void saveData();

private:
    void initData();

    TvComboBox* m_formatBox = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
    std::array<TimeData, 3> m_timeData;
};
