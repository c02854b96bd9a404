/*
 * Builds a drop-down from a read-only bar and a separate popup window holding the list. A choice,
 * whether clicked or set by code, travels one way: the list's row changes, PopupWidget emits
 * currentText, and TvComboBox::setText() stores the index and text, updates the bar and emits
 * currentTextChanged. The popup also reports each hide, and the time since then tells
 * mousePressEvent() whether a press has just closed the list or should open it.
 */
#include "tvcombobox.h"

#include "iconlabel.h"
#include "widgetkitlog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Has to agree with the item rule in the style sheet: 20 px height, 2 x 4 px padding and 2 x 2 px
// margin make 32.
constexpr int kRowHeight = 32;
// The list's own frame: 2 x 10 px vertical padding plus 2 x 1 px border.
constexpr int kListPadding = 22;
constexpr int kMaxVisibleRows = 10;
constexpr int kMinimumPopupWidth = 160;
// A press that arrives this soon after the list hid is the press that hid it.
constexpr qint64 kReopenGuardMs = 30;
}

void PopupListWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    // The style draws the row first, so the check mark below lands on top of the selected
    // background.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);

    if (option.state & QStyle::State_Selected) {
        const QRect row = option.rect;
        // Centres a 16 px mark. In a row 160 px wide and 32 px high at the origin, the inset is 8
        // and the mark spans x 138 to 153 and y 8 to 23.
        const int inset = qAbs((row.height() - 16) / 2);
        QRect mark;
        mark.setLeft(row.right() - 21);
        mark.setRight(row.right() - 6);
        mark.setTop(row.top() + inset);
        mark.setBottom(row.bottom() - inset);
        painter->save();
        QIcon(QStringLiteral(":/resource/images/white_hook.svg"))
            .paint(painter, mark, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter->restore();
    }
}

PopupWidget::PopupWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PopupWidget"));
    setAttribute(Qt::WA_StyledBackground);
    // As a Qt::Popup this is a top-level window that closes on a press outside it, even though it
    // has a parent.
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_listWidget = new QListWidget(this);
    m_listWidget->setObjectName(QStringLiteral("PopupWidgetListWidget"));
    // setItemDelegate() takes no ownership, so the list is made the delegate's parent to have it
    // deleted.
    m_listWidget->setItemDelegate(new PopupListWidgetItemDelegate(m_listWidget));
    m_listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_listWidget->setTextElideMode(Qt::ElideMiddle);
    m_listWidget->setWordWrap(false);
    m_listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setSpacing(0);
    m_listWidget->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_listWidget);

    setStyleSheet(QStringLiteral(
        "QWidget{background: transparent; border: none; outline: 0px;}"
        "#PopupWidgetListWidget{background: #18191B; color: #FFFFFF; border: 1px solid #4F5058;"
        " border-radius: 4px; margin: 0px; padding: 10px 8px; font-family: 'Source Han Sans SC';"
        " font-style: normal; font-weight: 400; font-size: 12px; line-height: 18px; letter-spacing: 0px;}"
        "#PopupWidgetListWidget::item{height: 20px; color: #FFFFFF; background: transparent; border: none;"
        " border-radius: 4px; margin: 2px; padding: 4px 26px 4px 8px;}"
        "#PopupWidgetListWidget::item:selected{background: #313338; color: #00E6C0;}"
        "#PopupWidgetListWidget::item:hover, #PopupWidgetListWidget::item:focus{background: #313338;}"
        "QScrollBar:vertical{width: 18px; margin: 0px 0px 0px 10px; background: transparent; border: none;}"
        "QScrollBar::handle:vertical{width: 8px; margin: 0px; border-radius: 3px; background: #2B2D31;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical, QScrollBar::up-arrow:vertical,"
        " QScrollBar::down-arrow:vertical, QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
        "{background: none; border: none; height: 0px;}"));

    // Clicking the row that is already current changes nothing and sends no text signal, yet the
    // list still has to close.
    connect(m_listWidget, &QListWidget::itemClicked, this, &QWidget::hide);
    connect(m_listWidget, &QListWidget::currentTextChanged, this,
            [this](const QString &text) { emit currentText(m_listWidget->currentRow(), text); });
}

void PopupWidget::addItem(const QString &text)
{
    m_listWidget->addItem(text);
}

void PopupWidget::addItems(const QList<QString> &texts)
{
    for (const QString &text : texts) {
        // Given the list as parent, the item appends itself and is owned by the list.
        auto *row = new QListWidgetItem(m_listWidget);
        row->setData(Qt::DisplayRole, text);
    }
}

void PopupWidget::clear()
{
    m_listWidget->clear();
}

