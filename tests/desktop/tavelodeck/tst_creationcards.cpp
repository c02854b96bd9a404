// The card of "Create Default Profile" shows each device as the window's own panel of it shows
// it: the card's picture against the panel's body as the window the program builds draws it, at
// rest, for each deck model, the dial and each accessory. The grabs are kept in the build folder
// as creationcard-*.png.
#include "dispatchfakes.h"
#include "mainwindowform.h"
#include "ownwindow.h"
#include "tavelodeck.h"
#include "windowdevicelist.h"
#include "windowguides.h"

#include <createwidget.h>
#include <deckboard.h>
#include <dialboard.h>
#include <profilecreatedialog.h>
#include <profilemainwidget.h>
#include <typecontrol.h>

#include "ui_dialboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Device
{
    const char* model;
    const char* serial;
    const char* picture;  // the picture the panel's body shows, empty for a board of its own
};
constexpr Device kDevices[] = {
    {"Q310", "01aaaqz31000000c1", ""},
    {"Q310H", "01aaaqz32000000c2", ""},
    {"Q310X", "01aaaqz33000000c3", ""},
    {"Dial", "F00000000000000000000000000000D1", ""},
    {"Q150N", "F0000000000000000000000000000151", "turnlet_device.png"},
    {"NQ705", "F0000000000000000000000000000751", "kevrakey.png"},
    {"NQ705-X", "F0000000000000000000000000000752", "kevrakey_x.png"},
    {"NQ705-B", "F0000000000000000000000000000753", "kevrakey_b.png"},
    {"NQ704", "F0000000000000000000000000000741", "kevratalk.png"},
    {"NQ703", "F0000000000000000000000000000731", "kevraring_device.png"},
};
}  // namespace

class tst_CreationCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theCardShowsTheDeviceAsItsPanelDoes_data();
    void theCardShowsTheDeviceAsItsPanelDoes();

private:
    // The panel's body that shows the device: the board of a deck or the dial, the picture of an
    // accessory.
    QWidget* body(const QString& model, const QString& picture) const;

    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    OwnWindow m_own;
};

void tst_CreationCards::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The decks' layouts as the bundle ships them: the status screen takes two keys' room.
    QFile types(QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR "/device_type_source.json"));
    QVERIFY(types.open(QIODevice::ReadOnly));
    useTemporaryHome(m_home, types.readAll());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    for (const Device& device : kDevices)
        QVERIFY(!addDeviceWithProfile(QLatin1String(device.serial), QLatin1String(device.model), "Default", 1).isEmpty());
    m_own.build(m_actionTree);
    // A returning user: the first-use tour, which dims the window, was seen before.
    const QString tourSeen = m_own.window->guides().guideRecordPath();
    QVERIFY(QDir().mkpath(QFileInfo(tourSeen).path()));
    QFile seen(tourSeen);
    QVERIFY(seen.open(QIODevice::WriteOnly));
    seen.close();
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
}

void tst_CreationCards::cleanupTestCase()
{
    m_own.window.reset();
}

QWidget* tst_CreationCards::body(const QString& model, const QString& picture) const
{
    TaveloDeck* window = m_own.window.get();
    if (TaveloDeck::isDial(model))
        return window->form().widget_4->form()->widget_3;
    if (picture.isEmpty())
        return window->findChild<DeckBoard*>();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->styleSheet().contains(QRegularExpression(
                                       QStringLiteral("border-image: *url\\([^)]*/%1\\)").arg(QRegularExpression::escape(picture)))))
            return widget;
    }
    return nullptr;
}

void tst_CreationCards::theCardShowsTheDeviceAsItsPanelDoes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("picture");
    for (const Device& device : kDevices)
        QTest::newRow(device.model) << QString::fromLatin1(device.model) << QString::fromLatin1(device.serial)
                                    << QString::fromLatin1(device.picture);
}

void tst_CreationCards::theCardShowsTheDeviceAsItsPanelDoes()
{
    QFETCH(QString, model);
    QFETCH(QString, serial);
    QFETCH(QString, picture);
    TaveloDeck* window = m_own.window.get();
    // The user picks the device in the device menu.
    WindowDeviceList& devices = window->deviceList();
    QVERIFY(devices.deviceAction(serial));
    devices.activateDeviceAction(devices.deviceAction(serial));
    QTRY_COMPARE(window->currentDeviceSerial(), serial);
    QWidget* shown = nullptr;
    QTRY_VERIFY((shown = body(model, picture)) && shown->isVisible());

    auto* strip = window->findChild<ProfileMainWidget*>();
    QVERIFY(strip);
    ProfileCreateDialog* dialog = strip->createDialog();
    // The standard preset chosen, as the user chooses it: the card shows the device.
    emit dialog->typePage()->selectType(1);
    const auto close = qScopeGuard([dialog] { dialog->hide(); });
    const QPixmap card = dialog->createPage()->createCompenent()->pictureLabel()->pixmap();
    QVERIFY(!card.isNull());

    const QImage drawn = card.toImage().convertToFormat(QImage::Format_ARGB32);
    const double cardRatio = double(drawn.width()) / drawn.height();
    const double panelRatio = double(shown->width()) / shown->height();
    QVERIFY2(qAbs(cardRatio / panelRatio - 1) < 0.02,
             qPrintable(QStringLiteral("the card is %1x%2, the panel %3x%4")
                            .arg(drawn.width()).arg(drawn.height()).arg(shown->width()).arg(shown->height())));
    // The panel as the window draws it, with whatever lies over its body; the window fills in the
    // page's keys after the device shows, so the grab is taken again until the two agree.
    QImage panel;
    int opaque = 0;
    int differing = 0;
    const auto compare = [&] {
        panel = window->grab(QRect(shown->mapTo(window, QPoint()), shown->size()))
                    .toImage()
                    .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
        opaque = differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                if (qAlpha(a) < 255)
                    continue;
                ++opaque;
                const QRgb b = panel.pixel(x, y);
                differing += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 48;
            }
        }
        return differing * 20 < opaque;
    };
    QTest::qWaitFor(compare, 3000);
    // The two side by side, for a person to look at.
    QImage pair(drawn.width() * 2 + 8, drawn.height(), QImage::Format_ARGB32);
    pair.fill(Qt::magenta);
    {
        QPainter painter(&pair);
        painter.drawImage(0, 0, drawn);
        painter.drawImage(drawn.width() + 8, 0, panel);
    }
    pair.save(QStringLiteral("creationcard-%1.png").arg(model));
    QVERIFY(opaque > drawn.width() * drawn.height() / 3);
    QVERIFY2(differing * 20 < opaque, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(opaque)));
}

QTEST_MAIN(tst_CreationCards)
#include "tst_creationcards.moc"
