#pragma once

#include "q3xwidgetstub.h"

class QLabel;

// The floating label of a Q310X extra control: the icon and title of the control's action,
// coloured by the control's state. Starts hidden; shows for the selected control and the
// control under the pointer.
class DeckLabelStub : public Q3XWidgetStub
{
    Q_OBJECT

public:
    explicit DeckLabelStub(QWidget* parent = nullptr);

    void onCreate() override;
    void setText(const QString& text) override;
    void update(BaseInfo* info) override;
    bool setSelected(bool selected) override;
    bool setEnable(bool enabled) override;
    void updateStyle() override;
    void setTextColor();

    QString shownText() const;

private:
    QLabel* m_text = nullptr;
    QLabel* m_icon = nullptr;
    bool m_defaultText = true;
};
