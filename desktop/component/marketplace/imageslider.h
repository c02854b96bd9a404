#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSharedPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMovie;
class QPushButton;
class QScrollArea;

// A horizontal strip of pictures of fixed size, at most three in view, with a previous and a
// next button that scroll it one picture at a time. Still images are scaled into their slot,
// GIFs play there from memory, so their files may be removed once a slot is filled.
class ImageSlider : public QWidget
{
    Q_OBJECT

public:
    explicit ImageSlider(QWidget* parent = nullptr);

    void addImage(const QString& path);
    void addImage(QSharedPointer<QMovie> movie);
    void addImage(const QPixmap& pixmap);
    // Replaces all slots with one per path.
    void setImages(const QList<QString>& paths);
    // Replaces all slots with count empty, hidden ones, to be filled by setImage.
    void setImages(int count);
    // Fills slot index and shows it; an index out of range is ignored.
    void setImage(int index, const QString& path);
    void updateImage(QLabel* slot, const QString& path);
    void clearMovie(QLabel* slot);
    void updateButtonStates();

    const QList<QLabel*>& imageSlots() const { return m_slots; }
    QSharedPointer<QMovie> movieOf(QLabel* slot) const { return m_movies.value(slot); }
    int currentIndex() const { return m_currentIndex; }
    int visibleCount() const { return m_visibleCount; }
    QPushButton* previousButton() const { return m_previousButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* strip() const { return m_strip; }

public slots:
    void onPreviousButtonClicked();
    void onNextButtonClicked();
    void updateButtonVisibility();
    void updateSliderLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* createSlot();
    void removeSlots();
    void scrollToCurrent();
    void showMovie(QLabel* slot, QSharedPointer<QMovie> movie);
    static void showPixmap(QLabel* slot, const QPixmap& pixmap);

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_row = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QList<QLabel*> m_slots;
    QHash<QLabel*, QSharedPointer<QMovie>> m_movies;
    int m_currentIndex = 0;
    int m_visibleCount = 0;
};
