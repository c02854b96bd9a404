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
    QRect place(QPoint(field.left(), field.bottom() + 1 + kGap), size);
    // No room below on this screen: above the field, if there is room there.
    if (place.bottom() > available.bottom() && field.top() - kGap - size.height() >= available.top())
        place.moveBottom(field.top() - 1 - kGap);
    return ScreenFit::fitted(place, available);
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
            const QRect place = m_movedByUser ? ScreenFit::fitted(frameGeometry(), available)
                                              : placeBeside(at, frameGeometry().size(), available);
            move(place.topLeft());
            qCDebug(lcCityPicker) << "Opens at" << place << "for the field at" << at << "on" << available;
        }
    }
    show();
    raise();
    activateWindow();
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
