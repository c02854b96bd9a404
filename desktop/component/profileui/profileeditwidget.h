#pragma once

#include <QMenu>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// One row of the profile tile menu: text on the left, icon on the right, highlighted under the
// pointer while enabled.
class ProfileEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileEditWidget(QWidget* parent = nullptr);

    void setBackgroundColor(int state);
    void setDes(const QString& text);
    void setIcon(const QString& path);
    QLabel* textLabel() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_icon = nullptr;
};

// A transparent container that reports hovering when installed as its own event filter.
class HoverWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HoverWidget(QWidget* parent = nullptr);

signals:
    void sigHoverEnter();
    void sigHoverLeave();
    void sigClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A menu that paints its own rounded background.
class TvMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TvMenu(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
