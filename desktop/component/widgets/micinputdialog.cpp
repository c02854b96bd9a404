#include "micinputdialog.h"

#include "micinputmanager.h"
#include "qborderwidget.h"
#include "switchbutton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor kOptionBg(QStringLiteral("#404249"));
const QColor kCyan(QStringLiteral("#00FFE6"));
const QColor kCardBg(QStringLiteral("#313338"));
const QColor kTextWhite(QStringLiteral("#FFFFFF"));
const QColor kTextGray(QStringLiteral("#A6A6A6"));
const QColor kCardBorder(QStringLiteral("#65686D"));
const char kMicNorSvg[] = ":/TaveloDeck/widgets/images/mic_input.svg";
const char kMicSelSvg[] = ":/TaveloDeck/widgets/images/mic_input_selected.svg";
const char kCloseSvg[] = ":/TaveloDeck/widgets/images/mic_dialog_close.svg";

QString labelStyle(const QColor& colour, int size, bool bold)
{
    return QStringLiteral("QLabel { color: %1; background: transparent; font-family: 'Source Han Sans SC'; "
                          "font-size: %2px;%3 }")
        .arg(colour.name())
        .arg(size)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}
}  // namespace

MicOptionRow::MicOptionRow(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
}

void MicOptionRow::setText(const QString& text)
{
    m_text = text;
    update();
}

void MicOptionRow::setBadge(const QString& badge)
{
    m_badge = badge;
    update();
}

void MicOptionRow::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void MicOptionRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void MicOptionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    QPainterPath background;
    background.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
    painter.fillPath(background, kOptionBg);
    if (m_selected) {
        painter.setPen(QPen(kCyan, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(background);
    }
    QColor disc = kCyan;
    disc.setAlpha(25);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? disc : QColor(QStringLiteral("#313338")));
    painter.drawEllipse(QRect(12, (h - 24) / 2, 24, 24));
    QIcon(QLatin1String(m_selected ? kMicSelSvg : kMicNorSvg)).paint(&painter, QRect(14, (h - 24) / 2 + 2, 20, 20));

    QFont font = this->font();
    font.setFamily(QStringLiteral("Source Han Sans SC"));
    font.setPixelSize(14);
    painter.setFont(font);
    const QColor textColour = m_selected ? kCyan : kTextWhite;
    if (!m_badge.isEmpty()) {
        const int b = QFontMetrics(font).horizontalAdvance(m_badge);
        painter.setPen(kTextGray);
        painter.drawText(QRect(w - b - 12, 0, b, h), Qt::AlignRight | Qt::AlignVCenter, m_badge);
        painter.setPen(textColour);
        painter.drawText(QRect(44, 0, (w - b - 12) - 44 - 8, h), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    } else {
        painter.setPen(textColour);
        painter.drawText(QRect(44, 0, w - 56, h), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
}

MicInputDialog::MicInputDialog(QWidget* parent, MicInputManager* manager)
    : ScrimDialog(parent), m_manager(manager ? manager : MicInputManager::instance())
{
    setObjectName(QStringLiteral("MicInputDialog"));
    setupUi();
    rebuildOptions();
    connect(m_manager, &MicInputManager::stateChanged, this,
            [this] { QTimer::singleShot(0, this, &MicInputDialog::rebuildOptions); });
}

void MicInputDialog::setupUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* card = new QBorderWidget(this, 12, kCardBorder, kCardBg, 1);
    card->setFixedSize(640, 480);
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    QString title = QCoreApplication::translate("UiStrings", "麦克风输入：");
    while (!title.isEmpty() && (title.back().isSpace() || title.back() == QLatin1Char(':') || title.back() == QChar(0xFF1A)))
        title.chop(1);
    auto* titleLabel = new QLabel(title, card);
    titleLabel->setStyleSheet(labelStyle(kTextWhite, 18, true));
    auto* close = new QPushButton(card);
    close->setObjectName(QStringLiteral("micInputClose"));
    close->setFixedSize(24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(QIcon(QLatin1String(kCloseSvg)));
    close->setIconSize(QSize(16, 16));
    close->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(titleLabel, 1);
    header->addWidget(close, 0, Qt::AlignRight);
    layout->addLayout(header);
    layout->addSpacing(16);

    auto* description = new QLabel(QCoreApplication::translate("UiStrings", "手动绑定麦克风设备。"), card);
    description->setWordWrap(true);
    description->setStyleSheet(labelStyle(kTextGray, 14, false));
    layout->addWidget(description);
    layout->addSpacing(12);

    auto* lockCard = new QBorderWidget(card, 4, kOptionBg, Qt::transparent, 1);
    lockCard->setMinimumHeight(68);
    auto* lockRow = new QHBoxLayout(lockCard);
    lockRow->setContentsMargins(16, 12, 16, 12);
    lockRow->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    auto* lockTitle = new QLabel(QCoreApplication::translate("UiStrings", "锁定麦克风选择"), lockCard);
    lockTitle->setStyleSheet(labelStyle(kTextWhite, 14, true));
    auto* lockText = new QLabel(QCoreApplication::translate("UiStrings", "开启后，系统更改麦克风时不能选择。"), lockCard);
    lockText->setWordWrap(true);
    lockText->setStyleSheet(labelStyle(kTextGray, 14, false));
    texts->addWidget(lockTitle);
    texts->addWidget(lockText, 1);
    m_lock = new SwitchButton(lockCard);
    m_lock->setObjectName(QStringLiteral("micInputLock"));
    m_lock->setFixedSize(40, 20);
    lockRow->addLayout(texts, 1);
    lockRow->addWidget(m_lock, 0, Qt::AlignVCenter);
    connect(m_lock, &QAbstractButton::toggled, this, [this](bool checked) { m_manager->setLockEnabled(checked); });
    layout->addWidget(lockCard);
    layout->addSpacing(16);

    m_scroll = new QScrollArea(card);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 10px; background: transparent; margin: 0px; }"
        "QScrollBar::handle:vertical { background: #4F5058; min-height: 20px; border: none; border-radius: 3px; "
        "margin: 1px 0px 1px 4px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; }"));
    m_optionList = new QWidget;
    m_optionList->setStyleSheet(QStringLiteral("background: transparent;"));
    m_optionLayout = new QVBoxLayout(m_optionList);
    m_optionLayout->setContentsMargins(0, 0, 0, 0);
    m_optionLayout->setSpacing(8);
    m_optionLayout->addStretch();
    m_scroll->setWidget(m_optionList);
    layout->addWidget(m_scroll, 1);

    m_emptyLabel = new QLabel(QCoreApplication::translate("UiStrings", "未识别到任何输入设备"), card);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setStyleSheet(labelStyle(kTextWhite, 14, false));
    m_emptyLabel->hide();
    layout->addWidget(m_emptyLabel, 1);
}

