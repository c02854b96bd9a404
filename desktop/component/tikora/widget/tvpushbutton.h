#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

// A push button of the desk clock's panels: pointing hand, 32 px high, five selectable looks.
class TvPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TvPushButton(QWidget *parent = nullptr);
    explicit TvPushButton(const QString &text, QWidget *parent = nullptr);

    virtual void setupUI();
    void initStyle();
    void initStyleV2();
    void initStyleV3();
    void initStyleV4();
    void initStyleV5();
};

// A check box with the desk clock's font, colours and indicator images.
class TvCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TvCheckBox(QWidget *parent = nullptr);
    explicit TvCheckBox(const QString &text, QWidget *parent = nullptr);

private:
    void applyLook();
};

// A one-pixel vertical separator.
class VLine : public QFrame
{
    Q_OBJECT

public:
    explicit VLine(QWidget *parent = nullptr);
};
