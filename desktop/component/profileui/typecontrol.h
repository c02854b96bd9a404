#pragma once

#include <QFrame>
#include <QWidget>
#include <memory>

class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One card of the profile kind chooser: picture, selection mark, name and description, with a
// gradient outline that thickens and glows while the pointer is over it.
class TypeCompenent : public QFrame
{
    Q_OBJECT

public:
    TypeCompenent(int type, QWidget* parent = nullptr);
    ~TypeCompenent() override;

    int type() const { return m_type; }
    bool isSelected() const { return m_selected; }
    void setStateIcon(const QString& path);
    void setStateIcon(const QPixmap& pixmap);
    void setSelectIcon(const QString& path);
    void setSelectIcon(const QPixmap& pixmap);
    void setLabelName(const QString& text);
    void setLabelDescription(const QString& text);
    void setSelected(bool selected);

signals:
    void sigHover(int state);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const int m_type;
    bool m_selected = false;
    std::unique_ptr<QLabel> m_stateIcon;
    std::unique_ptr<QLabel> m_selectIcon;
    std::unique_ptr<QLabel> m_name;
    std::unique_ptr<QLabel> m_description;
    std::unique_ptr<QVBoxLayout> m_layout;
    std::unique_ptr<QGraphicsDropShadowEffect> m_markGlow;
    std::unique_ptr<QGraphicsDropShadowEffect> m_cardGlow;
};

// The first page of profile creation: the cards of the three kinds (1 default preset, 2 preset
// linked to an application, 4 import of a preset file) and a cancel button.
class TypeControl : public QWidget
{
    Q_OBJECT

public:
    explicit TypeControl(QWidget* parent = nullptr);
    ~TypeControl() override;

    // Clears the highlight of the card the pointer last entered.
    void reset();
    TypeCompenent* card(int type) const;
    QPushButton* cancelButton() const { return m_cancel.get(); }

signals:
    void sigCancel();
    void selectType(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void onHover(int state);

private:
    std::unique_ptr<QVBoxLayout> m_layout;
    std::unique_ptr<QPushButton> m_cancel;
    std::shared_ptr<TypeCompenent> m_default;
    std::shared_ptr<TypeCompenent> m_linked;
    std::shared_ptr<TypeCompenent> m_import;
    std::shared_ptr<TypeCompenent> m_current;
};
