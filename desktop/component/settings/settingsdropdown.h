#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class SettingsDropdownPopup;

// The choice box of the settings window: shows the current entry and a chevron and opens its own
// popup list below (or, where the screen ends, above) itself. A click or Tab gives it focus; the
// wheel moves to the next or previous entry where the page's wheel rule lets the wheel through
// (see ValueWheelGuard).
class SettingsDropdown : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsDropdown(QWidget *parent = nullptr);

    // Replaces the entries and selects the first one (-1 for none) without a signal.
    void setItems(const QList<QString> &items);
    QList<QString> items() const { return m_items; }
    void setCurrentIndex(int index);
    int currentIndex() const { return m_currentIndex; }
    QString currentText() const;
    void setPopupOpen(bool open);
    bool isPopupOpen() const { return m_popupOpen; }
    bool isHovered() const { return m_hovered; }
    void openPopup();
    SettingsDropdownPopup *popup() const { return m_popup; }

signals:
    void currentIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class SettingsDropdownPopup;
    void choose(int index);

    QList<QString> m_items;
    int m_currentIndex = -1;
    bool m_hovered = false;
    bool m_popupOpen = false;
    SettingsDropdownPopup *m_popup = nullptr;
    quint64 m_lastPopupPressTime = 0;
    int m_wheelRest = 0;
};

// The popup list of a SettingsDropdown: one entry per item, every entry always visible.
class SettingsDropdownPopup : public QWidget
{
    Q_OBJECT

public:
    class PopupItem;

    explicit SettingsDropdownPopup(SettingsDropdown *dropdown);

    void setItems(const QList<QString> &items, int currentIndex);
    void setHover(QWidget *item);
    QList<QWidget *> entries() const { return m_items; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Guarded: the popup is deleted after its drop-down, through the event loop.
    QPointer<SettingsDropdown> m_dropdown;
    class QVBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_items;
};

class SettingsDropdownPopup::PopupItem : public QWidget
{
    Q_OBJECT

public:
    PopupItem(const QString &text, QWidget *parent);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
