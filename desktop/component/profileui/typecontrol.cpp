/*
 * Lays out three cards and a cancel button from which the user picks how a profile is created.
 * Pointer events on a card switch its highlight through setSelected, whose sigHover lets the
 * chooser note the lit card in m_current; reset uses that to clear it. Presses pass through the
 * card to the chooser, which finds the card by position and emits selectType with its number. The
 * cards are shared between the named members and m_current, and are Qt children of the chooser as
 * well.
 */
#include "typecontrol.h"

#include "profileuilog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kMarkOff[] = ":/profileui/images/select_1.png";
const char kMarkOn[] = ":/profileui/images/select_2.svg";
const int kNamePixels = 20;
const int kSmallestNamePixels = 12;

// The constructor and setLabelName share this, so a refitted name differs in size alone.
QString nameStyle(int pixels)
{
    return QStringLiteral("font-weight: 600; font-size: %1px; line-height: 30px; letter-spacing: 0px;"
                          "color: #FFFFFF; background: transparent;")
        .arg(pixels);
}
} // namespace

TypeCompenent::TypeCompenent(int type, QWidget* parent) : QFrame(parent), m_type(type)
{
    // Has to come before the first picture path is loaded further down.
    ensureProfileUiResources();
    setFixedSize(280, 228);
    // The style sheet addresses the card by this name, because a plain QFrame rule would match the
    // labels too: QLabel is a QFrame.
    setObjectName(QStringLiteral("TypeCompenent"));
    setStyleSheet(QStringLiteral("QFrame#TypeCompenent{background-color: rgba(0, 0, 0, 128);"
                                 "border: 0.5px solid transparent; border-radius: 18px;}"));
    setCursor(Qt::PointingHandCursor);

    m_stateIcon = std::make_unique<QLabel>(this);
    m_stateIcon->setFixedSize(40, 40);
    m_stateIcon->setScaledContents(true);
    m_stateIcon->setStyleSheet(QStringLiteral("background: transparent;"));
    m_selectIcon = std::make_unique<QLabel>(this);
    m_selectIcon->setFixedSize(32, 32);
    m_selectIcon->setScaledContents(true);
    m_selectIcon->setStyleSheet(QStringLiteral("background: transparent;"));
    setSelectIcon(QString::fromLatin1(kMarkOff));

    m_name = std::make_unique<QLabel>(this);
    m_name->setFixedHeight(30);
    m_name->setWordWrap(true);
    m_name->setStyleSheet(nameStyle(kNamePixels));
    m_description = std::make_unique<QLabel>(this);
    m_description->setWordWrap(true);
    m_description->setFixedHeight(40);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setStyleSheet(QStringLiteral(
        "margin-left: 1px; font-weight: 400; font-size: 12px; line-height: 18px; letter-spacing: 0px;"
        "color: rgba(255, 255, 255, 166); background: transparent;"));

    // The card and its labels leave presses to the chooser, which tells the cards apart.
    for (QWidget* child : {static_cast<QWidget*>(m_stateIcon.get()), static_cast<QWidget*>(m_selectIcon.get()),
                           static_cast<QWidget*>(m_name.get()), static_cast<QWidget*>(m_description.get())})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(3, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_stateIcon.get(), 0, Qt::AlignLeft);
    top->addWidget(m_selectIcon.get(), 0, Qt::AlignRight);

    m_layout = std::make_unique<QVBoxLayout>(this);
    m_layout->setContentsMargins(25, 28, 28, 28);
    m_layout->setSpacing(12);
    // The row had no parent until now; this layout takes it over.
    m_layout->addLayout(top);
    m_layout->addSpacing(42);
    m_layout->addWidget(m_name.get(), 0);
    m_layout->addWidget(m_description.get(), 1);
}

TypeCompenent::~TypeCompenent()
{
    // The labels go before the layout that lists them, the glows with their widgets.
    m_selectIcon->setGraphicsEffect(nullptr);
    setGraphicsEffect(nullptr);
    // The widgets own the effects and deleted them when given null; release gives up the pointers
    // without a second deletion.
    m_markGlow.release();
    m_cardGlow.release();
}

void TypeCompenent::setStateIcon(const QString& path)
{
    setStateIcon(QPixmap(path));
}

void TypeCompenent::setStateIcon(const QPixmap& pixmap)
{
    m_stateIcon->setPixmap(pixmap);
}

