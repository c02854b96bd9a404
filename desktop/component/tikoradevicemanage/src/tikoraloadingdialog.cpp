#include "tikoraloadingdialog.h"

#include "onboardingpage.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

static void initLoadingResources()
{
    Q_INIT_RESOURCE(tikoradevicemanage);
}

TikoraLoadingDialog::TikoraLoadingDialog(const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    initLoadingResources();
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("container"));
    container->setStyleSheet(QStringLiteral("#container { background-color: rgba(52, 53, 55, 0.88); "
                                            "border: 1px solid #404249; border-radius: 8px; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);

    auto *row = new QHBoxLayout(container);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto *iconHolder = new QWidget(container);
    iconHolder->setFixedSize(24, 24);
    auto *iconLayout = new QHBoxLayout(iconHolder);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    m_iconLabel = new QLabel(iconHolder);
    m_iconLabel->setObjectName(QStringLiteral("loadingIcon"));
    m_iconLabel->setFixedSize(24, 24);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    iconLayout->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    row->addWidget(iconHolder);

    m_textLabel = new QLabel(text, container);
    m_textLabel->setObjectName(QStringLiteral("loadingText"));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setWordWrap(false);
    m_textLabel->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; font-size: 14px; font-family: 'Source Han Sans CN'; "
                                              "background: transparent; padding-top: 2px; padding-bottom: 2px; }"));
    row->addWidget(m_textLabel);

    const QString gifPath = QStringLiteral(":/tikoradevicemanage/images/loading.gif");
    qCDebug(lcTikoraOnboarding) << "Loading GIF path:" << gifPath;
    qCDebug(lcTikoraOnboarding) << "GIF exists:" << QFile::exists(gifPath);
    m_movie = new QMovie(gifPath);
    if (m_movie->isValid()) {
        m_movie->setScaledSize(QSize(24, 24));
        m_iconLabel->setMovie(m_movie);
        qCDebug(lcTikoraOnboarding) << "GIF loaded successfully";
    } else {
        qCDebug(lcTikoraOnboarding) << "GIF not found, using fallback";
        m_iconLabel->setText(QStringLiteral("\u23F3"));
        m_iconLabel->setStyleSheet(QStringLiteral("font-size: 20px; color: #FFFFFF;"));
    }

    m_delayTimer = new QTimer(this);
    m_delayTimer->setSingleShot(true);
    connect(m_delayTimer, &QTimer::timeout, this, [this] {
        if (!m_showPending)
            return;
        placeCentred();
        show();
        if (m_movie->isValid())
            m_movie->start();
    });

    fitText();
}

TikoraLoadingDialog::~TikoraLoadingDialog()
{
    m_movie->stop();
    delete m_movie;
}

int TikoraLoadingDialog::labelWidthFor(int advance)
{
    return qMax(advance, 32) + 10;
}

void TikoraLoadingDialog::fitText()
{
    // Measured with the label's style sheet applied, so the width is that of the painted text.
    m_textLabel->ensurePolished();
    m_textLabel->setFixedWidth(labelWidthFor(m_textLabel->fontMetrics().horizontalAdvance(m_textLabel->text())));
    // The layouts cache their items' size hints until their next pass: drop them, so the box
    // takes the new width at once.
    m_textLabel->parentWidget()->layout()->invalidate();
    layout()->invalidate();
    adjustSize();
}

void TikoraLoadingDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
    fitText();
}

void TikoraLoadingDialog::showWithDelay(int ms)
{
    m_showPending = true;
    m_delayTimer->start(ms);
}

void TikoraLoadingDialog::closeImmediately()
{
    m_showPending = false;
    m_delayTimer->stop();
    if (m_movie->isValid())
        m_movie->stop();
    accept();
}

void TikoraLoadingDialog::placeCentred()
{
    adjustSize();
    QRect area;
    if (QWidget *owner = parentWidget())
        area = owner->geometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    else
        return;
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TikoraLoadingDialog::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    placeCentred();
    if (m_movie->isValid())
        m_movie->start();
}

void TikoraLoadingDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), 8, 8, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    painter.fillRect(rect(), QColor(52, 53, 55, 224));
    painter.setPen(QPen(QColor(QStringLiteral("#404249")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 8, 8, Qt::AbsoluteSize);
    painter.end();
    QDialog::paintEvent(event);
}
