#pragma once

#include "radiotype.h"
#include "smallwindowtype.h"

#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class EncoderLayoutWidget;
class LayoutProcessor;
class PerformanceCombinationWidget;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class RoundedGifLabel;
class TimeWidget;

// Preview of the deck's wide status key: usage gauges, a clock face, the background picture
// alone or the knob layouts, over the background picture or animation of the key's action.
class SmallWindow : public QWidget
{
    Q_OBJECT

public:
    enum Page { PerformancePage = 0, TimePage = 1, BackgroundPage = 2, EncoderPage = 3 };

    explicit SmallWindow(QSize size, QWidget* parent = nullptr);
    ~SmallWindow() override;

    void setType(SmallWindowType type);
    SmallWindowType type() const { return m_type; }
    void applyRadioType(RadioType mode);
    RadioType radioType() const { return m_radioType; }
    void onEncoderItemSelected(bool selected);
    void setStyleSheetForItem(bool selected);
    void setValue(const QString& name, int value);
    // Registers the knob-layout page with the processor; the destructor unregisters it.
    void setupLayoutProcessor(LayoutProcessor* processor);
    // The bool has no effect; it keeps the callers' form.
    void setBackgroundImage(const QPixmap& pixmap, bool keep = false);
    void setBackgroundImage(QSharedPointer<QMovie> movie, bool keep = false);

    int currentPage() const;
    TimeWidget* timeWidget() const { return m_time; }
    PerformanceCombinationWidget* performanceWidget() const { return m_performance; }
    EncoderLayoutWidget* encoderLayoutWidget() const { return m_encoder; }
    RoundedGifLabel* backgroundLabel() const { return m_background.get(); }
    QLabel* borderLabel() const { return m_border.get(); }

public slots:
    void slotChangeWidget(int mode);

private:
    void applyBackgroundGeometry();

    std::unique_ptr<RoundedGifLabel> m_background;
    std::unique_ptr<QStackedWidget> m_stack;
    std::unique_ptr<QVBoxLayout> m_layout;
    std::unique_ptr<QLabel> m_border;
    PerformanceCombinationWidget* m_performance = nullptr;
    TimeWidget* m_time = nullptr;
    EncoderLayoutWidget* m_encoder = nullptr;
    SmallWindowType m_type = SMALL_WINDOW_BOARD;
    RadioType m_radioType = RADIO_DEFAULT;
    LayoutProcessor* m_processor = nullptr;
};