void TypeCompenent::setSelectIcon(const QString& path)
{
    setSelectIcon(QPixmap(path));
}

void TypeCompenent::setSelectIcon(const QPixmap& pixmap)
{
    m_selectIcon->setPixmap(pixmap);
}

void TypeCompenent::setLabelName(const QString& text)
{
    m_name->setText(text);
    // The name has one line of the card's fixed height: a long translation gets smaller type
    // instead of a second line that the card cuts off.
    // Its room is inside the card's border, and its face the window's, as the style sheets give
    // them once polished.
    ensurePolished();
    m_name->ensurePolished();
    const QMargins margins = m_layout->contentsMargins();
    // Out of 280 pixels the margins of 25 and 28 leave 227, before the border is taken off.
    const int room = contentsRect().width() - margins.left() - margins.right();
    QFont font = m_name->font();
    // DemiBold is weight 600, as in nameStyle, so the measured text matches the drawn one.
    font.setWeight(QFont::DemiBold);
    // Each call starts from the full size, so a shorter name grows back.
    int pixels = kNamePixels;
    // Tries 20 down to 13; if none of them fits, 12 is used without measuring.
    for (; pixels > kSmallestNamePixels; --pixels) {
        font.setPixelSize(pixels);
        // Exactly: a line a fraction wider than its room wraps.
        if (QFontMetricsF(font).horizontalAdvance(text) <= room)
            break;
    }
    m_name->setStyleSheet(nameStyle(pixels));
}

void TypeCompenent::setLabelDescription(const QString& text)
{
    m_description->setText(text);
}

void TypeCompenent::setSelected(bool selected)
{
    // An unchanged state repaints but sends no sigHover.
    if (selected == m_selected) {
        update();
        return;
    }
    // Stored before the signal, so receivers see the new state, though the mark and the glows
    // change after it.
    m_selected = selected;
    emit sigHover(selected ? 1 : 0);
    if (selected) {
        setSelectIcon(QString::fromLatin1(kMarkOn));
        // Each widget owns the effect it is given, so the pointers only watch them.
        if (!m_markGlow) {
            // Created at the first highlight and then kept: leaving merely disables it, since
            // giving the widget another effect would delete this one.
            m_markGlow.reset(new QGraphicsDropShadowEffect);
            m_markGlow->setOffset(0, 0);
            m_markGlow->setBlurRadius(20);
            m_markGlow->setColor(QColor(0, 255, 230, 204));
            m_selectIcon->setGraphicsEffect(m_markGlow.get());
        }
        if (!m_cardGlow) {
            m_cardGlow.reset(new QGraphicsDropShadowEffect);
            m_cardGlow->setOffset(0, 0);
            m_cardGlow->setBlurRadius(38);
            m_cardGlow->setColor(QColor(255, 255, 255, 102));
            setGraphicsEffect(m_cardGlow.get());
        }
        m_markGlow->setEnabled(true);
        m_cardGlow->setEnabled(true);
    } else {
        setSelectIcon(QString::fromLatin1(kMarkOff));
        if (m_markGlow)
            m_markGlow->setEnabled(false);
        if (m_cardGlow)
            m_cardGlow->setEnabled(false);
    }
    update();
}

void TypeCompenent::enterEvent(QEnterEvent* event)
{
    // Selection follows the pointer; a press does not change it.
    setSelected(true);
    QFrame::enterEvent(event);
}

void TypeCompenent::leaveEvent(QEvent* event)
{
    setSelected(false);
    QFrame::leaveEvent(event);
}

void TypeCompenent::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs from the top left corner to the bottom right one, so the outline changes colour along
    // the diagonal.
    QLinearGradient gradient(1, 1, width() - 2, height() - 2);
    gradient.setColorAt(0.0079, QColor(QStringLiteral("#418DFF")));
    gradient.setColorAt(0.4262, QColor(QStringLiteral("#CE81FF")));
    gradient.setColorAt(0.7101, QColor(QStringLiteral("#E9C470")));
    // The style sheet's border is transparent, so this outline is the visible one, three pixels
    // wide when lit.
    painter.setPen(QPen(QBrush(gradient), m_selected ? 3 : 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 16, 16, Qt::AbsoluteSize);
}

