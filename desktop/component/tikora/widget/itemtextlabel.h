#pragma once

#include <QLabel>

// A title label of the desk clock's panels; initStyle and initStyleV2..V9 pick one of nine looks.
class ItemTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ItemTextLabel(QWidget *parent = nullptr);
    explicit ItemTextLabel(const QString &text, QWidget *parent = nullptr);

    void setupUI();
    void initStyle();
    void initStyleV2();
    void initStyleV3();
    void initStyleV4();
    void initStyleV5();
    void initStyleV6();
    void initStyleV7();
    void initStyleV8();
    void initStyleV9();

private:
    void applyLook(const char *fontStyle, int weight, int size, int lineHeight, const char *colour,
                   bool zeroPadding, int minimumHeight);
};

// The grey, right-aligned description under a field.
class ItemDesTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ItemDesTextLabel(QWidget *parent = nullptr);
    explicit ItemDesTextLabel(const QString &text, QWidget *parent = nullptr);

    void setupUI();
};
