#pragma once

#include <QLabel>
#include <QPixmap>

// A label that can show a small red dot in its top-right corner: the update badge of a card.
class BadgeLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BadgeLabel(QWidget* parent = nullptr);

    void setBadgeEnabled(bool enabled);
    bool badgeEnabled() const { return m_badgeEnabled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_badgeEnabled = false;
    QPixmap m_dot;
};
