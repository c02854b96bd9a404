#pragma once

#include <QLabel>

// A word-wrapped label that shortens its text with "..." to fit two lines at the width it has
// when the text is set.
class TruncatedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TruncatedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString fullText() const { return m_fullText; }
    void processText();

private:
    QString m_fullText;
    const int m_maxLines = 2;
};