int PopupWidget::count() const
{
    return m_listWidget->count();
}

void PopupWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    m_listWidget->setCurrentRow(index);
    // setCurrentRow() is silent when the row is already current, so the choice is reported
    // explicitly. On a real change the list's own signal fires as well, so listeners must tolerate
    // the same index and text twice.
    emit currentText(index, m_listWidget->item(index)->text());
}

void PopupWidget::setCurrentText(const QString &text)
{
    // Takes the first row with exactly this text; if there is none, the selection stays and
    // nothing is emitted.
    for (int row = 0; row < count(); ++row) {
        if (m_listWidget->item(row)->text() == text) {
            m_listWidget->setCurrentRow(row);
            emit currentText(row, text);
            return;
        }
    }
}

void PopupWidget::updateHeight(int maxRows)
{
    // Three rows give 32 x 3 + 22 = 118 px; 25 rows with a limit of 10 give 342 px and the rest
    // scroll. An empty list keeps the 22 px frame.
    setFixedHeight(kRowHeight * qMax(0, qMin(count(), maxRows)) + kListPadding);
}

void PopupWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Sent however the list was closed: by a click on a row, a press outside or a call to hide().
    emit sigHide();
}

TvComboBox::TvComboBox(QWidget *parent) : QWidget(parent)
{
    ensureWidgetKitResources();
    setFixedHeight(32);
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 6, 8, 6);
    m_layout->setSpacing(10);

    m_lineEdit = new InputLineEdit(this);
    m_lineEdit->setReadOnly(true);
    m_lineEdit->initStyle2();
    // The whole bar takes the presses.
    m_lineEdit->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrowButton = new QPushButton(this);
    m_arrowButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrowButton->setIcon(QIcon(QStringLiteral(":/resource/images/downArrow.svg")));
    m_arrowButton->setIconSize(QSize(20, 20));
    m_layout->addWidget(m_lineEdit);
    m_layout->addWidget(m_arrowButton);

    m_popup = new PopupWidget(this);

    setStyleSheet(QStringLiteral(
        "background-color: #18191B; border-radius: 4px; border: none; padding: 0px; margin: 0px; outline: none;"));
    m_arrowButton->setStyleSheet(QStringLiteral(
        "background-color: #18191B; border: none; padding: 0px; margin: 0px; outline: none;"));

    connect(m_popup, &PopupWidget::currentText, this, &TvComboBox::setText);
    // Marks the moment of each hide for the check in mousePressEvent().
    connect(m_popup, &PopupWidget::sigHide, this, [this] { m_hideTimer.restart(); });
}

void TvComboBox::addItem(const QString &text)
{
    m_popup->addItem(text);
}

void TvComboBox::addItems(const QList<QString> &texts)
{
    m_popup->addItems(texts);
}

void TvComboBox::clear()
{
    m_popup->clear();
    // Reset here directly, so getCurrentIndex() returns -1 even if the list had no current row to
    // lose.
    m_currentIndex = -1;
    m_currentText.clear();
    m_lineEdit->clear();
}

void TvComboBox::setCurrentIndex(int index)
{
    m_popup->setCurrentIndex(index);
}

void TvComboBox::setCurrentText(const QString &text)
{
    m_popup->setCurrentText(text);
}

void TvComboBox::showPopup()
{
    if (m_popup->isVisible())
        return;
    // A 120 px bar gets a 160 px list, a 320 px bar one of 320 px. Width and height are set at
    // each opening because the bar and the number of rows may have changed.
    m_popup->setFixedWidth(qMax(width(), kMinimumPopupWidth));
    m_popup->updateHeight(kMaxVisibleRows);
    m_popup->show();
    // The popup is a window of its own, so its place is given in global coordinates, 4 px below
    // the bar.
    m_popup->move(mapToGlobal(QPoint(0, 0)) + QPoint(0, height() + 4));
}

void TvComboBox::setText(int index, const QString &text)
{
    // Stored before the signal goes out, so a slot that calls getCurrentIndex() sees the new
    // choice. Calling this slot directly changes the bar but not the list's selected row.
    m_currentIndex = index;
    m_currentText = text;
    m_lineEdit->setText(text);
    emit currentTextChanged(index, text);
}

void TvComboBox::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    // The press that closes the popup can also be delivered to the bar, where the list already
    // counts as hidden. At 5 ms after the hide it is swallowed; at 200 ms it opens the list again.
    if (m_hideTimer.isValid() && m_hideTimer.elapsed() < kReopenGuardMs) {
        m_popup->hide();
        return;
    }
    // Opening waits for the event loop, so the popup appears after this press has been handled.
    QTimer::singleShot(0, this, &TvComboBox::showPopup);
}
