#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

// Holds the pages of the settings window and shows one of them. Unlike a stacked widget its size
// follows the current page alone: the other pages are hidden in a box layout, which gives hidden
// widgets neither space nor a share of the size hint.
class SettingsStack : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsStack(QWidget *parent = nullptr);

    void addWidget(QWidget *page);
    void removeWidget(QWidget *page);
    void setCurrentIndex(int index);
    int count() const { return m_pages.size(); }
    QWidget *widget(int index) const { return m_pages.value(index, nullptr); }
    QWidget *currentWidget() const { return widget(m_currentIndex); }
    int currentIndex() const { return m_currentIndex; }
    int indexOf(QWidget *page) const { return m_pages.indexOf(page); }

private:
    void showCurrent();

    QVBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_pages;
    int m_currentIndex = -1;
};
