#include "toast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

Toast::Toast(const QString& text, QWidget* parent, int durationMs)
    : QWidget(parent)
{
    m_timer = new QTimer(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    frame->setMidLineWidth(1);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, frame);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);

    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "QWidget{background-color: rgba(40, 40, 40, 0); color: white; padding: 8px; "
        "border-radius: 10px; font-size: 20px; }"
        "QFrame {background-color: rgb(40, 40, 40); border: 1px solid gray;}"
        "QLabel { border: none;}"));

    // The frame is laid out in the toast, and the text given the width it needs (wrapped beyond
    // a line of about 520 px) and the height of all its lines: sized by adjustSize alone, a
    // wrapped label came out in a fixed box that cut its first and last lines.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    layout->setContentsMargins(12, 6, 12, 6);
    label->ensurePolished();
    const QMargins padding = label->contentsMargins();
    const QFontMetrics metrics(label->font());
    int natural = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    constexpr int kWidest = 520;
    // A text without a place to break keeps its width.
    const bool breakable = text.contains(QRegularExpression(QStringLiteral("\\s")));
    const int textWidth = breakable ? std::min(natural + 2, kWidest) : natural + 2;
    const int labelWidth = textWidth + padding.left() + padding.right();
    label->setFixedWidth(labelWidth);
    label->setFixedHeight(std::max(label->heightForWidth(labelWidth), label->sizeHint().height()));
    adjustSize();

    // The first timeout ends the toast; the timer is not single-shot but never fires twice.
    connect(m_timer, &QTimer::timeout, this, [this] {
        hide();
        deleteLater();
    });
    m_timer->start(durationMs);
    show();

    if (parent) {
        const QRect r = parent->rect();
        const QPoint centre = parent->mapToGlobal(QPoint((r.width() - 1) / 2, (r.height() - 1) / 2));
        const int x = static_cast<int>(centre.x() - width() * 0.5);
        const int y = static_cast<int>(centre.y() + parent->height() * 0.5 - height() - 10);
        move(x, y);
    }
}

Toast::~Toast()
{
    delete m_timer;
}
