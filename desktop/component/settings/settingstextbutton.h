#pragma once

#include <QPushButton>

// A push button whose icon and text are centred as one group with an 8 px gap; the style sheet
// draws only its frame and background.
class SettingsTextButton : public QPushButton
{
    Q_OBJECT

public:
    explicit SettingsTextButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The left edges of the icon and of the text in the last layout; -1 for a missing part.
    int iconLeft() const;
    int textLeft() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Placement {
        int iconLeft = -1;
        int textLeft = -1;
        QRect contents;
        int textWidth = 0;
    };
    Placement place() const;
};
