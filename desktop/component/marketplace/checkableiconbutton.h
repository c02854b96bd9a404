#pragma once

#include <QIcon>
#include <QPushButton>

// A push button with one icon while unchecked and another while checked. The icon follows
// setChecked on this class only: a toggle through the base leaves it as it was, so the owner
// decides which button shows as selected.
class CheckableIconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CheckableIconButton(QWidget* parent = nullptr);

    void setIcons(const QIcon& unchecked, const QIcon& checked);
    void setChecked(bool checked);

private:
    QIcon m_uncheckedIcon;
    QIcon m_checkedIcon;
};
