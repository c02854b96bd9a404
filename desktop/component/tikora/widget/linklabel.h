#pragma once

#include <QLabel>

// One underlined hyperlink that opens in the system browser.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // Shows text (or the url itself when text is empty) as a link to url.
    void setLink(const QString &url, const QString &text);

private:
    void setupUI();
};
