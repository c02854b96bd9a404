/*
 * Stacks a value label over a name label and restyles both for the board or the editor size. The
 * value label stays blank until the first setValue().
 */
#include "performance_widget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Each arg() call fills the lowest remaining marker, so the order of the calls must follow %1, %2,
// %3.
QString labelStyle(const char* color, int size, int weight)
{
    return QStringLiteral("QLabel{color:%1; font-size:%2px; font-weight:%3; background:transparent; border:none;}")
        .arg(QLatin1String(color))
        .arg(size)
        .arg(weight);
}
} // namespace

PerformanceWidget::PerformanceWidget(const QString& name, QWidget* parent) : QWidget(parent), m_name(name)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background:transparent;"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_valueLabel = new QLabel(this);
    m_nameLabel = new QLabel(name, this);
    m_valueLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_layout->addStretch();
    m_layout->addWidget(m_valueLabel);
    m_layout->addWidget(m_nameLabel);
    m_layout->addStretch();
    // Must come last, since updateUI() uses the layout and both labels.
    updateUI(SMALL_WINDOW_BOARD);
}

// The labels have fixed heights, so the content is 22 + 2 + 14 = 38 pixels high in the editor and
// 18 + 1 + 12 = 31 on the board; the stretches share the rest.
void PerformanceWidget::updateUI(SmallWindowType type)
{
    const bool editor = type == SMALL_WINDOW_EDITOR;
    m_layout->setSpacing(editor ? 2 : 1);
    m_valueLabel->setStyleSheet(labelStyle("#FFFFFF", editor ? 16 : 12, 600));
    m_valueLabel->setMinimumWidth(editor ? 48 : 38);
    m_valueLabel->setFixedHeight(editor ? 22 : 18);
    m_nameLabel->setStyleSheet(labelStyle("#DFDEDF", editor ? 10 : 8, 400));
    m_nameLabel->setMinimumWidth(editor ? 48 : 38);
    m_nameLabel->setFixedHeight(editor ? 14 : 12);
}

void PerformanceWidget::setValue(int value)
{
    // The value is shown as given, without clamping: 105 reads "105%".
    m_valueLabel->setText(QString::number(value) + QLatin1Char('%'));
}
