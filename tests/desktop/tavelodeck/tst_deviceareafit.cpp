// How the window the program builds shares its device column's height between the device pages
// and the selected control's settings below them, on a small screen (1024 x 560): the settings
// keep their least height, the pages take the rest up to what the shown page needs and scroll
// where that is less, and the pages' height follows the window's, the page shown and the shown
// page's own need (a Q310X's board, with its strip, is higher than a Q310's on the same page).
#include "deviceareafit.h"
#include "dialboard.h"
#include "mainwindowform.h"
#include "ownwindow.h"
#include "tavelodeck.h"
#include "windowdevicelist.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
const QString kQ310 = QStringLiteral("fit-q310");
const QString kQ310X = QStringLiteral("fit-q310x");
const QString kDial = QStringLiteral("fit-dial");

QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}
}  // namespace

class tst_DeviceAreaFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void thePagesScrollWhereTheWindowIsLow_data();
    void thePagesScrollWhereTheWindowIsLow();
    void thePagesFollowTheWindowsHeight();
    void aPageShowsWholeWhereThereIsRoom_data();
    void aPageShowsWholeWhereThereIsRoom();

private:
    void showDevice(const QString& sn);
    void resizeWindow(int height);
    // The scroll area the pages are shown in; null when they are in none.
    QScrollArea* view() const;
    // What the shown page takes: its own minimum, or what its layout takes where that is more.
    int shownPageNeeds() const;
    QRect inWindow(const QWidget* widget) const { return QRect(widget->mapTo(m_own.window.get(), QPoint()), widget->size()); }
    // The settings at their least height or more, and the view inside the device side above them.
    void checkTheSettingsKeepTheirRoom();

    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    OwnWindow m_own;
};

void tst_DeviceAreaFit::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    addDeviceWithProfile(kQ310, "Q310", "Default", 1);
    addDeviceWithProfile(kQ310X, "Q310X", "Default", 1);
    addDeviceWithProfile(kDial, "Dial", "Default", 1);
    m_own.build(m_actionTree);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
}

void tst_DeviceAreaFit::cleanupTestCase()
{
    m_own.window.reset();
}

void tst_DeviceAreaFit::showDevice(const QString& sn)
{
    WindowDeviceList& devices = m_own.window->deviceList();
    QVERIFY(devices.deviceAction(sn));
    devices.activateDeviceAction(devices.deviceAction(sn));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), sn);
    const QString page = sn == kDial ? QStringLiteral("frame_13") : QStringLiteral("frame_17");
    QTRY_COMPARE(m_own.window->form().frame_11->currentWidget()->objectName(), page);
}

void tst_DeviceAreaFit::resizeWindow(int height)
{
    TaveloDeck* window = m_own.window.get();
    const int expected = std::max(height, window->minimumHeight());
    window->resize(1024, height);
    QTRY_COMPARE(window->height(), expected);
}

