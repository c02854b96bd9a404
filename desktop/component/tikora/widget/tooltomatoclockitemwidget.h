#pragma once

#include "appbaseitemwidget.h"

#include <array>

class ItemDesTextLabel;
class LinkLabel;
class QGridLayout;
class TvComboBox;
class ValidatedSaveButton;

// The editor of the focus clock (304) and the BUSY clock (305): the minutes of the work phase and
// of the rest phase, each one of three fixed choices of its type.
class ToolTomatoClockItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    ToolTomatoClockItemWidget(TikoraAppType type, QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool success, const QString& message) override;

    TikoraAppType appType() const { return m_type; }
    TvComboBox* focusList() const { return m_focusList; }
    TvComboBox* restList() const { return m_restList; }
    ItemDesTextLabel* focusCaption() const { return m_focusCaption; }
    ItemDesTextLabel* restCaption() const { return m_restCaption; }
    LinkLabel* helpLink() const { return m_helpLink; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

    // "%1 Min": every list entry and every lookup is made with it.
    static QString timeString(int min);

private slots:
    void validInput();
    void saveData();

private:
    TikoraAppType m_type;
    std::array<int, 3> m_focusOptions{};
    std::array<int, 3> m_restOptions{};
    QString m_focusText;
    QString m_restText;
    QGridLayout* m_layout = nullptr;
    ItemDesTextLabel* m_focusCaption = nullptr;
    ItemDesTextLabel* m_restCaption = nullptr;
    TvComboBox* m_focusList = nullptr;
    TvComboBox* m_restList = nullptr;
    LinkLabel* m_helpLink = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
};
