/*
 * Builds a frameless pop-up with a header, a divider and a scrolling grid of image cells, or a
 * message when there are no images. Each cell carries its path in a property and sends its events
 * to the panel's eventFilter, which reports the path and closes the panel. All pictures, animated
 * frames included, pass through roundedCover.
 */
#include "recentimagespanel.h"

#include <common.h>
#include <iconmanager.h>
#include <shellcontext.h>

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSharedPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

QStringList recentImagesOfContext()
{
    ShellContext* context = Common::getShellContext();
    // Without a context the list is empty, and the panel shows its empty message.
    return context ? context->getRecentImagePaths() : QStringList();
}

QIcon closeIcon()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(255, 255, 255, 102), 1.2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(1.3, 1.3), QPointF(10.7, 10.7));
    painter.drawLine(QPointF(10.7, 1.3), QPointF(1.3, 10.7));
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

int roundedSide(double value)
{
    const int rounded = int(std::lround(value));
    return rounded < 2 ? 1 : rounded;
}

} // namespace

// Works in device pixels and sets the ratio at the end. At ratio 1.5, a size of 84 gives a
// 126-pixel square with corners of 6, which still takes up 84 logical pixels.
QPixmap roundedCover(const QPixmap& source, int size, int radius, double ratio)
{
    // An image that failed to load arrives here as a null pixmap and leaves the cell with just its
    // background.
    if (source.isNull())
        return {};
    const double d = ratio > 0 ? ratio : 1.0;
    const int side = roundedSide(size * d);
    const int corner = roundedSide(radius * d);
    const QPixmap scaled = source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap result(side, side);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), corner, corner, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    // The source rectangle may start outside the picture, which centres it. A 200x100 image at
    // side 84 scales to 84x42, so the top is (42 - 84) / 2 = -21; the picture lands 21 pixels
    // down, with transparent bands above and below.
    painter.drawPixmap(QPoint(0, 0), scaled,
                       QRect((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side));
    painter.end();
    result.setDevicePixelRatio(d);
    return result;
}

RecentImagesPanel::RecentImagesPanel(QWidget* parent)
    : RecentImagesPanel(recentImagesOfContext(), parent)
{
}

RecentImagesPanel::RecentImagesPanel(const QStringList& paths, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // close() also destroys the panel, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The 400x484 container plus 20 pixels on each side; the translucent border leaves room for
    // the shadow.
    setFixedSize(440, 524);
    setupUI(paths);
}

