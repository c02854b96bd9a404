#pragma once

#include <QPixmap>
#include <QPushButton>

// The clickable icon of a profile tile: the picture rounded with a faint rim, the profile name
// as its tooltip. It reacts to the first click only, until the tile is unselected again.
class ProfilePushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ProfilePushButton(QWidget* parent = nullptr);

    void setIcon(const QPixmap& picture);
    QPixmap icon() const { return m_picture; }
    void setName(const QString& name) { m_name = name; }
    QString name() const { return m_name; }
    void setSel(bool selected) { m_selected = selected; }
    void setStyle();

    static QPixmap getRoundRectPixmap(const QPixmap& source, const QSize& size, int radius);

signals:
    void sigClicked();

public slots:
    void onClicked();
    void onShowTooltip();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_picture;
    QString m_name;
    bool m_selected = false;
};
