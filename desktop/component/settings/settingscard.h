#pragma once

#include <QWidget>

#include <initializer_list>

class QVBoxLayout;
class SettingsRow;

// A rounded panel of settings rows with a separator between neighbouring visible rows; it hides
// itself when none of its rows is visible.
class SettingsCard : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsCard(QWidget *parent = nullptr);
    SettingsCard(std::initializer_list<SettingsRow *> rows, QWidget *parent = nullptr);

    void addRow(SettingsRow *row);
    void insertRow(int index, SettingsRow *row);
    void removeRow(SettingsRow *row);
    int rowCount() const;
    QList<SettingsRow *> visibleRows() const;
    void refreshVisibility();
    // The y of each separator line, as painted.
    QList<int> separatorPositions() const;

signals:
    void contentChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onRowContentChanged();

    QVBoxLayout *m_layout = nullptr;
};
