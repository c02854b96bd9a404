/*
 * Builds the dialog frame that profile pages share: a background picture, a navigation bar and an
 * overlay that dims the page. The BaseWidget constructor sets up the bar and a vertical layout, to
 * which a derived page appends its content. Back and title clicks end in accept() and exit ends in
 * close(), so the two ways out give different dialog results. The title text comes from the
 * virtual getDes(), and setDes() refreshes it.
 */
#include "basewidget.h"

#include "profileuilog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <screenfit.h>

BackgroundWidget::BackgroundWidget(QWidget* parent) : QDialog(parent)
{
    ensureProfileUiResources();
    // The QWidget selector also reaches the child widgets, which is why the ones that should let
    // the picture show through set a transparent background of their own.
    setStyleSheet(QStringLiteral("QWidget{background-color: #313338;font-family: Source Han Sans SC; }"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_background = QPixmap(QStringLiteral(":/profileui/images/background-profile.png"));
}

void BackgroundWidget::setType(int type)
{
    m_type = type;
    update();
}

void BackgroundWidget::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!m_backgroundEnabled)
        return;
    QPainter painter(this);
    // The picture is stretched to the widget's size without keeping its aspect ratio.
    painter.drawPixmap(QRect(0, 0, width(), height()), m_background);
}

TvLabel::TvLabel(QWidget* parent) : QLabel(parent) {}

TvLabel::TvLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// Reacts on press, not on release. The base handler is not called, so the event stays accepted and
// a press of another button ends here too instead of passing on to the parent.
void TvLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

RoundedOverlayDialog::RoundedOverlayDialog(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background: transparent;"));
}

void RoundedOverlayDialog::paintEvent(QPaintEvent* event)
{
    // No layout manages the overlay, so it catches up with a resized parent here, when it is
    // painted.
    if (parentWidget() && size() != parentWidget()->frameSize())
        resize(parentWidget()->frameSize());
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 140));
    painter.drawRect(QRect(0, 0, width(), height()));
}

BaseWidget::BaseWidget(QWidget* parent) : BackgroundWidget(parent)
{
    // It covers the window: its whole 1280 x 768 where the screen's free area holds it.
    resize(1280, 768);
    m_screenFit = new ScreenFit::MinimumKeeper(this, QSize(1280, 768));
    setWindowTitle(QStringLiteral("Tavelo Studio"));

    m_navigation = new QFrame(this);
    m_navigation->setStyleSheet(QStringLiteral("QFrame{background-color: transparent;}"));
    m_navigation->setFixedHeight(64);
    m_navigation->setFrameShape(QFrame::NoFrame);
    m_navigationLayout = new QHBoxLayout(m_navigation);
    m_navigationLayout->setContentsMargins(20, 20, 26, 20);
    m_navigationLayout->setSpacing(0);

    m_back = new QToolButton(m_navigation);
    m_back->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_back->setIcon(QIcon(QStringLiteral(":/profileui/images/previous.png")));
    m_back->setIconSize(QSize(24, 24));
    m_back->setFixedSize(24, 24);
    m_back->setStyleSheet(QStringLiteral("background-color: transparent;"));

    m_exit = new QPushButton(tr("退出"), m_navigation);
    m_exit->setFixedHeight(24);
    m_exit->setStyleSheet(QStringLiteral("font-weight: 400; font-size: 16px; line-height: 24px; letter-spacing: 0px;"
                                         "text-align: right; color: rgba(255, 255, 255, 166);"
                                         "background-color: transparent; border: none; padding: 0px;"));

    // The derived part does not exist yet during construction, so the base text is used, with
    // m_des still empty; a derived getDes() takes effect at the first setDes().
    m_title = new TvLabel(BaseWidget::getDes(), m_navigation);
    m_title->setFixedHeight(24);
    m_title->setMinimumWidth(32);
    m_title->setStyleSheet(QStringLiteral("font-weight: 400; font-size: 18px; line-height: 28px; letter-spacing: 0px;"
                                          "color: #FFFFFF; background-color: transparent;"));

    m_navigationLayout->addWidget(m_back);
    m_navigationLayout->addWidget(m_title);
    m_navigationLayout->addStretch();
    m_navigationLayout->addWidget(m_exit);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(m_navigation, 0, Qt::AlignTop);

    // Virtual accept, so a page's own override runs.
    connect(m_back, &QToolButton::clicked, this, [this] { accept(); });
    connect(m_title, &TvLabel::clicked, this, [this] { accept(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

bool BaseWidget::event(QEvent* event)
{
    // A page of another window (the creation dialog's stack) leaves the size to that window.
    if (event->type() == QEvent::ParentChange && !isWindow() && m_screenFit) {
        // With the keeper gone the minimum can be reset for good, so an embedded page shrinks with
        // its host. The keeper is not created again if the page later becomes a window.
        delete m_screenFit;
        m_screenFit = nullptr;
        setMinimumSize(0, 0);
    }
    return BackgroundWidget::event(event);
}

void BaseWidget::setDes(const QString& des)
{
    m_des = des;
    m_title->setText(getDes());
}

void BaseWidget::setModel(ModelType model)
{
    m_model = model;
}

QString BaseWidget::getDes() const
{
    return tr("为%1添加预设文件").arg(m_des);
}

void BaseWidget::setNavigationVisible(bool visible)
{
    m_navigation->setVisible(visible);
}

// Replaces an existing overlay, so a pointer taken from overlay() earlier is invalid afterwards.
// The explicit hide() keeps the new one from appearing together with the page when that is shown.
void BaseWidget::initOverlay()
{
    delete m_overlay;
    m_overlay = new RoundedOverlayDialog(this);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->hide();
}

void BaseWidget::enableOverlay(bool enable)
{
    if (!m_overlay)
        initOverlay();
    if (enable) {
        m_overlay->resize(frameSize());
        // Siblings created after the overlay are stacked above it until it is raised.
        m_overlay->raise();
    }
    m_overlay->setVisible(enable);
}
