#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// The small window's status page: one of three fixed statuses, text or picture.
class StatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StatusWidget(QWidget *parent = nullptr);

    void setStatus(int status);
    int status() const { return m_status; }
    QLabel *label() const { return m_label; }

    static const QString kWebsitePicture;

private:
    QLabel *m_label = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_status = -1;
};
