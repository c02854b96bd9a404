#pragma once

#include <QSplitter>

// A splitter with a one-pixel black handle whose panes cannot be collapsed.
class Splitter : public QSplitter
{
    Q_OBJECT

public:
    explicit Splitter(QWidget *parent = nullptr);
};
