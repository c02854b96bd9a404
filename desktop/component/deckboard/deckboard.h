#pragma once

#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QString>

class ItemBeanButton;
class QGridLayout;
class Ui_DeckBoard;

// The on-screen image of a USB deck: the key grid with the wide status key over several cells,
// and for the Q310X a strip below it with the two extra buttons, three knobs and their labels.
class DeckBoard : public QFrame
{
    Q_OBJECT

public:
    explicit DeckBoard(QWidget* parent = nullptr);
    ~DeckBoard() override;

    // Shows or hides the extra-control strip for a model code and fixes the board's height.
    void setupDeviceType(const QString& model);
    // Rebuilds the key grid from the device type's layout and refills keys: position text
    // "%1_%2" (column, row) -> the cell; the cells under the status key's span have no entry.
    void loadItems(QString deviceId, QMap<QString, QPointer<ItemBeanButton>>& keys);
    void updateMask();

    Ui_DeckBoard* form() const { return m_ui; }
    QString model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui_DeckBoard* m_ui = nullptr;
    QGridLayout* m_grid = nullptr;  // owned by the key area
    QString m_model;
};
