#pragma once

#include <QToolButton>

// The small copy button beside a value.
class SettingsIconButton : public QToolButton
{
    Q_OBJECT

public:
    explicit SettingsIconButton(QWidget *parent = nullptr);
};
