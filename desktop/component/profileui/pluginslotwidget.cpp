/*
 * Builds the tile's label pair in code and keeps the source text and picture apart from what the
 * labels show. Text passes through elideText() both when it changes and when the tile is resized,
 * so widening the tile brings cut characters back. Pictures pass through tintIcon(), which
 * recolours a copy and leaves m_icon as it was given. The background is painted by the tile
 * itself, beneath its child widgets.
 */
#include "pluginslotwidget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

PluginSlotWidget::PluginSlotWidget(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    setObjectName(QStringLiteral("PluginSlotWidget"));
    resize(156, 48);
    setWindowTitle(QStringLiteral("Form"));
    m_ui->horizontalLayout = new QHBoxLayout(this);
    m_ui->horizontalLayout->setSpacing(0);
    // At the initial 156 x 48 these margins leave 136 x 32 for the container; its own margins, the
    // 16 px icon and the 4 px gap then leave exactly the text label's minimum width of 100.
    m_ui->horizontalLayout->setContentsMargins(4, 0, 16, 16);
    m_ui->widget = new QWidget(this);
    m_ui->widget->setObjectName(QStringLiteral("widget"));
    m_ui->horizontalLayout_2 = new QHBoxLayout(m_ui->widget);
    m_ui->horizontalLayout_2->setSpacing(4);
    m_ui->horizontalLayout_2->setContentsMargins(8, 8, 8, 8);
    m_ui->icon = new QLabel(m_ui->widget);
    m_ui->icon->setObjectName(QStringLiteral("icon"));
    m_ui->icon->setFixedSize(16, 16);
    m_ui->icon->setScaledContents(true);
    m_ui->text = new QLabel(m_ui->widget);
    m_ui->text->setObjectName(QStringLiteral("text"));
    m_ui->text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ui->text->setMinimumWidth(100);
    m_ui->horizontalLayout_2->addWidget(m_ui->icon);
    m_ui->horizontalLayout_2->addWidget(m_ui->text, 1);
    m_ui->horizontalLayout->addWidget(m_ui->widget);
    // The labels only show; presses, moves and drops reach the inner container.
    m_ui->icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ui->text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

PluginSlotWidget::~PluginSlotWidget()
{
    // Frees just the struct of pointers; the widgets and layouts in it belong to their Qt parents.
    delete m_ui;
}

QWidget* PluginSlotWidget::interactionTarget() const
{
    return m_ui->widget;
}

QString PluginSlotWidget::shownText() const
{
    return m_ui->text->text();
}

void PluginSlotWidget::setText(const QString& text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    elideText();
}

void PluginSlotWidget::elideText()
{
    const QFontMetrics metrics(m_ui->text->font());
    m_ui->text->setText(metrics.elidedText(m_fullText, Qt::ElideRight, qMax(0, m_ui->text->width())));
}

void PluginSlotWidget::setIcon(const QPixmap& pixmap, const QColor& color)
{
    m_icon = pixmap;
    if (color.isValid() && color != m_tint)
        m_tint = color;
    tintIcon();
}

void PluginSlotWidget::tintIcon()
{
    if (m_icon.isNull()) {
        m_ui->icon->clear();
        return;
    }
    if (m_tint == QColor(Qt::transparent)) {
        m_ui->icon->setPixmap(m_icon);
        return;
    }
    // The copy takes the source's pixel size and ratio, so a 32 x 32 picture at ratio 2 stays
    // sharp in the 16 px label.
    QPixmap tinted(m_icon.size());
    tinted.setDevicePixelRatio(m_icon.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, m_icon);
    // SourceIn keeps the alpha already drawn and replaces the colour, so the picture must be drawn
    // before the fill.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), m_tint);
    painter.end();
    m_ui->icon->setPixmap(tinted);
}

QPixmap PluginSlotWidget::icon() const
{
    return m_ui->icon->pixmap();
}

void PluginSlotWidget::setBackgroundPixmap(const QPixmap& pixmap)
{
    m_background = pixmap;
    update();
}

void PluginSlotWidget::setTextStyleSheet(const QString& styleSheet)
{
    m_ui->text->setStyleSheet(styleSheet);
}

void PluginSlotWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_background.isNull())
        return;
    // A 100 x 100 picture on a 156 x 48 tile becomes 48 x 48 and is drawn at x = 54, y = 0.
    const QPixmap scaled = m_background.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

void PluginSlotWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The label needs its new width before the text is elided again.
    layout()->activate();
    elideText();
}
