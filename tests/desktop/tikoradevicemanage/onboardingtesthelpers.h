#pragma once

#include "readability.h"

#include <shellcontext.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QQuickWidget>
#include <QStringList>
#include <QTest>
#include <QUrl>

// Links the program would open in the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder()
    {
        // Qt calls the handler by this name, so open() must stay a slot that takes one QUrl.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// The application context as the shell publishes it, with only a language.
class StubShellContext : public QObject, public ShellContext
{
    Q_OBJECT
public:
    explicit StubShellContext(const QString &language) : m_language(language)
    {
        // The property holds a plain pointer and owns nothing. The destructor clears it and does
        // not restore an earlier value, so keep one context alive at a time.
        qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(this));
    }
    ~StubShellContext() override { qApp->setProperty("AppContext", QVariant()); }
    QString getLanguageCode() override { return m_language; }
    int getKnobTriggerSmallWindowOpenStatus(const QString &) override { return 0; }
    QJsonObject loadAccount() override { return {}; }

private:
    QString m_language;
};

namespace OnboardingTest {

// Items of the visual tree by object name (delegates of a Repeater are not QObject children).
inline QList<QQuickItem *> items(QQuickItem *from, const char *name)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> queue{from};
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.takeFirst();
        if (next->objectName() == QLatin1String(name))
            found << next;
        // Children join the end of the queue, so matches come out level by level, and siblings in
        // childItems() order.
        queue << next->childItems();
    }
    return found;
}

inline QQuickItem *item(QQuickWidget *view, const char *name)
{
    if (!view->rootObject())
        return nullptr;
    const QList<QQuickItem *> found = items(view->rootObject(), name);
    return found.isEmpty() ? nullptr : found.first();
}

inline QPoint centreOf(QQuickWidget *view, QQuickItem *target)
{
    return target->mapToItem(view->rootObject(), QPointF(target->width() / 2, target->height() / 2)).toPoint();
}

inline void click(QQuickWidget *view, QQuickItem *target)
{
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(view, target));
}

// Every visible non-empty text of the page: readable against what is painted behind it, not
// truncated, and inside the window. `within` limits the judgement to one part of the page.
inline QStringList unreadableTexts(QQuickWidget *view, QQuickItem *within = nullptr)
{
    QStringList faults;
    const QImage image = view->grabFramebuffer();
    QList<QQuickItem *> items{within ? within : view->rootObject()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        // Leaving before the children are queued drops the whole subtree of a hidden or almost
        // transparent item.
        if (!item->isVisible() || item->opacity() < 0.01)
            continue;
        items << item->childItems();
        if (qstrcmp(item->metaObject()->className(), "QQuickText") != 0)
            continue;
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty())
            continue;
        const QRectF box = item->mapRectToItem(view->rootObject(), QRectF(0, 0, item->width(), item->height()));
        // One pixel of overhang is allowed: in a view 1280 wide a box ending at 1281 passes and
        // one ending at 1282 is a fault.
        if (!QRectF(0, 0, view->width(), view->height()).contains(box.adjusted(1, 1, -1, -1)))
            faults << QStringLiteral("outside the window: ") + text;
        // A text that is neither elided nor cut by a line limit can still paint past its item
        // without being marked truncated, hence the second test on its width.
        if (item->property("truncated").toBool() || item->property("contentWidth").toReal() > item->width() + 1)
            faults << QStringLiteral("does not fit: ") + text;
        const Readability::Ink ink = Readability::inkIn(image, box.toAlignedRect());
        if (ink.ratio < Readability::kMinimumContrast)
            faults << QStringLiteral("contrast %1: ").arg(ink.ratio, 0, 'f', 2) + text;
    }
    return faults;
}

} // namespace OnboardingTest
