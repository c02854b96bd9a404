/*
 * Stacks a background, a set of switchable pages and a selection border into one preview. A mode
 * number passes through slotChangeWidget(), which checks and remembers it, to applyRadioType(),
 * which picks the page. Selecting an encoder item overrides the page for a while, and the
 * remembered mode brings the former one back. The encoder page gets its content straight from the
 * layout processor it is registered with.
 */
#include "small_window.h"

#include "commonutils.h"
#include "layoutwidget.h"
#include "performance_combination.h"
#include "layoutposter.h"
#include "roundedgiflabel.h"
#include "time_widget.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

SmallWindow::SmallWindow(QSize size, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("smallWindow"));
    setStyleSheet(QStringLiteral("QWidget{ font-family: Source Han Sans SC;}"));
    resize(size);

    // The unique_ptr members are also Qt children of this window. They are destroyed before the
    // QWidget base and detach from it as they go, so nothing is deleted twice.
    m_background = std::make_unique<RoundedGifLabel>(this);
    m_background->setStyleSheet(QStringLiteral("background:transparent; border:none;"));
    applyBackgroundGeometry();

    m_stack = std::make_unique<QStackedWidget>(this);
    m_stack->setStyleSheet(QStringLiteral("QStackedWidget{background:transparent; border:none;}"));
    m_stack->setAttribute(Qt::WA_TranslucentBackground);
    m_performance = new PerformanceCombinationWidget(QStringLiteral("CPU"), QStringLiteral("RAM"),
                                                     QStringLiteral("GPU"), m_stack.get());
    m_time = new TimeWidget(m_stack.get());
    auto* plain = new QWidget(m_stack.get());
    plain->setStyleSheet(QStringLiteral("background:transparent;"));
    m_encoder = new EncoderLayoutWidget(m_stack.get(), this->size());
    // The order of these calls must match the Page enum, whose values are used as stack indexes.
    m_stack->addWidget(m_performance);
    m_stack->addWidget(m_time);
    m_stack->addWidget(plain);
    m_stack->addWidget(m_encoder);

    m_layout = std::make_unique<QVBoxLayout>(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_stack.get());
    m_stack->setCurrentIndex(TimePage);

    // Created last so that the selection border lies above the content; not in the layout.
    m_border = std::make_unique<QLabel>(this);
    m_border->resize(size);
    // The label covers the whole preview and would otherwise take the mouse events meant for what
    // lies below.
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheetForItem(false);
}

SmallWindow::~SmallWindow()
{
    // m_encoder dies with m_stack after this body, so it has to leave the processor first. The
    // processor is held as a plain pointer and must outlive the window or be detached with
    // setupLayoutProcessor(nullptr).
    if (m_processor)
        m_processor->removeLayoutRender(m_encoder);
}

// Insets the background by one pixel on each side: a window of 100 by 50 gets a background of 98
// by 48 at (1, 1). Runs from the constructor and setType(), not on a resize.
void SmallWindow::applyBackgroundGeometry()
{
    m_background->resize(width() - 2, height() - 2);
    m_background->move(1, 1);
    m_background->setCornerRadius(m_type == SMALL_WINDOW_EDITOR ? 16 : 8);
}

// Leaves the border as it is; call setStyleSheetForItem() afterwards, which reads the new type for
// its width and radius.
void SmallWindow::setType(SmallWindowType type)
{
    m_type = type;
    m_performance->updateUI(type);
    m_time->setType(type);
    applyBackgroundGeometry();
}

void SmallWindow::slotChangeWidget(int mode)
{
    RadioType radio = RADIO_DEFAULT;
    // A number that is no RadioType changes neither the page nor the remembered mode.
    if (!CommonUtils::integerToEnumSafe<RadioType>(mode, radio))
        return;
    applyRadioType(radio);
    m_radioType = radio;
}

// Shows the page for a mode without remembering it; only slotChangeWidget() stores m_radioType.
// All clock modes share the time page and differ in the face passed to setTimeType().
void SmallWindow::applyRadioType(RadioType mode)
{
    switch (mode) {
    case RADIO_DEFAULT:
        m_stack->setCurrentIndex(PerformancePage);
        break;
    case RADIO_1:
    case RADIO_CLOCK_DATE_WEEK:
    case RADIO_CLOCK_WEEK:
    case RADIO_CLOCK_DATE:
    case RADIO_CLOCK_203:
        m_stack->setCurrentIndex(TimePage);
        m_time->setTimeType(mode);
        break;
    case RADIO_2:
        m_stack->setCurrentIndex(BackgroundPage);
        break;
    case RADIO_100:
        m_stack->setCurrentIndex(EncoderPage);
        break;
    // Keeps the page that is showing.
    case RADIO_NONE:
        break;
    }
}

// m_radioType is left untouched on selection, which is what lets deselection restore the page.
void SmallWindow::onEncoderItemSelected(bool selected)
{
    if (selected)
        m_stack->setCurrentIndex(EncoderPage);
    else
        applyRadioType(m_radioType);
}

// In the editor an unselected preview keeps a grey border of the same width, so only the colour
// changes with the selection; on the board the border disappears.
void SmallWindow::setStyleSheetForItem(bool selected)
{
    QString style;
    if (m_type == SMALL_WINDOW_EDITOR) {
        style = selected ? QStringLiteral("border:3px solid rgb(0, 255, 230); border-radius:16px;")
                         : QStringLiteral("border:3px solid #404249; border-radius:16px;");
    } else if (m_type == SMALL_WINDOW_BOARD) {
        style = selected ? QStringLiteral("border:2px solid rgb(0, 255, 230); border-radius:8px;")
                         : QStringLiteral("border:none; border-radius:8px;");
    }
    if (!style.isEmpty())
        style = QStringLiteral("QLabel{background:transparent; %1}").arg(style);
    m_border->setStyleSheet(style);
}

void SmallWindow::setValue(const QString& name, int value)
{
    m_performance->setValue(name, value);
}

void SmallWindow::setupLayoutProcessor(LayoutProcessor* processor)
{
    // Without this check, passing the same processor again would needlessly remove and re-add the
    // page.
    if (m_processor == processor)
        return;
    if (m_processor)
        m_processor->removeLayoutRender(m_encoder);
    m_processor = processor;
    // A null processor just detaches the page from the previous one.
    if (m_processor)
        m_processor->addLayoutRender(m_encoder);
}

void SmallWindow::setBackgroundImage(const QPixmap& pixmap, bool keep)
{
    Q_UNUSED(keep);
    m_background->setPixmap(pixmap);
}

void SmallWindow::setBackgroundImage(QSharedPointer<QMovie> movie, bool keep)
{
    Q_UNUSED(keep);
    m_background->setMovie(movie);
}

int SmallWindow::currentPage() const
{
    return m_stack->currentIndex();
}
