#pragma once

#include <QLabel>
#include <QLineEdit>

// Shows an image file; SVG files are rendered at the label's size.
class IconLabel : public QLabel
{
    Q_OBJECT

public:
    explicit IconLabel(QWidget *parent = nullptr);

    void setIcon(const QString &path);
    static QPixmap loadSvgToPixmap(const QString &path, const QSize &size);

    virtual void setupUI();
};

// The expand/collapse arrow of the clock app headers. The owner keeps the expansion state.
class ArrowLabel : public IconLabel
{
    Q_OBJECT

public:
    explicit ArrowLabel(QWidget *parent = nullptr);

    void setupUI() override;
    // Owners toggle their expansion on a click only while this is true.
    bool iconVisible() const { return m_iconVisible; }

public slots:
    void setExpand(bool expand);
    // Clears the arrow for either value; the next setExpand draws it again.
    void setIconVisible(bool visible);

private:
    bool m_iconVisible = true;
};

// The dark single-line input of the desk clock's editors; reports every press.
class InputLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit InputLineEdit(QWidget *parent = nullptr);

    void setupUI();
    void initStyle();
    void initStyle2();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
