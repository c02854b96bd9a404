#include "bluetoothguidedlg.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <screenfit.h>

#include <algorithm>

namespace {
QString tx(const char *text)
{
    return QCoreApplication::translate("BluetoothGuideDlg", text);
}
}  // namespace

BluetoothGuideDlg::BluetoothGuideDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BluetoothGuideDlg"));
    resize(1280, 800);
    setStyleSheet(QStringLiteral("QDialog {\n\nimage: url(:/profileui/images/background-profile.png);\n}"));

    // The guide's content scrolls where the screen's free area is smaller than the guide.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("guideContent"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ScreenFit::scrolling(content, this));
    auto *verticalLayout = new QVBoxLayout(content);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 8);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *widget = new QWidget(content);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setSpacing(32);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The picture's width, or the button's where its text needs more: a translation is never cut.
    auto *frame = new QFrame(widget);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background: transparent;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("label"));
    picture->setFixedSize(204, 204);
    picture->setStyleSheet(QStringLiteral("QLabel {\nimage: url(:/TaveloDeck/resource/bluetooth.png);\n}"));
    frameLayout->addWidget(picture, 0, Qt::AlignHCenter);
    auto *buttonRow = new QWidget(frame);
    buttonRow->setObjectName(QStringLiteral("widget_5"));
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->addItem(new QSpacerItem(7, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_button = new QPushButton(buttonRow);
    m_button->setObjectName(QStringLiteral("btnBlueTooth"));
    m_button->setFixedHeight(44);
    m_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_button->setStyleSheet(QStringLiteral(" QPushButton {\n    background-color: #00FFE6;\n    color: #1E1F22;\n"
                                           "    font-weight: 400;\n    font-size: 14pt;\n   border-radius: 10px;\n"
                                           "    padding: 0 16px;\n }\n"
                                           " QPushButton:hover { background-color: #00CCB3; }"));
    buttonLayout->addWidget(m_button);
    buttonLayout->addItem(new QSpacerItem(7, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frameLayout->addWidget(buttonRow);
    horizontalLayout->addWidget(frame);

    auto *text = new QWidget(widget);
    text->setObjectName(QStringLiteral("widget_2"));
    auto *textLayout = new QVBoxLayout(text);
    // 462 wide at the least, wider as its steps need.
    textLayout->addItem(new QSpacerItem(462, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    auto *stepsRow = new QWidget(text);
    stepsRow->setObjectName(QStringLiteral("widget_3"));
    auto *stepsLayout = new QHBoxLayout(stepsRow);
    stepsLayout->setSpacing(0);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    auto *steps = new QLabel(stepsRow);
    steps->setObjectName(QStringLiteral("label_5"));
    stepsLayout->addWidget(steps);
    textLayout->addWidget(stepsRow);
    auto *box = new QWidget(text);
    box->setObjectName(QStringLiteral("widget_4"));
    box->setMinimumSize(418, 138);
    box->setStyleSheet(QStringLiteral("QWidget#widget_4 {\n    background-color: transparent;\n    border: 1px solid "
                                      "rgba(255, 255, 255, 77);\n    border-radius: 12px;\n    padding: 20px;\n}"));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(20, 21, boxLayout->contentsMargins().right(), 21);
    auto *headRow = new QWidget(box);
    headRow->setObjectName(QStringLiteral("widget_6"));
    auto *headLayout = new QHBoxLayout(headRow);
    headLayout->setSpacing(4);
    headLayout->setContentsMargins(0, 0, headLayout->contentsMargins().right(), 0);
    auto *icon = new QLabel(headRow);
    icon->setObjectName(QStringLiteral("label_4"));
    icon->setFixedSize(16, 16);
    icon->setStyleSheet(QStringLiteral("QLabel {\nimage: url(:/TaveloDeck/resource/blueW.png);\n}"));
    auto *heading = new QLabel(headRow);
    heading->setObjectName(QStringLiteral("label_2"));
    headLayout->addWidget(icon);
    headLayout->addWidget(heading);
    boxLayout->addWidget(headRow);
    auto *pairing = new QLabel(box);
    pairing->setObjectName(QStringLiteral("label_3"));
    boxLayout->addWidget(pairing);
    textLayout->addWidget(box);
    horizontalLayout->addWidget(text);
    // The guide's content stands left of the middle; the room on its right gives way first.
    horizontalLayout->addItem(new QSpacerItem(352, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(widget);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QMetaObject::connectSlotsByName(this);

    setWindowTitle(QStringLiteral("Tavelo Studio"));
    new ScreenFit::MinimumKeeper(this, QSize(1280, 800));
    heading->setText(tx(QT_TRANSLATE_NOOP("BluetoothGuideDlg","如何连接设备")));
    m_button->setText(tx(QT_TRANSLATE_NOOP("BluetoothGuideDlg","添加蓝牙设备 >")));
    // 152 wide at the least, wider as its text needs.
    m_button->setMinimumWidth(std::max(152, m_button->sizeHint().width()));
    pairing->setTextFormat(Qt::RichText);
    pairing->setText(tx(QT_TRANSLATE_NOOP("BluetoothGuideDlg","在电脑蓝牙打开状态下：<br/><b>Step1：</b>打开设备的开关；<br/><b>Step2：</b>长按设备“蓝牙切换键”，"
                        "设备背面的指示灯开始快速闪烁，<br/>设备进入配对状态；")));
    steps->setTextFormat(Qt::RichText);
    // A long step wraps where the guide is narrower than the steps' lines.
    steps->setWordWrap(true);
    steps->setText(tx(QT_TRANSLATE_NOOP("BluetoothGuideDlg","1.打开系统设置，然后点击蓝牙。<br/>2.在设备列表中选择要连接的设备并点击连接。<br/>3.按照屏幕说明完成配对。")));
    heading->setStyleSheet(QStringLiteral("QLabel {    color: #FFF;    text-align: left;    font-size: 14px;    "
                                          "font-style: normal;    font-weight: 400;}"));
    pairing->setStyleSheet(QStringLiteral("QLabel {    color: rgba(255, 255, 255, 0.5);    font-size: 12px;    "
                                          "font-style: normal;    font-weight: 400;}"));
    steps->setStyleSheet(QStringLiteral("QLabel {    color: white;    font-size: 16px;    font-weight: 400;    "
                                        "min-height: 96px;}"));
    // The framed box with the pairing steps stays hidden: the system-settings steps suffice.
    box->hide();

    // The guide covers the window: its own way back, as the desk clock's guides have.
    m_back = new QPushButton(QStringLiteral("‹  ") + QCoreApplication::translate("TaveloDeck", "返回"), content);
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: #FFFFFF;"
                                         " font-size: 16px; padding: 4px 8px; }"
                                         "QPushButton:hover { color: #00FFE6; }"));
    m_back->adjustSize();
    m_back->move(24, 20);
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
}

BluetoothGuideDlg::~BluetoothGuideDlg() = default;

void BluetoothGuideDlg::on_btnBlueTooth_clicked()
{
    emit signalBlueToothClicked();
}
