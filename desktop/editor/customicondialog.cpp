#include "customicondialog.h"

#include "customiconwidget.h"

CustomIconWidgetPort::CustomIconWidgetPort(QWidget* parent)
    : CustomIconDialog(parent), m_widget(new CustomIconWidget(parent))
{
    connect(m_widget.data(), &CustomIconWidget::sigSaveImage, this, &CustomIconDialog::sigSaveImage);
}

CustomIconWidgetPort::~CustomIconWidgetPort()
{
    delete m_widget.data();
}

QDialog* CustomIconWidgetPort::dialog() const
{
    return m_widget;
}

void CustomIconWidgetPort::setType(int type)
{
    m_widget->setType(static_cast<CustomIconWidget::IconType>(type));
}

void CustomIconWidgetPort::setImage(const QString& path)
{
    m_widget->setImage(path);
}

void CustomIconWidgetPort::setGifProcessing(bool busy)
{
    m_widget->setGifProcessing(busy);
}
