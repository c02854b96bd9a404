#include "imageslider.h"

#include "marketplacekitlog.h"

#include <commonutils.h>
#include <itembeancommonutils.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kSlotWidth = 366;
constexpr int kSlotHeight = 244;
constexpr int kSpacing = 42;
constexpr int kMostInView = 3;

} // namespace

ImageSlider::ImageSlider(QWidget* parent) : QWidget(parent)
{
    ensureMarketplaceResources();
    setFixedHeight(366);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_strip = new QWidget(m_scrollArea);
    m_row = new QHBoxLayout(m_strip);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kSpacing);
    m_scrollArea->setWidget(m_strip);
    layout->addWidget(m_scrollArea);

    const QString look = QStringLiteral("QPushButton {    background-color: rgba(0, 0, 0, 30);    border-radius: 5px;"
                                        "    border: none;}QPushButton:hover {    background-color: rgba(0, 0, 0, 60);}");
    m_previousButton = new QPushButton(this);
    m_nextButton = new QPushButton(this);
    m_previousButton->setIcon(QIcon(QStringLiteral(":/icons/left_arrow.png")));
    m_nextButton->setIcon(QIcon(QStringLiteral(":/icons/right_arrow.png")));
    for (QPushButton* button : {m_previousButton, m_nextButton}) {
        button->setFixedSize(50, 80);
        button->setIconSize(QSize(30, 30));
        button->setStyleSheet(look);
        button->hide();
        button->raise();
    }
    connect(m_previousButton, &QPushButton::clicked, this, &ImageSlider::onPreviousButtonClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &ImageSlider::onNextButtonClicked);
    updateButtonVisibility();
}

QLabel* ImageSlider::createSlot()
{
    auto* slot = new QLabel(m_strip);
    slot->setFixedSize(kSlotWidth, kSlotHeight);
    slot->setAlignment(Qt::AlignCenter);
    slot->setScaledContents(false);
    m_slots.append(slot);
    m_row->addWidget(slot);
    return slot;
}

void ImageSlider::removeSlots()
{
    for (QLabel* slot : std::as_const(m_slots)) {
        m_row->removeWidget(slot);
        clearMovie(slot);
        delete slot;
    }
    m_slots.clear();
    // A new set of pictures starts at its first one, as the strip itself does.
    m_currentIndex = 0;
    m_scrollArea->horizontalScrollBar()->setValue(0);
}

void ImageSlider::showMovie(QLabel* slot, QSharedPointer<QMovie> movie)
{
    movie->setScaledSize(slot->size());
    slot->setMovie(movie.data());
    movie->start();
    m_movies.insert(slot, movie);
}

void ImageSlider::showPixmap(QLabel* slot, const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    slot->setPixmap(pixmap.scaled(slot->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ImageSlider::addImage(const QString& path)
{
    if (CommonUtils::isGifFile(path))
        addImage(ItemBeanCommonUtils::getMovie(path));
    else
        addImage(QPixmap(path));
}

void ImageSlider::addImage(QSharedPointer<QMovie> movie)
{
    if (!movie)
        return;
    showMovie(createSlot(), movie);
    updateSliderLayout();
    updateButtonVisibility();
}

void ImageSlider::addImage(const QPixmap& pixmap)
{
    showPixmap(createSlot(), pixmap);
    updateSliderLayout();
    updateButtonVisibility();
}

void ImageSlider::setImages(const QList<QString>& paths)
{
    removeSlots();
    for (const QString& path : paths)
        addImage(path);
}

void ImageSlider::setImages(int count)
{
    removeSlots();
    for (int i = 0; i < count; ++i)
        createSlot()->hide();
    updateSliderLayout();
    updateButtonVisibility();
}

void ImageSlider::setImage(int index, const QString& path)
{
    if (index < 0 || index >= m_slots.size())
        return;
    QLabel* slot = m_slots.at(index);
    updateImage(slot, path);
    slot->show();
}

void ImageSlider::updateImage(QLabel* slot, const QString& path)
{
    if (!slot)
        return;
    if (CommonUtils::isGifFile(path)) {
        const QSharedPointer<QMovie> movie = ItemBeanCommonUtils::getMovie(path);
        if (movie) {
            // The label must not point at a movie that is released below.
            slot->setMovie(movie.data());
            clearMovie(slot);
            showMovie(slot, movie);
        }
        return;
    }
    showPixmap(slot, QPixmap(path));
}

void ImageSlider::clearMovie(QLabel* slot)
{
    const auto it = m_movies.find(slot);
    if (it == m_movies.end())
        return;
    it.value()->stop();
    m_movies.erase(it);
}

void ImageSlider::updateSliderLayout()
{
    if (m_slots.isEmpty()) {
        m_visibleCount = 0;
        return;
    }
    int width = 0;
    for (QLabel* slot : std::as_const(m_slots))
        width += slot->width();
    width += (m_slots.size() - 1) * m_row->spacing();
    m_strip->setMinimumWidth(width);
}

void ImageSlider::updateButtonVisibility()
{
    if (m_slots.isEmpty()) {
        m_visibleCount = 0;
        m_previousButton->hide();
        m_nextButton->hide();
        return;
    }
    const int available = m_scrollArea->viewport()->width() + m_row->spacing();
    const int perSlot = m_slots.first()->width() + m_row->spacing();
    m_visibleCount = qMin(kMostInView, available / perSlot);
    qCDebug(lcMarketKit) << "updateButtonVisibility" << available << perSlot << m_visibleCount;
    const bool scrollable = m_visibleCount < m_slots.size();
    m_previousButton->setVisible(scrollable);
    m_nextButton->setVisible(scrollable);
    const int y = (m_scrollArea->height() - m_previousButton->height()) / 2;
    m_previousButton->move(10, y);
    m_nextButton->move(m_scrollArea->width() - m_nextButton->width() - 10, y);
    updateButtonStates();
}

void ImageSlider::updateButtonStates()
{
    qCDebug(lcMarketKit) << "updateButtonStates" << m_currentIndex << m_slots.size() << m_visibleCount;
    m_previousButton->setEnabled(m_currentIndex > 0);
    m_nextButton->setEnabled(m_currentIndex < m_slots.size() - m_visibleCount);
}

void ImageSlider::onPreviousButtonClicked()
{
    if (m_currentIndex <= 0)
        return;
    --m_currentIndex;
    scrollToCurrent();
}

void ImageSlider::onNextButtonClicked()
{
    if (m_currentIndex >= m_slots.size() - m_visibleCount)
        return;
    ++m_currentIndex;
    scrollToCurrent();
}

void ImageSlider::scrollToCurrent()
{
    updateButtonStates();
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(300);
    animation->setStartValue(bar->value());
    const int perSlot = m_slots.isEmpty() ? 0 : m_slots.first()->width() + m_row->spacing();
    animation->setEndValue(m_currentIndex * perSlot);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImageSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateButtonVisibility();
    updateSliderLayout();
}

void ImageSlider::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateButtonVisibility();
    updateSliderLayout();
}
