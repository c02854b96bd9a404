#include "iconlabel.h"

#include "widgetkitlog.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

IconLabel::IconLabel(QWidget *parent) : QLabel(parent)
{
    IconLabel::setupUI();
}

void IconLabel::setupUI()
{
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
}

void IconLabel::setIcon(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        setPixmap(QPixmap());
        return;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        setPixmap(loadSvgToPixmap(path, size()));
        return;
    }
    setPixmap(QPixmap::fromImage(QImage(path)));
}

QPixmap IconLabel::loadSvgToPixmap(const QString &path, const QSize &size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        qCWarning(lcWidgetKit) << "Invalid SVG:" << path;
        return QPixmap();
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

ArrowLabel::ArrowLabel(QWidget *parent) : IconLabel(parent)
{
    ArrowLabel::setupUI();
}

void ArrowLabel::setupUI()
{
    setCursor(Qt::PointingHandCursor);
    IconLabel::setupUI();
    // The SVG is rendered at the label's size, so the size is fixed before the first arrow.
    setFixedSize(20, 20);
    setExpand(false);
}

void ArrowLabel::setExpand(bool expand)
{
    ensureWidgetKitResources();
    setIcon(expand ? QStringLiteral(":/resource/images/upperArrow.svg")
                   : QStringLiteral(":/resource/images/downArrow.svg"));
}

void ArrowLabel::setIconVisible(bool visible)
{
    m_iconVisible = visible;
    setIcon(QString());
}

InputLineEdit::InputLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setupUI();
}

void InputLineEdit::setupUI()
{
    initStyle();
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::PlaceholderText, QColor(0x65, 0x68, 0x6D));
    setPalette(p);
}

void InputLineEdit::initStyle()
{
    setStyleSheet(QStringLiteral(
        "InputLineEdit{font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400;"
        " font-size: 14px; line-height: 20px; letter-spacing: 0px; color: #FFFFFF;"
        " background: #18191B; padding: 6px 8px; border: none; border-radius: 4px;}"));
}

void InputLineEdit::initStyle2()
{
    setStyleSheet(QStringLiteral(
        "InputLineEdit{font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400;"
        " font-size: 14px; line-height: 20px; letter-spacing: 0px; color: #FFFFFF;"
        " background: #18191B; padding: 0px; border: none;}"));
}

void InputLineEdit::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    QLineEdit::mousePressEvent(event);
}
