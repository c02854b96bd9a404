/*
 * Shows the device picture with a create button below it and reports a click on that button.
 * CreateCompenent is the card with both, and CreateWidget places it under the navigation bar of
 * BaseWidget. A click travels from the button through sigCreateProfile and onCreate() to
 * sigCreateRequested; the profile itself is not made here.
 */
#include "createwidget.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

CreateCompenent::CreateCompenent(QWidget* parent) : QWidget(parent)
{
    // The height is the sum of the parts: 40 top margin + 269 picture + 24 spacing + 52 button =
    // 385.
    setMinimumSize(448, 385);
    setStyleSheet(QStringLiteral("background-color: transparent;"));

    m_picture = new QLabel(this);
    m_picture->setFixedSize(448, 269);
    m_picture->setAlignment(Qt::AlignCenter);
    auto* shadow = new QGraphicsDropShadowEffect(m_picture);
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(40);
    shadow->setColor(QColor(0, 0, 0, 102));
    m_picture->setGraphicsEffect(shadow);

    m_create = new QPushButton(tr("创建"), this);
    m_create->setFixedSize(160, 52);
    m_create->setCursor(Qt::PointingHandCursor);
    m_create->setStyleSheet(QStringLiteral("background-color: #00FFE6; font-weight: 400; font-size: 20px;"
                                           "line-height: 30px; letter-spacing: 0px; color: #1E1F22;"
                                           "border-radius: 8px;"));
    connect(m_create, &QPushButton::clicked, this, &CreateCompenent::sigCreateProfile);

    auto* pictureRow = new QHBoxLayout;
    pictureRow->setContentsMargins(0, 40, 0, 0);
    pictureRow->addStretch();
    pictureRow->addWidget(m_picture);
    pictureRow->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(m_create);
    buttonRow->addStretch();

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(24);
    m_layout->addLayout(pictureRow);
    m_layout->addLayout(buttonRow);
}

void CreateCompenent::setProductIcon(const QString& path)
{
    // An accessory's picture comes at its panel's size and at twice that ("@2x"): the card is
    // larger than the panel's picture, so the finer one is scaled down to the card at the
    // screen's scale, never the smaller one up.
    const QString twice = path.endsWith(QLatin1String(".png")) ? path.chopped(4) + QStringLiteral("@2x.png") : QString();
    const QPixmap picture(!twice.isEmpty() && QFile::exists(twice) ? twice : path);
    if (picture.isNull()) {
        m_picture->clear();
        return;
    }
    // Scaling is done in device pixels: at ratio 2 the 448 x 269 label gives a bound of 896 x 538.
    // Setting the ratio on the result brings it back to the label's logical size while keeping the
    // detail.
    const qreal ratio = m_picture->devicePixelRatioF();
    QPixmap shown = picture.scaled(m_picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    m_picture->setScaledContents(false);
    m_picture->setPixmap(shown);
}

CreateWidget::CreateWidget(QWidget* parent) : BaseWidget(parent)
{
    m_create = new CreateCompenent(this);
    m_mainLayout->addWidget(m_create, 0, Qt::AlignBottom);
    // Below the page, where the dialog has the room; it gives way where the screen is low.
    m_mainLayout->addSpacerItem(new QSpacerItem(0, 228, QSizePolicy::Minimum, QSizePolicy::Maximum));
    m_create->setProductIcon(m_productIconPath);
    connect(m_create, &CreateCompenent::sigCreateProfile, this, &CreateWidget::onCreate);
}

// Shows the picture at once, whereas setProductIconPath() only stores a path.
void CreateWidget::setProductIcon(const QString& path)
{
    m_create->setProductIcon(path);
}

void CreateWidget::setType(int type)
{
    setBackgroundEnable(true);
    BackgroundWidget::setType(type);
    if (type == 1)
        m_exit->hide();
}

void CreateWidget::setModel(ModelType model)
{
    m_model = model;
    // The 116 taken off below is what the card needs besides the picture (40 + 24 + 52), so 463
    // leaves 347 for it. The picture is scaled when it is set, so call setProductIcon() after this
    // to fit the new size.
    const int height = (model == ModelQ310X || model == ModelKevraKey) ? 463 : 385;
    m_create->setMinimumSize(448, height);
    m_create->pictureLabel()->setFixedSize(448, height - 116);
}

// Type 1 ignores the device name. The title is rebuilt in setDes(), not in setType(), so set the
// type first.
QString CreateWidget::getDes() const
{
    if (type() == 1)
        return tr("创建默认预设文件");
    return tr("为%1创建空白预设文件").arg(m_des);
}

void CreateWidget::onCreate()
{
    emit sigCreateRequested();
}
