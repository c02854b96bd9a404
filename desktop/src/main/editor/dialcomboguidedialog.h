#pragma once

#include "guidedialog.h"

#include <QList>
#include <QString>

class RoundedGifLabel;

// The two-page animated guide of the dial's combination action.
class DialComboGuideDialog : public GuideDialog
{
    Q_OBJECT
public:
    // One page: picture, dialog title, heading, description, counter, skip text, next text.
    struct TextContent
    {
        QString picturePath;
        QString title;
        QString heading;
        QString description;
        QString counter;
        QString skipText;
        QString nextText;
    };

    explicit DialComboGuideDialog(QWidget* parent = nullptr);

    void setupUI() override;
    void initTextContent() override;
    void updateTextContent(int page) override;

    const QList<TextContent>& pages() const { return m_pages; }
    RoundedGifLabel* pictureLabel() const { return m_picture; }

private:
    QList<TextContent> m_pages;
    RoundedGifLabel* m_picture = nullptr;
};