void RecentImagesPanel::setupUI(const QStringList& paths)
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("recentImagesContainer"));
    container->setGeometry(20, 20, 400, 484);
    container->setStyleSheet(QStringLiteral(
        "QWidget#recentImagesContainer { background:#18191B; border:1px solid #474747; border-radius:12px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(container);
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(25);
    shadow->setColor(QColor(0, 0, 0, 128));
    container->setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(container);
    header->setFixedHeight(38);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 0, 20, 0);
    headerLayout->setSpacing(0);
    auto* title = new QLabel(QCoreApplication::translate("UiStrings", "最近使用图片"), header);
    title->setStyleSheet(QStringLiteral("color:#FFFFFF; font-size:12px; background:transparent;"));
    headerLayout->addWidget(title);
    headerLayout->addStretch();
    auto* closeButton = new QPushButton(header);
    closeButton->setObjectName(QStringLiteral("recentImagesClose"));
    closeButton->setFixedSize(12, 12);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral("QPushButton{ border:none; background:transparent; padding:0; }"));
    closeButton->setIconSize(QSize(12, 12));
    closeButton->setIcon(closeIcon());
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    headerLayout->addWidget(closeButton);
    layout->addWidget(header);

    auto* divider = new QWidget(container);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:#474747;"));
    layout->addWidget(divider);

    auto* area = new QScrollArea(container);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget grow to the viewport, which the centred message and the stretching
    // last row rely on.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->viewport()->setAutoFillBackground(false);
    area->viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
    area->setStyleSheet(QStringLiteral("QScrollArea{ background:transparent; border:none; }"));
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{ background:transparent; width:12px; margin-right: 4px; }QScrollBar::handle:vertical{ "
        "background:#313338; border: none; border-radius:2px; min-height:24px;}QScrollBar::add-line:vertical, "
        "QScrollBar::sub-line:vertical{ height:0; background:transparent; }QScrollBar::add-page:vertical, "
        "QScrollBar::sub-page:vertical{ background:transparent; }"));
    auto* inner = new QWidget();
    inner->setStyleSheet(QStringLiteral("background:transparent;"));

    if (paths.isEmpty()) {
        auto* emptyLayout = new QVBoxLayout(inner);
        auto* empty = new QLabel(QCoreApplication::translate("UiStrings", "暂无最近使用图片"), inner);
        empty->setObjectName(QStringLiteral("recentImagesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color:#65686D; font-size:12px; background:transparent;"));
        emptyLayout->addWidget(empty, 1);
    } else {
        auto* grid = new QGridLayout(inner);
        // Four cells of 84, three gaps of 8 and two margins of 20 add up to 400, the container's
        // width. Changing kCellSide, the spacing or the column count upsets this sum.
        grid->setContentsMargins(20, 20, 20, 20);
        grid->setSpacing(8);
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        for (int i = 0; i < paths.size(); ++i) {
            auto* cell = new QLabel(inner);
            cell->setFixedSize(kCellSide, kCellSide);
            cell->setCursor(Qt::PointingHandCursor);
            cell->setStyleSheet(QStringLiteral("background:#5b5b5b; border-radius:4px;"));
            // eventFilter reads this property to learn which image was picked.
            cell->setProperty("imagePath", paths.at(i));
            cell->installEventFilter(this);
            fillCell(cell, paths.at(i));
            // Fills rows of four: index 5 goes to row 1, column 1.
            grid->addWidget(cell, i / 4, i % 4);
        }
        // Gives the spare height to the row below the last one. Nine images use rows 0 to 2, and
        // (9 - 1) / 4 + 1 = 3 is the row that stretches.
        grid->setRowStretch((int(paths.size()) - 1) / 4 + 1, 1);
    }
    // The scroll area takes ownership of the inner widget, which was created without a parent.
    area->setWidget(inner);
    layout->addWidget(area, 1);
}

// Does nothing for a widget that is not a QLabel. A GIF that yields no valid movie falls through
// to the still-image path at the end.
void RecentImagesPanel::fillCell(QWidget* cell, const QString& path) const
{
    auto* label = qobject_cast<QLabel*>(cell);
    if (!label)
        return;
    if (path.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive)) {
        QString moviePath = path;
        QSharedPointer<QMovie> movie(IconManager::GetInstance()->getMovieForGifPath(moviePath));
        if (movie && movie->isValid()) {
            QPointer<QLabel> target(label);
            // The handler lives with the cell and holds its share of the animation.
            QObject::connect(movie.data(), &QMovie::frameChanged, label, [movie, target](int) {
                if (target)
                    target->setPixmap(roundedCover(movie->currentPixmap(), kCellSide, kCellRadius,
                                                   target->devicePixelRatioF()));
            });
            movie->start();
            // Shows the current frame directly, so the cell does not depend on a later
            // frameChanged for its first picture.
            label->setPixmap(roundedCover(movie->currentPixmap(), kCellSide, kCellRadius, label->devicePixelRatioF()));
            return;
        }
    }
    label->setPixmap(roundedCover(QPixmap(path), kCellSide, kCellRadius, label->devicePixelRatioF()));
}

void RecentImagesPanel::showCenteredOn(QWidget* widget)
{
    if (widget) {
        const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
        // Global coordinates are needed because the pop-up is a window of its own. Over a widget
        // 200 wide at x = 100 it moves to 100 + (200 - 440) / 2 = -20. With a null widget the
        // panel is shown without being moved.
        move(topLeft.x() + (widget->width() - width()) / 2, topLeft.y() + (widget->height() - height()) / 2);
    }
    show();
}

bool RecentImagesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // An object without a path gives an empty string, and its event goes on to the base class.
        const QString path = watched->property("imagePath").toString();
        if (!path.isEmpty()) {
            // Emitted before close(), which also schedules the panel for deletion.
            emit sigImageSelected(path);
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecentImagesPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closes without emitting sigImageSelected.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
