#include "checkableiconbutton.h"

CheckableIconButton::CheckableIconButton(QWidget* parent) : QPushButton(parent)
{
    setIconSize(QSize(24, 24));
}

void CheckableIconButton::setIcons(const QIcon& unchecked, const QIcon& checked)
{
    m_uncheckedIcon = unchecked;
    m_checkedIcon = checked;
    setIcon(isChecked() ? m_checkedIcon : m_uncheckedIcon);
}

void CheckableIconButton::setChecked(bool checked)
{
    QPushButton::setChecked(checked);
    setIcon(checked ? m_checkedIcon : m_uncheckedIcon);
}