QScrollArea* tst_DeviceAreaFit::view() const
{
    for (QWidget* up = m_own.window->form().frame_11->parentWidget(); up && up != m_own.window.get(); up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area->widget() == m_own.window->form().frame_11 ? area : nullptr;
    return nullptr;
}

int tst_DeviceAreaFit::shownPageNeeds() const
{
    const QWidget* page = m_own.window->form().frame_11->currentWidget();
    return std::max(page->minimumHeight(), page->minimumSizeHint().height());
}

void tst_DeviceAreaFit::checkTheSettingsKeepTheirRoom()
{
    const MainWindowForm& f = m_own.window->form();
    QTRY_VERIFY2(f.itemSetup->height() >= DeviceAreaFit::kSettingsLeast,
                 qPrintable(QStringLiteral("the settings are %1 px high").arg(f.itemSetup->height())));
    // The splitter lays its parts out once the event loop runs.
    QTRY_VERIFY2(inWindow(f.frame_6).contains(inWindow(view())),
                 qPrintable(text(inWindow(view())) + QStringLiteral(" in ") + text(inWindow(f.frame_6))));
    QVERIFY2(inWindow(f.frame_6).bottom() < inWindow(f.itemSetup).top(),
             qPrintable(text(inWindow(f.frame_6)) + QStringLiteral(" over ") + text(inWindow(f.itemSetup))));
    QVERIFY(f.itemSetup->height() >= DeviceAreaFit::kSettingsLeast);
}

void tst_DeviceAreaFit::thePagesScrollWhereTheWindowIsLow_data()
{
    QTest::addColumn<QString>("before");  // the device shown first
    QTest::addColumn<QString>("device");
    QTest::newRow("a Q310X") << kQ310X << kQ310X;
    QTest::newRow("a Q310X after a Q310, on the same page") << kQ310 << kQ310X;
    QTest::newRow("the dial after a Q310, on a page of its own") << kQ310 << kDial;
    QTest::newRow("a Q310 after the dial") << kDial << kQ310;
}

// At the window's least height the page is higher than the room beside the settings: the settings
// keep their least height under the device side, and the page can be scrolled down to its end,
// whole, whatever was shown before.
void tst_DeviceAreaFit::thePagesScrollWhereTheWindowIsLow()
{
    QFETCH(QString, before);
    QFETCH(QString, device);
    resizeWindow(300);
    showDevice(before);
    showDevice(device);
    QScrollArea* area = view();
    QVERIFY2(area, "the device pages are in no scroll area");
    checkTheSettingsKeepTheirRoom();
    if (QTest::currentTestFailed())
        return;
    // The page is as high as it needs, not pressed into the view's height.
    const QWidget* page = m_own.window->form().frame_11->currentWidget();
    QTRY_VERIFY2(page->height() >= shownPageNeeds(),
                 qPrintable(QStringLiteral("the page is %1 px high of %2").arg(page->height()).arg(shownPageNeeds())));
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY2(area->viewport()->height() < shownPageNeeds(),
             qPrintable(QStringLiteral("%1 px shown of %2").arg(area->viewport()->height()).arg(shownPageNeeds())));

    // Scrolled to the end, the page's last part ends in the view, and the page row under a deck's
    // board is whole there; the dial's board is higher than the view.
    const MainWindowForm& f = m_own.window->form();
    QWidget* last = device == kDial ? static_cast<QWidget*>(f.widget_4) : f.frame_5;
    const auto lastInView = [&] { return QRect(last->mapTo(area->viewport(), QPoint()), last->size()); };
    const auto ends = [&] {
        const QRect shown = area->viewport()->rect();
        return lastInView().bottom() <= shown.bottom() && (device == kDial || shown.contains(lastInView()));
    };
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QTRY_VERIFY2(ends(),
                 qPrintable(QStringLiteral("%1 in the view's %2, the page %3 px high of %4")
                                .arg(text(lastInView()), text(area->viewport()->rect()))
                                .arg(f.frame_11->currentWidget()->height())
                                .arg(shownPageNeeds())));
    area->verticalScrollBar()->setValue(0);
}

// The window made higher than the page needs beside the settings shows the whole page without
// scrolling; made as low as it goes again, the settings keep their least height and the page scrolls.
void tst_DeviceAreaFit::thePagesFollowTheWindowsHeight()
{
    resizeWindow(300);
    showDevice(kQ310X);
    QVERIFY(view());
    QTRY_VERIFY(view()->verticalScrollBar()->maximum() > 0);
    resizeWindow(900);
    QTRY_VERIFY2(view()->viewport()->height() >= shownPageNeeds() && view()->verticalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1 px shown of %2, the window %3 px high")
                                .arg(view()->viewport()->height())
                                .arg(shownPageNeeds())
                                .arg(m_own.window->height())));
    resizeWindow(300);
    checkTheSettingsKeepTheirRoom();
    QTRY_VERIFY(view()->verticalScrollBar()->maximum() > 0);
    resizeWindow(900);
    QTRY_VERIFY2(view()->viewport()->height() >= shownPageNeeds() && view()->verticalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1 px shown of %2, the window %3 px high")
                                .arg(view()->viewport()->height())
                                .arg(shownPageNeeds())
                                .arg(m_own.window->height())));
    resizeWindow(300);
}

void tst_DeviceAreaFit::aPageShowsWholeWhereThereIsRoom_data()
{
    QTest::addColumn<QString>("before");  // the device shown first
    QTest::addColumn<QString>("device");
    QTest::newRow("a Q310X after a Q310, on the same page") << kQ310 << kQ310X;
    QTest::newRow("the dial after a Q310, on a page of its own") << kQ310 << kDial;
}

// Where the window has room for every page beside the settings (on a large screen), the page
// shown after another is whole without scrolling, also where it needs more than the one before.
void tst_DeviceAreaFit::aPageShowsWholeWhereThereIsRoom()
{
    QFETCH(QString, before);
    QFETCH(QString, device);
    if (m_own.window->screen()->availableGeometry().height() < 768)
        QSKIP("the screen is too low for the window to have room for every page: the large screen's run holds it");
    resizeWindow(768);
    showDevice(before);
    QVERIFY(view());
    QTRY_VERIFY(view()->verticalScrollBar()->maximum() == 0);
    showDevice(device);
    QTRY_VERIFY2(view()->viewport()->height() >= shownPageNeeds() && view()->verticalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1 px shown of %2").arg(view()->viewport()->height()).arg(shownPageNeeds())));
    checkTheSettingsKeepTheirRoom();
}

QTEST_MAIN(tst_DeviceAreaFit)
#include "tst_deviceareafit.moc"
