#include "searchwindow.h"

#include "hline.h"
#include "searchbox.h"
#include "searchresultlist.h"

#include <screenfit.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

Q_LOGGING_CATEGORY(lcCityPicker, "tavelo.tikora.citypicker")

SearchWindow::SearchWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(389, 400);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    central->setStyleSheet(QStringLiteral(
        "#centralWidget { background: #18191B; border: 1px solid #4F5058; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);

    auto* titleBar = new QWidget(central);
    titleBar->setFixedHeight(24);
    titleBar->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    auto* title = new QLabel(QCoreApplication::translate("TikoraStrTranslations", "城市搜索"), titleBar);
    title->setStyleSheet(QStringLiteral(
        "color: #ffffff; background: transparent; font-family: \"Source Han Sans CN\"; font-weight: 500; "
        "font-size: 16px; line-height: 24px; letter-spacing: 0px; border: none;"));
    m_closeButton = new QPushButton(titleBar);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/resource/images/close.svg")));
    m_closeButton->setIconSize(QSize(16, 16));
    m_closeButton->setFixedSize(16, 16);
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    titleLayout->addWidget(m_closeButton);

    auto* separator = new HLine(central);
    separator->setStyleSheet(QStringLiteral("background-color: #3d3d3d;"));
    m_searchBox = new SearchBox(central);
    m_resultList = new SearchResultList(central);

    layout->addWidget(titleBar);
    layout->addWidget(separator);
    layout->addWidget(m_searchBox);
    layout->addWidget(m_resultList, 1);
    setCentralWidget(central);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape does what the close button does, wherever in the window the focus is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(m_searchBox, &SearchBox::searchTextModified, this, &SearchWindow::onSearchTextModified);
    connect(m_resultList, &SearchResultList::itemClicked, this, &SearchWindow::onItemClicked);
}

void SearchWindow::clearSelection()
{
    m_resultList->clearSelection();
}

void SearchWindow::onSearchTextModified(const QString& text)
{
    m_resultList->setSearchText(text);
}

void SearchWindow::onItemClicked(const CityData& city)
{
    qCDebug(lcCityPicker) << "Item clicked:" << city.city << city.province << city.country;
    qCDebug(lcCityPicker) << "ID:" << city.id << "Lat:" << city.latitude << "Lng:" << city.longitude
                          << "Pop:" << city.population;
    emit selectedCity(city);
}

namespace {

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

}  // namespace

QRect SearchWindow::placeBeside(const QRect& field, const QSize& size, const QRect& available,
                                const QList<QRect>& keepClear)
{
    constexpr int kGap = 4;
    // The tops that leave each area below the field under the window, least raised first.
    QList<int> raised;
    int lowest = field.bottom();
    for (const QRect& area : keepClear) {
        if (area.isValid() && area.top() > field.bottom()) {
            raised << area.top() - kGap - size.height();
            lowest = qMax(lowest, area.bottom());
        }
    }
    std::sort(raised.begin(), raised.end(), std::greater<int>());

    // The places in the order they are wanted, each moved onto the screen where it would leave it:
    // to the right of the field, level with it or raised; below it and what is kept clear under
    // it; above it; to its left.
    const int right = field.right() + 1 + kGap;
    const int left = field.left() - kGap - size.width();
    QList<QRect> places{QRect(QPoint(right, field.top()), size)};
    for (int top : raised)
        places << QRect(QPoint(right, top), size);
    places << QRect(QPoint(field.left(), lowest + 1 + kGap), size);
    places << QRect(QPoint(field.left(), field.top() - kGap - size.height()), size);
    places << QRect(QPoint(left, field.top()), size);
    for (int top : raised)
        places << QRect(QPoint(left, top), size);

    // The first that hides the least: on a screen with room, one that covers none of it. What a
    // place hides of each area counts the more the earlier the area comes, the field the least.
    QRect best;
    qint64 bestHarm = 0;
    for (const QRect& wanted : places) {
        const QRect place = ScreenFit::fitted(wanted, available);
        qint64 harm = overlap(place, field);
        for (qsizetype i = 0; i < keepClear.size(); ++i)
            harm += (keepClear.size() - i + 1) * overlap(place, keepClear.at(i));
        if (best.isNull() || harm < bestHarm) {
            best = place;
            bestHarm = harm;
        }
    }
    return best;
}

void SearchWindow::openBeside(QWidget* field, const QList<QRect>& keepClear)
{
    if (field) {
        const QRect at(field->mapToGlobal(QPoint(0, 0)), field->size());
        QScreen* screen = QGuiApplication::screenAt(at.center());
        if (!screen)
            screen = field->screen();
        if (screen) {
            const QRect available = screen->availableGeometry();
            // Frameless: the window is its frame. (Before its first showing the frame Qt tells
            // is a pixel short each way.)
            const QRect place = m_movedByUser ? ScreenFit::fitted(QRect(pos(), size()), available)
                                              : placeBeside(at, size(), available, keepClear);
            move(place.topLeft());
            qCDebug(lcCityPicker) << "Opens at" << place << "for the field at" << at << "clear of" << keepClear
                                  << "on" << available;
        }
    }
    // A window manager iconifies the picker with its main window, and the picker keeps that state
    // when it is closed meanwhile (it goes with its editor). Shown so, it would be mapped
    // iconified, and the window manager would iconify the main window with it again: it is shown
    // as a window in view.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // The user opened the picker to type a place name: the typing goes into its search box. An
    // earlier search is kept with its results, selected, so that what is typed now replaces it.
    m_searchBox->setFocus(Qt::ActiveWindowFocusReason);
    m_searchBox->selectAll();
}

void SearchWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, m_resultList, [list = m_resultList] { list->initializeModel(); });
}

void SearchWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_closeButton->underMouse()) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
    }
    QMainWindow::mousePressEvent(event);
}

void SearchWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        m_movedByUser = true;
        event->accept();
    }
    QMainWindow::mouseMoveEvent(event);
}

void SearchWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QMainWindow::mouseReleaseEvent(event);
}
