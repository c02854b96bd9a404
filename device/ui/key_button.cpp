#include "key_button.h"

#include "outline_label.h"
#include "ui_log.h"

#include <QFont>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
// Renders the drawing at the target size (aspect kept) instead of scaling its default raster.
QPixmap renderSvg(const QString &path, const QSize &target, const QPixmap &fallback)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || target.isEmpty())
        return fallback.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        size = target;
    size.scale(target, Qt::KeepAspectRatio);
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return drawn;
}
}

const QString KeyButton::kExclamationMark = QStringLiteral(":/resource/icon/exclamation_mark.png");

KeyButton::KeyButton(const detail::info &row, QWidget *parent)
    : KeyWidget(Key::Data{row.key, 1, row.id}, parent)
{
    resize(row.width, row.height);
    setBackground(QStringLiteral("#000000"));
    move(row.x, row.y);

    m_icon = new QLabel(this);
    m_icon->setGeometry(0, 0, width() - 6, height() - 6);
    m_mark = new QLabel(this);
    m_mark->setGeometry(0, 0, width() - 6, height() - 6);
    m_title = new OutlineLabel(this);
    m_title->setGeometry(0, 0, width(), height() - 12);

    m_action.id = row.id;
    m_action.state = -1;

    m_markTimer.setSingleShot(true);
    connect(&m_markTimer, &QTimer::timeout, this, [this] { updateExclamationMark(kMarkHidden, 100); });

    connect(this, &KeyWidget::click, this, &KeyButton::slotClick);
}

void KeyButton::setBackground(const QString &color)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QColor(color));
    setAutoFillBackground(true);
    setPalette(pal);
}

void KeyButton::stopTimer(QTimer &timer)
{
    if (timer.isActive())
        timer.stop();
}

void KeyButton::setIcon(const QString &path)
{
    updateExclamationMark(kMarkHidden, 100);
    m_iconPath = path;
    if (path.isEmpty()) {
        if (m_movie)
            m_movie->stop();
        m_icon->clear();
        return;
    }
    setIconSize(m_icon->width(), m_icon->height());
}

void KeyButton::setIconSize(int width, int height)
{
    if (m_iconPath.isEmpty())
        return;
    const QPixmap picture(m_iconPath);
    if (picture.isNull()) {
        qCDebug(lcDeckUi) << "keybutton pixmap is null icon path:" << m_iconPath;
        // Forget the path so later presses do not retry a file that does not load.
        m_iconPath.clear();
        if (m_movie)
            m_movie->stop();
        m_icon->clear();
        return;
    }

    m_icon->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    const bool isSvg = m_iconPath.contains(QLatin1String(".svg"));
    const bool isGif = m_iconPath.contains(QLatin1String(".gif"));
    QSize target(width, height);
    if (!isSvg && !isGif) {
        const int pw = picture.width();
        const int ph = picture.height();
        if (pw <= width / 2 || ph <= height / 2)
            target = QSize(width / 2, height / 2);
        else if (pw <= width || ph <= height)
            target = QSize(pw, ph);
    }

    if (!isGif) {
        if (m_movie)
            m_movie->stop();
        m_icon->setScaledContents(false);
        m_iconSize = target;
        if (isSvg) {
            // Render the drawing at the target size rather than scaling its default raster.
            m_icon->setPixmap(renderSvg(m_iconPath, target, picture));
        } else {
            m_icon->setPixmap(picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        return;
    }

    if (m_movie) {
        m_movie->stop();
        m_movie->setFileName(m_iconPath);
    } else {
        m_movie = new QMovie(m_iconPath, QByteArray(), this);
    }
    m_movie->setCacheMode(QMovie::CacheNone);
    m_movie->setScaledSize(target);
    // Recorded like a still image, so the press shrink works from the size on show.
    m_iconSize = target;
    m_movie->start();
    m_icon->setMovie(m_movie);
}

void KeyButton::keyPress(int key)
{
    if (m_iconAtFullSize) {
        const int d = m_icon->width() > m_iconSize.width() ? 20 : 45;
        setIconSize(m_iconSize.width() - d, m_iconSize.height() - d);
        m_iconAtFullSize = false;
    }
    pressSlot(key, 1);
}

void KeyButton::keyRelease(int key)
{
    setIconSize(m_icon->width(), m_icon->height());
    releaseSlot(key, 1);
    m_iconAtFullSize = true;
}

void KeyButton::updateExclamationMark(int state, int)
{
    if (state == 1) {
        if (!m_markTimer.isActive()) {
            const QPixmap mark(kExclamationMark);
            m_mark->setPixmap(mark.scaled(m_mark->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        m_markTimer.start(kMarkMs);
    } else if (state == kMarkHidden) {
        m_markTimer.stop();
        m_mark->clear();
    }
}

void KeyButton::update(const KeyAction &action)
{
    m_action.id = action.id;
    m_action.state = action.state;
    m_action.viewParams = action.viewParams;
    m_action.path = action.path;

    if (action.state >= 0 && action.state < action.viewParams.size()) {
        const KeyAction::ViewParam &view = action.viewParams.at(action.state);
        setText(view.text, view.font);
        setIcon(view.icon);
    } else {
        setText(QString(), std::nullopt);
        setIcon(QString());
    }
}

void KeyButton::applyFontParam(const detail::FontParam &param)
{
    QFont font;
    if (param.pointSize > 0)
        font.setPointSize(param.pointSize);
    font.setFamily(param.family);
    m_title->setFont(font);
    m_title->setStyleSheet(param.styleSheet);
    m_title->setColor(param.color);
    m_title->setAlignment(param.alignment);
    m_title->setVisible(param.showTitle);
}

void KeyButton::setText(const QString &text, const std::optional<KeyAction::ViewParam::FontInfo> &font)
{
    m_text = text;
    m_title->setText(text);
    applyFontParam(detail::getFontParam(font));
}

void KeyButton::updateFont()
{
    updateExclamationMark(kMarkHidden, 100);
    if (m_action.state < 0 || m_action.state >= m_action.viewParams.size())
        return;
    if (m_action.viewParams.at(m_action.state).font)
        return;
    applyFontParam(detail::getFontParam(std::nullopt));
}

void KeyButton::UpdateDefaultFontInfo(const KeyAction::ViewParam::FontInfo &font)
{
    detail::setDefaultFontInfo(font);
}
