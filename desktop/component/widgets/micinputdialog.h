#pragma once

#include "scrimdialog.h"

class MicInputManager;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SwitchButton;

// One audio input in the microphone dialog: name, an optional badge, selected or not.
class MicOptionRow : public QWidget
{
    Q_OBJECT
public:
    explicit MicOptionRow(const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setBadge(const QString& badge);
    void setSelected(bool selected);
    QString text() const { return m_text; }
    QString badge() const { return m_badge; }
    bool isSelected() const { return m_selected; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_badge;
    bool m_selected = false;
};

// Binds the microphone input to one audio input by hand and locks that choice. A view over the
// input manager: it stores nothing itself and rebuilds whenever the manager changes.
class MicInputDialog : public ScrimDialog
{
    Q_OBJECT
public:
    explicit MicInputDialog(QWidget* parent, MicInputManager* manager = nullptr);

    void rebuildOptions();
    void updateLockSwitch();
    QList<MicOptionRow*> rows() const;
    QLabel* emptyLabel() const { return m_emptyLabel; }
    QScrollArea* scrollArea() const { return m_scroll; }
    SwitchButton* lockSwitch() const { return m_lock; }

private:
    void setupUi();

    MicInputManager* m_manager = nullptr;
    QVBoxLayout* m_optionLayout = nullptr;
    QWidget* m_optionList = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_emptyLabel = nullptr;
    SwitchButton* m_lock = nullptr;
};
