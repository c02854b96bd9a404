#include "customqss.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kWidgetList[] = "WIDGET_LIST";

const char kPanelQss[] = R"(
* { font-family: "Source Han Sans SC"; }
QComboBox {
    border: none; border-radius: 4px; color: #E6E6E6; height: 26px;
    background-color: rgb(24, 25, 27);
    font-family: Roboto; font-size: 14px; font-style: normal; font-weight: 400; line-height: 16px;
    padding: 3px 10px 3px 10px;
}
QComboBox::drop-down {
    background-color: rgb(24, 25, 27);
    subcontrol-origin: padding; subcontrol-position: top right; width: 10px;
    border-left-width: 1px; border-left-color: darkgray; border-left-style: solid;
    border-top-right-radius: 3px; border-bottom-right-radius: 3px;
    padding: 3px 10px 3px 10px;
}
QComboBox QAbstractItemView::item { height: 20px; color: white; background-color: rgb(24, 25, 27); }
QComboBox QAbstractItemView::item:hover { background-color: rgba(10, 132, 255, 255); color: white; }
QComboBox QAbstractItemView::item:selected { background-color: #0078FF; color: white; }
QComboBox:on { padding-top: 3px; padding-left: 4px; }
QComboBox::down-arrow { image: url(:/TaveloDeck/resource/Up.png); }
QSlider::handle:horizontal {
    background: white; width: 12px; height: 12px; border-radius: 6px; margin-top: -5px; margin-bottom: -5px;
}
QSlider::groove:horizontal { height: 2px; border-radius: 2px; background: #ccc; }
QSlider::add-page:horizontal { background: white; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #6ab04c; border-radius: 2px; }
QRadioButton::indicator { width: 16px; height: 16px; }
QRadioButton::indicator:unchecked { image: url(:/TaveloDeck/resource/select_off.svg); }
QRadioButton::indicator:checked { image: url(:/TaveloDeck/resource/select_on.svg); }
QLineEdit {
    height: 26px; border-radius: 4px; border: none; background: #18191A; padding: 3px 10px 3px 10px;
}
QLineEdit:disabled { color: grey; }
)";

const char kScrollBarQss[] = R"(
QScrollBar:vertical { width: 8px; border: none; background: transparent; }
QScrollBar::handle:vertical {
    width: 8px; margin: 0px; border-radius: 4px; background: #111214; border: 1px solid #404244;
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none; background: none; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical,
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { border: none; background: none; color: none; }
)";

}  // namespace

// The panels' pictures live in this static library's resources; Q_INIT_RESOURCE must not sit in
// a namespace.
static void initNativePluginKitResources()
{
    Q_INIT_RESOURCE(nativepluginkit);
}

static void ensureNativePluginKitResources()
{
    static const bool done = (initNativePluginKitResources(), true);
    Q_UNUSED(done);
}

PluginWidgetQss::PluginWidgetQss(QWidget* parent)
    : QWidget(parent)
{
    ensureNativePluginKitResources();
    qRegisterMetaType<QList<QWidget*>>();
}

PluginWidgetQss::~PluginWidgetQss() = default;

QString PluginWidgetQss::customQss()
{
    ensureNativePluginKitResources();
    return QString::fromLatin1(kPanelQss) + QString::fromLatin1(kScrollBarQss);
}

void PluginWidgetQss::setCustomQss()
{
    setStyleSheet(customQss());
}

void PluginWidgetQss::setWidgetList(QWidget* widget)
{
    setWidgetList(this, QList<QWidget*>{widget});
}

int PluginWidgetQss::titleWidth() const
{
    return 0;
}

QList<QWidget*> PluginWidgetQss::widgetList(const QWidget* widget)
{
    return widget ? widget->property(kWidgetList).value<QList<QWidget*>>() : QList<QWidget*>();
}

void PluginWidgetQss::setWidgetList(QWidget* owner, const QList<QWidget*>& widgets)
{
    owner->setProperty(kWidgetList, QVariant::fromValue(widgets));
}

PluginWidgetTip::PluginWidgetTip(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
{
    ensureNativePluginKitResources();
    qRegisterMetaType<QList<QWidget*>>();
    setStyleSheet(QStringLiteral("background: transparent; /*border: none;*/"));
    setMinimumHeight(30);

    m_mainLayout = std::make_unique<QVBoxLayout>(this);
    m_hintArea = std::make_unique<QWidget>(this);
    m_hintLayout = std::make_unique<QHBoxLayout>(m_hintArea.get());
    m_iconButton = std::make_unique<QPushButton>(m_hintArea.get());
    m_textLabel = std::make_unique<QLabel>(m_hintArea.get());
    m_leadingLabel = std::make_unique<QLabel>(m_hintArea.get());

    m_hintLayout->setContentsMargins(0, 0, 0, 0);
    m_hintLayout->setSpacing(6);
    m_hintArea->setStyleSheet(QStringLiteral("background: transparent; /*border: none;*/"));
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);

    m_iconButton->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    m_iconButton->setIconSize(QSize(18, 18));
    m_iconButton->setFixedSize(18, 22);
    m_iconButton->setIcon(QIcon(QStringLiteral(":/resource/errorTip.svg")));

    m_textLabel->setFixedHeight(22);
    m_textLabel->setStyleSheet(QStringLiteral("font-weight: 400; font-size: 14px; line-height: 22px; "
                                              "letter-spacing: 0px; color: rgba(255, 255, 255, 167); border: 0px;"));
    // One text with the name in it: languages put the verb on either side of the name.
    m_textLabel->setText(tr("请启动 %1").arg(m_name));

    m_hintLayout->addWidget(m_leadingLabel.get());
    m_hintLayout->addWidget(m_iconButton.get());
    m_hintLayout->addWidget(m_textLabel.get());
    m_hintLayout->addStretch(1);
    m_mainLayout->addWidget(m_hintArea.get());
    m_mainLayout->addStretch(1);

    m_hintArea->hide();
}

PluginWidgetTip::~PluginWidgetTip()
{
    // Reverse order of construction; the panel goes with the QWidget base.
    m_leadingLabel.reset();
    m_textLabel.reset();
    m_iconButton.reset();
    m_hintLayout.reset();
    m_hintArea.reset();
    m_mainLayout.reset();
}

void PluginWidgetTip::addParameterWidget(QWidget* panel)
{
    if (!panel)
        return;
    m_panel = panel;
    m_mainLayout->insertWidget(m_mainLayout->count() - 1, panel);
    PluginWidgetQss::setWidgetList(this, PluginWidgetQss::widgetList(panel));
    connect(panel, &QObject::objectNameChanged, this, &QObject::objectNameChanged);
}

void PluginWidgetTip::onConnectedState(bool connected)
{
    m_hintArea->setVisible(!connected);
    if (m_panel)
        m_panel->setVisible(connected);
    if (connected) {
        if (m_panel)
            PluginWidgetQss::setWidgetList(this, PluginWidgetQss::widgetList(m_panel));
        setObjectName(QStringLiteral("ParamWidget"));
    } else {
        PluginWidgetQss::setWidgetList(this, QList<QWidget*>{m_leadingLabel.get()});
        setObjectName(QStringLiteral("TipWidget"));
    }
}

void PluginWidgetTip::onDisconnected()
{
    qDebug() << "PluginWidgetTip::onDisconnected" << m_name;
    onConnectedState(false);
}

void PluginWidgetTip::onConnected()
{
    qDebug() << "PluginWidgetTip::onConnected" << m_name;
    onConnectedState(true);
}
