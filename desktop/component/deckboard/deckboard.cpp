/*
 * Builds the on-screen deck. The constructor sets up the form with the extra-control strip hidden,
 * setupDeviceType() then shows or hides the strip and fixes the height, and loadItems() replaces
 * the key grid with one sized for the device. The caller's key map is shared state: loadItems()
 * disposes of the cells it finds there and refills it. The mask is recomputed from the children at
 * construction and on resize.
 */
#include "deckboard.h"

#include "deckboardlog.h"
#include "devicemanager.h"
#include "itembeanbuttonkey.h"
#include "itembeansmallwindowkey.h"
#include "maskwidget.h"
#include "ui_deckboard.h"

#include <QGridLayout>
#include <QLayout>
#include <QJsonArray>
#include <QSet>
#include <QTimer>

namespace {
const QString kFallbackDeck = QStringLiteral("20GBQ310");
}

DeckBoard::DeckBoard(QWidget* parent) : QFrame(parent), m_ui(new Ui_DeckBoard)
{
    // The board's face, divider and strip pictures are in this library's resources.
    ensureDeckBoardResources();
    m_ui->setupUi(this);
    updateMask();
    setAutoFillBackground(true);
    m_ui->dialArea->hide();
    m_ui->rectangle->hide();
    m_ui->floatLabels->hide();
}

DeckBoard::~DeckBoard()
{
    delete m_ui;
}

void DeckBoard::setupDeviceType(const QString& model)
{
    const bool strip = model == QLatin1String("Q310X");
    m_ui->dialArea->setVisible(strip);
    m_ui->rectangle->setVisible(strip);
    m_ui->floatLabels->setVisible(strip);
    // Visibility is applied above this return, so a repeated model still gets its strip set; the
    // height changes only with the model.
    if (model == m_model)
        return;
    m_model = model;
    // The page the board stands on takes its height from the board's.
    setFixedHeight(strip ? 346 : 268);
}

void DeckBoard::loadItems(QString deviceId, QMap<QString, QPointer<ItemBeanButton>>& keys)
{
    const DeviceManager& devices = DeviceManager::instance();
    const int columns = devices.getDeviceColumn(deviceId, 5);
    const int rows = devices.getDeviceRow(deviceId, 3);
    const QString fixedItem = devices.deviceFixedItem(deviceId);
    const QJsonObject largeItems = devices.deviceLargeItem(deviceId);

    QLayout* old = m_ui->deckArea->layout();
    if (deviceId == kFallbackDeck)
        m_ui->deckArea->setStyleSheet(QStringLiteral("QGroupBox {background: transparent;border: none;}"));
    else
        m_ui->deckArea->setStyleSheet(QStringLiteral(
            "QGroupBox { border:0px; margin:0px; background: transparent; border-image: url(:/TaveloDeck/resource/Q310_bg.png);}"));

    for (const QPointer<ItemBeanButton>& cell : std::as_const(keys)) {
        if (!cell)
            continue;
        if (old)
            old->removeWidget(cell);
        // deleteLater() keeps the cell alive until the event loop runs again, so it is hidden at
        // once.
        cell->hide();
        cell->deleteLater();
    }
    keys.clear();

    // A widget holds one layout at a time, so the old one must go before the new grid is created
    // on the same area.
    delete old;
    m_grid = new QGridLayout(m_ui->deckArea);
    m_grid->setSpacing(16);
    m_grid->setContentsMargins(52, 40, 52, 28);
    m_grid->setObjectName(QStringLiteral("bean_panel"));

    QSet<QString> covered;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QString key = QStringLiteral("%1_%2").arg(column).arg(row);
            ItemBeanButton* cell = nullptr;
            // The status key sits exactly at the fixed item: "3_2" is not the key of "13_2".
            if (!fixedItem.isEmpty() && key == fixedItem) {
                // A missing entry gives an empty array, whose elements read as 0.
                const QJsonArray span = largeItems.value(key).toArray();
                // A span below one cell reads as one cell.
                int columnSpan = qMax(1, span.at(0).toInt());
                int rowSpan = qMax(1, span.at(1).toInt());
                // Clips the span to the grid: with 5 columns and 3 rows, an item at "3_2" asking
                // for 3 by 2 gets min(3, 5 - 3) = 2 columns and min(2, 3 - 2) = 1 row.
                columnSpan = qMin(columnSpan, columns - column);
                rowSpan = qMin(rowSpan, rows - row);
                cell = new ItemBeanSmallWindowKey(this);
                m_grid->addWidget(cell, row, column, rowSpan, columnSpan);
                // Marks the other spanned cells, "4_2" in that example. The scan runs row by row
                // from the top left, so the anchor is met before the cells it covers.
                for (int r = row; r < row + rowSpan; ++r)
                    for (int c = column; c < column + columnSpan; ++c)
                        if (r != row || c != column)
                            covered.insert(QStringLiteral("%1_%2").arg(c).arg(r));
            } else if (covered.contains(key)) {
                continue;
            } else {
                cell = new ItemBeanButtonKey(this);
                m_grid->addWidget(cell, row, column);
            }
            keys.insert(key, cell);
        }
    }

    // Freezes the area's size after the event loop has had a chance to lay out the new grid; with
    // the board as context, the call is dropped if the board is destroyed first.
    QTimer::singleShot(1, this, [this] { m_ui->deckArea->setFixedSize(m_ui->deckArea->size()); });
}

void DeckBoard::updateMask()
{
    setMask(MaskWidget::childrenMask(this));
}

void DeckBoard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateMask();
}
