#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace ScreenFit {
class MinimumKeeper;
}

// The device model a new profile is made for; the strip derives it from the model text.
enum ModelType : int {
    ModelOther = 0,
    ModelQ310 = 1,
    ModelQ310H = 2,
    ModelQ310X = 3,
    ModelDial = 4,
    ModelKevraKey = 5,
    ModelKevraTalk = 6,
    ModelKevraRing = 7,
    ModelTurnlet = 8,
};

// A dialog that paints the profile pages' background picture over its style-sheet colour.
class BackgroundWidget : public QDialog
{
    Q_OBJECT

public:
    explicit BackgroundWidget(QWidget* parent = nullptr);

    virtual void setType(int type);
    int type() const { return m_type; }
    // Takes effect at the next repaint.
    void setBackgroundEnable(bool enable) { m_backgroundEnabled = enable; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_type = 0;
    bool m_backgroundEnabled = true;
    QPixmap m_background;
};

// A title label that reports left clicks.
class TvLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TvLabel(QWidget* parent = nullptr);
    TvLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Darkens its parent while questions run over a page; never catches clicks.
class RoundedOverlayDialog : public QWidget
{
    Q_OBJECT

public:
    explicit RoundedOverlayDialog(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The frame of the profile creation pages: navigation bar (back, title, exit) above the page
// content, and the device context the pages work for.
class BaseWidget : public BackgroundWidget
{
    Q_OBJECT

public:
    explicit BaseWidget(QWidget* parent = nullptr);

    void setDes(const QString& des);
    void setProduct(const QString& product) { m_product = product; }
    void setProductIconPath(const QString& path) { m_productIconPath = path; }
    void setProfileIcon(const QPixmap& icon) { m_profileIcon = icon; }
    void setPath(const QString& path) { m_path = path; }
    virtual void setModel(ModelType model);
    virtual QString getDes() const;

    QString des() const { return m_des; }
    QString product() const { return m_product; }
    ModelType model() const { return m_model; }

    void setNavigationVisible(bool visible);
    void initOverlay();
    void enableOverlay(bool enable);
    RoundedOverlayDialog* overlay() const { return m_overlay; }

    QToolButton* backButton() const { return m_back; }
    QPushButton* exitButton() const { return m_exit; }
    TvLabel* titleLabel() const { return m_title; }

signals:
    void sigPrevious();
    void sigQuit();

protected:
    bool event(QEvent* event) override;

    QFrame* m_navigation = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_navigationLayout = nullptr;
    QToolButton* m_back = nullptr;
    QPushButton* m_exit = nullptr;
    TvLabel* m_title = nullptr;
    RoundedOverlayDialog* m_overlay = nullptr;
    QString m_product;
    QString m_des;
    QString m_productIconPath;
    QPixmap m_profileIcon;
    QString m_path;
    ModelType m_model = ModelQ310;

private:
    // Keeps a window's minimum within the screen's free area; a page has none.
    ScreenFit::MinimumKeeper* m_screenFit = nullptr;
};
