#include "actionringwindow.h"

#include "svgimage.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

Q_LOGGING_CATEGORY(lcActionRing, "tavelo.actionring")

// The scene lives in this static library's resources; Q_INIT_RESOURCE must not sit in a namespace.
static void initActionRingResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(actionring);
        return true;
    }();
    Q_UNUSED(done);
}

ActionRingWindow::ActionRingWindow(QWindow*)
{
    initActionRingResources();
    m_engine = new QQmlApplicationEngine(this);
    SvgImage::declareQML();
    m_component = new QQmlComponent(m_engine, QUrl(QStringLiteral("qrc:/ActionRingWindow.qml")), this);
    if (m_component->status() == QQmlComponent::Error) {
        qCDebug(lcActionRing) << "ActionRingWindow: " << m_component->errors();
        qCWarning(lcActionRing) << m_component->errors();
    }
    m_root = m_component->create(m_engine->rootContext());
    if (!m_root) {
        qCWarning(lcActionRing) << "Failed to create QML component" << m_component->errors();
    } else {
        m_root->setParent(this);
        connect(m_root, SIGNAL(menuItemClicked(int, QString)), this, SLOT(onItemClicked(int, QString)));
        connect(m_root, SIGNAL(collapseEnd()), this, SLOT(onCollapseEnd()));
    }
    m_window = qobject_cast<QQuickWindow*>(m_root.data());
    if (!m_window) {
        qCWarning(lcActionRing) << "Failed to create QML rootItem" << m_component->errors();
        return;
    }
    m_window->setColor(Qt::transparent);
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Floating above other applications without taking the focus: the window flags do it here.
    m_hoverTimer.setInterval(100);
    connect(&m_hoverTimer, &QTimer::timeout, this, &ActionRingWindow::pollGlobalMouseHover);
    m_window->hide();
    m_shown = false;
    m_mouseMonitor.start();
    connect(&m_mouseMonitor, &GlobalMouseMonitor::mousePressed, this, &ActionRingWindow::onOutsidePress);
}

ActionRingWindow::~ActionRingWindow()
{
    m_mouseMonitor.stop();
    m_hoverTimer.stop();
    delete m_root;
}

namespace {
// The URL the scene loads a preset's picture from. A resource path (the default profile picture)
// and a file whose name holds "#" or "?" need a proper URL: text glued to "file:///" names neither.
QString pictureUrl(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (path.startsWith(QLatin1String(":/")))
        return QStringLiteral("qrc") + path;
    return QUrl::fromLocalFile(path).toString();
}
}

void ActionRingWindow::setItemData(const QString& device, QList<ProfileInfo> presets)
{
    m_deviceSN = device;
    QVariantList items;
    for (int i = 0; i < 8; ++i) {
        QVariantMap entry;
        entry.insert(QStringLiteral("label"), i < presets.size() ? pictureUrl(presets.at(i).iconPath) : QString());
        entry.insert(QStringLiteral("text"), i < presets.size() ? presets.at(i).name : QString());
        items.append(entry);
    }
    if (m_root)
        m_root->setProperty("items", items);
}

void ActionRingWindow::showCursor(const QSize& size, const QPoint& cursor)
{
    if (m_shown || !m_window)
        return;
    m_window->setWidth(size.width());
    m_window->setHeight(size.height());
    m_window->setX(cursor.x() - m_window->width() / 2);
    m_window->setY(cursor.y() - m_window->height() / 2);
    m_window->show();
    QMetaObject::invokeMethod(m_root, "expand");
    m_shown = true;
    m_hoverTimer.start();
}

void ActionRingWindow::hide()
{
    if (m_collapsing)
        return;
    m_hoverTimer.stop();
    if (m_root) {
        QMetaObject::invokeMethod(m_root, "collapse");
        m_collapsing = true;
    }
}

void ActionRingWindow::collapseNow()
{
    m_hoverTimer.stop();
    if (m_root)
        QMetaObject::invokeMethod(m_root, "collapse");
    m_collapsing = true;
}

void ActionRingWindow::onOutsidePress(Qt::MouseButton, const QPoint& pos)
{
    if (!m_shown || !m_window)
        return;
    if (m_window->geometry().contains(pos) || m_collapsing)
        return;
    collapseNow();
}

void ActionRingWindow::pollGlobalMouseHover()
{
    if (!m_window || !m_window->isVisible() || !m_shown || m_collapsing)
        return;
    // The window never becomes active, so the system sends it no hover of its own.
    const QPoint global = QCursor::pos();
    const QPoint local = m_window->mapFromGlobal(global);
    if (QRect(0, 0, m_window->width(), m_window->height()).contains(local)) {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton,
                         QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
                         QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(m_window, &move);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_window, &leave);
    }
}

void ActionRingWindow::onCollapseEnd()
{
    m_hoverTimer.stop();
    m_shown = false;
    m_collapsing = false;
    if (m_window)
        m_window->hide();
}

void ActionRingWindow::onItemClicked(int index, const QString& label)
{
    qCDebug(lcActionRing) << "ActionRingWindow::onItemClicked" << index << label;
    emit itemClicked(index, label, m_deviceSN);
}
