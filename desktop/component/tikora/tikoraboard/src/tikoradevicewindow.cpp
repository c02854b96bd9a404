/*
 * Builds the window once, in its constructor: a layout without margins fills the window with the
 * preview, which is then handed a world clock record made on the spot by the app factory.
 */
#include "tikoradevicewindow.h"

#include "tikoradeviceview.h"

#include <QVBoxLayout>

TikoraDeviceWindow::TikoraDeviceWindow(QWidget* parent)
    : QMainWindow(parent)
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TikoraDeviceView(central);
    layout->addWidget(m_view);
    setCentralWidget(central);
    setWindowTitle(QStringLiteral("Tikora Device Preview"));
    resize(524, 210);

    const TikoraAppFactory& factory = TikoraAppFactory::instance();
    m_view->setAppData(CategoryTools, factory.createApp(AppWorldClock));
}
