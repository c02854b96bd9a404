/*
 * Measures and lays out a wrapped title and a subtitle whose label is created only when a subtitle
 * first has text. A setter that changes nothing stays silent; a real change invalidates the
 * geometry first and then emits textChanged, so a listener can ask for the new size. The hint
 * takes its width from the widest text part and its height from that width.
 */
#include "settingstextblock.h"

#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Lays out each newline-separated part on its own. With parts 120.3 and 90 px wide the result is
// 121; a part that needs a second line at 448 px counts as the full 448.
int widestPart(const QLabel *label)
{
    int widest = 0;
    const QStringList parts = label->text().split(QLatin1Char('\n'));
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        QTextLayout layout(part, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        qreal natural = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(SettingsTextBlock::MaxWidth);
            // Overwritten for each line, but read only when there was a single one.
            natural = line.naturalTextWidth();
            ++lines;
        }
        layout.endLayout();
        const int width = lines >= 2 ? SettingsTextBlock::MaxWidth : qCeil(natural);
        widest = qMax(widest, width);
    }
    return widest;
}

} // namespace

SettingsTextBlock::SettingsTextBlock(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_title = new QLabel(this);
    m_title->setProperty("role", QStringLiteral("title"));
    m_title->setWordWrap(true);
    m_layout->addWidget(m_title);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMaximumWidth(MaxWidth);
    setTitle(title);
    setSubtitle(subtitle);
}

void SettingsTextBlock::setTitle(const QString &title)
{
    if (m_title->text() == title)
        return;
    m_title->setText(title);
    updateGeometry();
    emit textChanged();
}

void SettingsTextBlock::setSubtitle(const QString &subtitle)
{
    if (!subtitle.isEmpty() && !m_subtitle) {
        m_subtitle = new QLabel(this);
        m_subtitle->setProperty("role", QStringLiteral("subtitle"));
        m_subtitle->setWordWrap(true);
        m_subtitle->setVisible(false);
        m_layout->addWidget(m_subtitle);
    }
    if (!m_subtitle)
        return;
    const bool show = !subtitle.isEmpty();
    // The flag is compared instead of isVisible(), which is also false while a parent is hidden.
    const bool unchanged = m_subtitle->text() == subtitle && m_subtitleShown == show;
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(show);
    m_subtitleShown = show;
    if (unchanged)
        return;
    updateGeometry();
    emit textChanged();
}

QString SettingsTextBlock::title() const
{
    return m_title->text();
}

QString SettingsTextBlock::subtitle() const
{
    // An emptied subtitle keeps its label, so both forms of "no subtitle" give an empty string.
    return m_subtitle ? m_subtitle->text() : QString();
}

int SettingsTextBlock::naturalTextWidth() const
{
    int width = widestPart(m_title);
    if (m_subtitle && m_subtitleShown)
        width = qMax(width, widestPart(m_subtitle));
    return qMin(width, int(MaxWidth));
}

QSize SettingsTextBlock::sizeHint() const
{
    const int width = naturalTextWidth();
    return QSize(width, heightForWidth(width));
}

int SettingsTextBlock::heightForWidth(int width) const
{
    if (!m_layout)
        return QWidget::heightForWidth(width);
    // A block without text has a natural width of 0, hence the lower bound of 1.
    const int height = m_layout->heightForWidth(qMax(width, 1));
    // A layout answers -1 when none of its items has a height that depends on the width.
    return height >= 0 ? height : m_layout->sizeHint().height();
}