QList<MicOptionRow*> MicInputDialog::rows() const
{
    QList<MicOptionRow*> out;
    for (int i = 0; i < m_optionLayout->count(); ++i) {
        if (auto* row = qobject_cast<MicOptionRow*>(m_optionLayout->itemAt(i)->widget()))
            out << row;
    }
    return out;
}

void MicInputDialog::rebuildOptions()
{
    const QList<SystemAudioInputDevice> devices = m_manager->orderedDevices();
    const QByteArray manualId = m_manager->manualDeviceId();
    if (manualId.isEmpty() && devices.isEmpty()) {
        m_scroll->hide();
        m_emptyLabel->show();
        updateLockSwitch();
        return;
    }
    m_scroll->show();
    m_emptyLabel->hide();
    while (QLayoutItem* item = m_optionLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    if (!manualId.isEmpty() && !m_manager->deviceExists(manualId)) {
        // The chosen input is unplugged: it stays first, marked offline, and cannot be clicked.
        auto* row = new MicOptionRow(m_manager->manualDeviceName(), m_optionList);
        row->setSelected(true);
        row->setBadge(QCoreApplication::translate("UiStrings", "已离线"));
        m_optionLayout->addWidget(row);
    }
    for (const SystemAudioInputDevice& device : devices) {
        auto* row = new MicOptionRow(device.name, m_optionList);
        row->setSelected(!manualId.isEmpty() && device.id == manualId);
        const QByteArray id = device.id;
        const QString name = device.name;
        connect(row, &MicOptionRow::clicked, this, [this, id, name] { m_manager->setManualDevice(id, name); });
        m_optionLayout->addWidget(row);
    }
    m_optionLayout->addStretch();
    updateLockSwitch();
}

void MicInputDialog::updateLockSwitch()
{
    m_lock->setSwitch(m_manager->isLockEnabled());
}
