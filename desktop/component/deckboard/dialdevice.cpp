#include "dialdevice.h"

#include "dialresources.h"
#include "ui_dialdevice.h"

#include <QImage>
#include <QPainter>

DialDevice::DialDevice(QWidget* parent) : MaskWidget(parent), m_ui(new Ui_DialDevice)
{
    ensureDialBoardResources();
    m_ui->setupUi(this);
    // The form sized the layer before its first resize event; the mask follows the children now.
    updateMask();
}

DialDevice::~DialDevice()
{
    delete m_ui;
}

void DialDevice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage body(QStringLiteral(":/resource/Dial.png"));
    // The picture is made at twice the body's size and drawn scaled into it.
    painter.drawImage(QRect(0, 0, width(), height()), body);
}
