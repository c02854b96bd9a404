#pragma once

#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// The idle screen: a black frame that shows the wallpapers one after another.
class ScreenOffWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenOffWindow(QWidget *parent = nullptr);

    void setIconList(const QStringList &list);
    void start();
    void finish();
    void setIconPath(const QString &path);
    void setIconSize(int width, int height);

    QLabel *imageLabel() const { return m_imageLabel; }
    QTimer *timer() const { return m_timer; }
    QString iconPath() const { return m_iconPath; }
    int index() const { return m_index; }

private slots:
    void timeout();

private:
    QLabel *m_imageLabel = nullptr;
    QString m_iconPath;
    QTimer *m_timer = nullptr;
    QStringList m_iconList;
    int m_index = 0;
};