TypeControl::TypeControl(QWidget* parent) : QWidget(parent)
{
    ensureProfileUiResources();
    setMinimumSize(904, 284);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setMouseTracking(true);

    m_cancel = std::make_unique<QPushButton>(tr("取消"), this);
    m_cancel->setFixedHeight(24);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setStyleSheet(QStringLiteral(
        "QPushButton{font-weight: 400; font-size: 16px; line-height: 24px; letter-spacing: 0px; text-align: center;"
        "color: rgba(255, 255, 255, 166); background: transparent; border: none;}"
        "QPushButton:hover{font-weight: 600; color: #FFFFFF;}"));

    // A card is a child of the chooser and also held by a shared pointer; deleting it through the
    // pointer removes it from its parent, so it is not deleted twice.
    auto makeCard = [this](int type, const char* picture, const QString& name, const QString& description) {
        auto card = std::make_shared<TypeCompenent>(type, this);
        card->setStateIcon(QString::fromLatin1(picture));
        card->setLabelName(name);
        card->setLabelDescription(description);
        connect(card.get(), &TypeCompenent::sigHover, this, &TypeControl::onHover);
        return card;
    };
    // The numbers given here must match those in card(), and reach receivers through selectType.
    m_default = makeCard(1, ":/profileui/images/defaultProfile_3.png", tr("创建默认预设"), tr("创建一个新的自定义预设文件"));
    m_linked = makeCard(2, ":/profileui/images/appProfile.png", tr("创建关联预设"),
                        tr("创建一个预设文件关联已有的应用程序"));
    m_import = makeCard(4, ":/profileui/images/importProfile.png", tr("导入本地预设"), tr("从电脑本地导入您的预设文件"));

    auto* cards = new QHBoxLayout;
    cards->setContentsMargins(32, 32, 32, 27);
    cards->setSpacing(32);
    // Stretches at both ends keep the fixed-size cards centred in a wider chooser.
    cards->addStretch();
    cards->addWidget(m_default.get());
    cards->addWidget(m_linked.get());
    cards->addWidget(m_import.get());
    cards->addStretch();

    auto* cancelRow = new QHBoxLayout;
    cancelRow->setContentsMargins(0, 0, 0, 0);
    cancelRow->setSpacing(0);
    cancelRow->addStretch();
    cancelRow->addWidget(m_cancel.get());
    cancelRow->addStretch();

    m_layout = std::make_unique<QVBoxLayout>(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(cards);
    m_layout->addLayout(cancelRow);

    connect(m_cancel.get(), &QPushButton::clicked, this, &TypeControl::sigCancel);
}

TypeControl::~TypeControl()
{
    // Cards first (they are children too), then the button and the layout.
    m_current.reset();
    // m_current shares one of these cards and was dropped first; otherwise that card would outlive
    // its reset here.
    m_default.reset();
    m_linked.reset();
    m_import.reset();
}

TypeCompenent* TypeControl::card(int type) const
{
    switch (type) {
    case 1:
        return m_default.get();
    case 2:
        return m_linked.get();
    case 4:
        return m_import.get();
    // 3 is no card either: the numbers are 1, 2 and 4.
    default:
        return nullptr;
    }
}

void TypeControl::reset()
{
    // For a lit card this sends sigHover(0), and onHover empties m_current during the call; the
    // card lives on through its named member.
    if (m_current)
        m_current->setSelected(false);
    // Covers a card that was already unlit and therefore sent no signal.
    m_current.reset();
}

void TypeControl::onHover(int state)
{
    // Remembers the card under the pointer so that reopening the chooser can clear it.
    auto* sender = qobject_cast<TypeCompenent*>(QObject::sender());
    // When the sender is not a card the cast gives null and nothing matches.
    for (const auto& card : {m_default, m_linked, m_import}) {
        if (card.get() != sender)
            continue;
        // A card going dark clears m_current just when it is the one noted, so a late leave from
        // the first card does not erase the second.
        if (state)
            m_current = card;
        else if (m_current == card)
            m_current.reset();
    }
}

bool TypeControl::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void TypeControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        for (const auto& card : {m_default, m_linked, m_import}) {
            // Geometry and position share the chooser's coordinates, as the cards are its direct
            // children; a press in the gaps matches none.
            if (card->geometry().contains(pos)) {
                // The chooser goes on using itself after this signal, so a receiver that wants it
                // gone has to defer the deletion.
                emit selectType(card->type());
                break;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void TypeControl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}
