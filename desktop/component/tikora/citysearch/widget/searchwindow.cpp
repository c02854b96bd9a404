#include "searchwindow.h"

#include "hline.h"
#include "searchbox.h"
#include "searchresultlist.h"

#include <screenfit.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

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

QRect SearchWindow::placeBeside(const QRect& field, const QSize& size, const QRect& available)
{
    constexpr int kGap = 4;
    const auto heightFits = [&available](const QRect& place) {
        return place.top() >= available.top() && place.bottom() <= available.bottom();
    };
    const auto widthFits = [&available](const QRect& place) {
        return place.left() >= available.left() && place.right() <= available.right();
    };
    // To the right of the field, its top at the field's: the window stays open after a pick, and
    // there it leaves the rows below the field, the key and Save among them, free to use.
    const QRect right(QPoint(field.right() + 1 + kGap, field.top()), size);
    if (widthFits(right))
        return ScreenFit::fitted(right, available);
    // No room there on this screen: below the field, else above it, moved sideways to the screen.
    const QRect below(QPoint(field.left(), field.bottom() + 1 + kGap), size);
    if (heightFits(below))
        return ScreenFit::fitted(below, available);
    const QRect above(QPoint(field.left(), field.top() - kGap - size.height()), size);
    if (heightFits(above))
        return ScreenFit::fitted(above, available);
    const QRect left(QPoint(field.left() - kGap - size.width(), field.top()), size);
    if (widthFits(left))
        return ScreenFit::fitted(left, available);
    return ScreenFit::fitted(below, available);
}

void SearchWindow::openBeside(QWidget* field)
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
                                              : placeBeside(at, size(), available);
            move(place.topLeft());
            qCDebug(lcCityPicker) << "Opens at" << place << "for the field at" << at << "on" << available;
        }
    }
    show();
    raise();
    activateWindow();
    // The user opened the picker to type a place name: the typing goes into its search box.
    m_searchBox->setFocus(Qt::ActiveWindowFocusReason);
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
