#pragma once

#include <QElapsedTimer>
#include <QStyledItemDelegate>
#include <QWidget>

class InputLineEdit;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// Paints the rows of the drop-down's list and a check mark on the selected row.
class PopupListWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The floating list window of TvComboBox.
class PopupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PopupWidget(QWidget *parent = nullptr);

    void addItem(const QString &text);
    void addItems(const QList<QString> &texts);
    void clear();
    int count() const;
    void setCurrentIndex(int index);
    void setCurrentText(const QString &text);
    void updateHeight(int maxRows);

    QListWidget *listWidget() const { return m_listWidget; }

signals:
    void currentText(int index, const QString &text);
    void sigHide();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QListWidget *m_listWidget = nullptr;
};

// The drop-down selector of the desk clock's panels: a 32-px bar showing the chosen text and a
// down arrow that opens a floating list just below itself.
class TvComboBox : public QWidget
{
    Q_OBJECT

public:
    explicit TvComboBox(QWidget *parent = nullptr);

    void addItem(const QString &text);
    void addItems(const QList<QString> &texts);
    void clear();
    void setCurrentIndex(int index);
    void setCurrentText(const QString &text);
    int getCurrentIndex() const { return m_currentIndex; }
    QString getCurrentText() const { return m_currentText; }

    PopupWidget *popup() const { return m_popup; }
    InputLineEdit *lineEdit() const { return m_lineEdit; }

public slots:
    void showPopup();
    void setText(int index, const QString &text);

signals:
    void currentTextChanged(int index, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    InputLineEdit *m_lineEdit = nullptr;
    QPushButton *m_arrowButton = nullptr;
    PopupWidget *m_popup = nullptr;
    QElapsedTimer m_hideTimer;
    int m_currentIndex = -1;
    QString m_currentText;
};
