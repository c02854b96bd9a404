#pragma once

#include "tvpushbutton.h"

#include <QRadioButton>

class QHBoxLayout;
class ValidatedLabel;

// The styled push button captioned "save".
class SaveButton : public TvPushButton
{
    Q_OBJECT

public:
    explicit SaveButton(QWidget *parent = nullptr);
    void setupUI() override;
};

// The styled push button captioned "authorise".
class AuthorizationButton : public TvPushButton
{
    Q_OBJECT

public:
    explicit AuthorizationButton(QWidget *parent = nullptr);
    void setupUI() override;
};

// A row holding one AuthorizationButton at its left end, with a status line to its right.
class AuthorizationButtonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AuthorizationButtonWidget(QWidget *parent = nullptr);
    void setContentsMargins(int left, int top, int right, int bottom);
    ValidatedLabel *statusLabel() const { return m_statusLabel; }

    QHBoxLayout *m_layout = nullptr;
    AuthorizationButton *m_button = nullptr;

public slots:
    void showError(const QString &msg);
    void resetStatus();

private:
    ValidatedLabel *m_statusLabel = nullptr;
};

// A radio button with the desk clock's indicator images and colours.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);
};
