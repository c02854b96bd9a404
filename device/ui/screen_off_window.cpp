#include "screen_off_window.h"

#include "ui_log.h"

#include <QPalette>
#include <QPixmap>

namespace {
constexpr int kAreaX = 14;
constexpr int kAreaWidth = 1220;
constexpr int kAreaHeight = 708;
constexpr int kBuiltInSide = 260;
constexpr int kBuiltInShown = 630;
}

ScreenOffWindow::ScreenOffWindow(QWidget *parent)
    : QWidget(parent)
{
    resize(1280, 720);
    setStyleSheet(QStringLiteral("padding: 0px; border: 0px;"));
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QColor(QStringLiteral("#000000")));
    setPalette(pal);
    setAutoFillBackground(true);

    m_imageLabel = new QLabel(this);

    m_timer = new QTimer(this);
    m_timer->setInterval(10000);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &ScreenOffWindow::timeout);
}

void ScreenOffWindow::setIconList(const QStringList &list)
{
    qCDebug(lcDeckUi) << list;
    m_iconList = list;
    m_index = 0;
}

void ScreenOffWindow::setIconPath(const QString &path)
{
    m_iconPath = path;
    const QPixmap picture(path);
    if (picture.isNull()) {
        qCDebug(lcDeckUi) << "pixmap is null icon path:" << path;
        m_imageLabel->clear();
        return;
    }

    const int w = picture.width();
    const int h = picture.height();
    if (w == kAreaWidth && h == kAreaHeight) {
        m_imageLabel->resize(kAreaWidth, kAreaHeight);
        m_imageLabel->move(kAreaX, 0);
        m_imageLabel->setPixmap(picture);
        return;
    }
    if (w == kBuiltInSide && h == kBuiltInSide) {
        m_imageLabel->resize(kBuiltInShown, kBuiltInShown);
        m_imageLabel->move(227, 45);
        m_imageLabel->setPixmap(picture.scaled(kBuiltInShown, kBuiltInShown, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
        return;
    }

    QSize size(w, h);
    if (w > kAreaWidth - 1 || h > kAreaHeight - 1) {
        const double factor = qMin(double(kAreaWidth) / w, double(kAreaHeight) / h);
        size = QSize(int(w * factor), int(h * factor));
    }
    m_imageLabel->resize(size);
    m_imageLabel->move((kAreaWidth - size.width()) / 2 + kAreaX, (kAreaHeight - size.height()) / 2);
    m_imageLabel->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ScreenOffWindow::setIconSize(int, int)
{
    const QPixmap picture(m_iconPath);
    m_imageLabel->setPixmap(picture);
    if (!picture.isNull())
        m_imageLabel->resize(picture.size());
}

void ScreenOffWindow::timeout()
{
    if (m_iconList.isEmpty())
        return;
    m_index = (m_index + 1) % m_iconList.size();
    setIconPath(m_iconList.at(m_index));
}

void ScreenOffWindow::start()
{
    if (m_iconList.isEmpty())
        setIconPath(QString());
    if (m_iconList.size() == 1) {
        setIconPath(m_iconList.first());
        m_index = 0;
        return;
    }
    timeout();
    m_timer->start();
}

void ScreenOffWindow::finish()
{
    m_timer->stop();
}
