#pragma once

#include "appbaseitemwidget.h"

class TvComboBox;
class ValidatedSaveButton;

// The world clock's editor: the time format the clock shows.
class ToolWorldClockItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    explicit ToolWorldClockItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool success, const QString& message) override;

    TvComboBox* formatBox() const { return m_formatBox; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

    // The formats the record keeps, in the order of the drop-down.
    static const QStringList& formats();

private:
    void onSave();

    TvComboBox* m_formatBox = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
};
