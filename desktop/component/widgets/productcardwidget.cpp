/*
 * Shows product notices as a card with one page per notice, and has a controller fetch them on a
 * worker thread and offer the card. The controller queues the request to ProductCard, receives the
 * finished list back in its own thread and gives the WindowManager a task to show the card. Inside
 * the card, page dots select the notice by button id, and the link button opens the address of the
 * checked page. Hiding the card emits sigClose, which tells the window queue that it is done.
 */
#include "productcardwidget.h"
#include "systemopener.h"

#include "customarrowbutton.h"
#include "customroundlabel.h"
#include "widgetkitlog.h"
#include "windowmanager.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

ProductCardWidget::ProductCardWidget(const QList<QSharedPointer<CardProductInfo>> &notices, QWidget *parent)
    : QDialog(parent), m_notices(notices)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // These flags replace the dialog type set by QDialog, so a card with a parent becomes a child
    // inside it, placed in the parent's coordinates.
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // The width is the sum of the layout: 1 + 296 + 16 + 280 + 1 = 594. The height is 296 plus a
    // margin of 1 on both sides.
    setFixedSize(594, 298);
    ensureWidgetKitResources();
    // Creates the buttons that createConnect() uses, so it has to run first.
    setupUI();
    createConnect();
}

void ProductCardWidget::setupUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    auto *picture = new CustomRoundLabel(this);
    picture->setCornerRadius(12, 0, 0, 12);
    m_pictureLabel = picture;
    m_pictureLabel->setFixedSize(296, 296);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pictureLabel, 0);
    layout->addSpacing(16);

    auto *panel = new QWidget(this);
    panel->setFixedSize(280, 296);
    layout->addWidget(panel, 1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 0, 16, 48);

    auto *topBar = new QWidget(panel);
    topBar->setFixedHeight(48);
    auto *topLayout = new QVBoxLayout(topBar);
    topLayout->setContentsMargins(0, 16, 0, 16);
    auto *row = new QWidget(topBar);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addStretch();
    m_closeButton = new QPushButton(row);
    m_closeButton->resize(16, 16);
    m_closeButton->setIconSize(QSize(16, 16));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/close_2.svg")));
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton{background-color: transparent; border:none;}"));
    rowLayout->addWidget(m_closeButton);
    topLayout->addWidget(row);
    panelLayout->addWidget(topBar);

    auto *content = new QWidget(panel);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addStretch();
    m_titleLabel = new QLabel(content);
    m_titleLabel->setFixedWidth(248);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "font-size: 20px; line-height: 28px; font-weight: 600; color: #FFFFFF; background: transparent;"));
    contentLayout->addWidget(m_titleLabel);
    contentLayout->addSpacing(16);
    m_descLabel = new QLabel(QStringLiteral("Q310H Deck Berth"), content);
    m_descLabel->setFixedWidth(248);
    m_descLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descLabel->setWordWrap(true);
    m_descLabel->setStyleSheet(QStringLiteral(
        "font-size: 16px; line-height: 22px; font-weight: 400; color: #A6A6A6; background: transparent;"));
    contentLayout->addWidget(m_descLabel);
    contentLayout->addSpacing(40);
    auto *buttonRow = new QWidget(content);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    auto *checkNow = new CustomArrowButton(tr("立即查看"), buttonRow);
    checkNow->setCustomIconSize(QSize(16, 16));
    checkNow->setCustomIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/btn_arrow.svg")));
    m_checkNowButton = checkNow;
    // The button paints itself: of this style sheet only the font takes effect.
    m_checkNowButton->setStyleSheet(QStringLiteral(
        "padding: 6px 16px; font-size: 16px; line-height: 22px; font-weight: 600; color: #1E1F22;"
        " background-color: #00FFE6; border-radius: 8px;"));
    buttonLayout->addWidget(m_checkNowButton);
    buttonLayout->addStretch();
    contentLayout->addWidget(buttonRow);
    contentLayout->addStretch();
    panelLayout->addWidget(content);

    setupForPageTurner();
}

// Makes one dot per notice and links both through the button id. The texts and the picture are not
// set here but by the click on the first dot.
void ProductCardWidget::setupForPageTurner()
{
    m_pageTurner = new QWidget(this);
    m_pageTurner->setFixedSize(296, 8);
    auto *layout = new QHBoxLayout(m_pageTurner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addStretch();
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    QPushButton *first = nullptr;
    for (const auto &notice : std::as_const(m_notices)) {
        auto *dot = new QPushButton(m_pageTurner);
        dot->setCheckable(true);
        dot->setStyleSheet(QStringLiteral("QPushButton{border: none; background: transparent;}"));
        // The group is exclusive, so checking one dot unchecks the other; both emit toggled and
        // both get their new size and icon.
        connect(dot, &QPushButton::toggled, this, [this, dot](bool checked) { onButtonGroupToggled(dot, checked); });
        // A new dot is unchecked already and emits no toggled, so its first look is set by hand.
        onButtonGroupToggled(dot, false);
        // The stretch added above takes index 0, so the dots get the ids 1, 2, 3 and so on.
        const int id = layout->count();
        m_group->addButton(dot, id);
        layout->addWidget(dot);
        m_pages.insert(id, notice);
        if (!first)
            first = dot;
    }
    layout->addStretch();
    // animateClick() releases the button a moment later from a timer. By then the group is
    // connected below, and the click fills the first page.
    if (first)
        first->animateClick();
    // The strip belongs to no layout and is placed by hand over the lower edge of the picture: 298
    // - 8 - 8 gives y 282.
    m_pageTurner->move(0, height() - m_pageTurner->height() - 8);
    // A single notice needs no dots. Its hidden dot still exists, because its click fills the page
    // and its id finds the link.
    if (m_notices.size() <= 1)
        m_pageTurner->hide();
    connect(m_group, &QButtonGroup::idClicked, this, &ProductCardWidget::onButtonGroupClicked);
}

void ProductCardWidget::onButtonGroupToggled(QPushButton *dot, bool checked)
{
    const QSize size = checked ? QSize(16, 8) : QSize(8, 8);
    dot->setFixedSize(size);
    dot->setIconSize(size);
    dot->setIcon(QIcon(checked ? QStringLiteral(":/TaveloDeck/resource/btn_check.svg")
                               : QStringLiteral(":/TaveloDeck/resource/btn_uncheck.svg")));
}

void ProductCardWidget::createConnect()
{
    connect(m_closeButton, &QPushButton::clicked, this, [this] { hide(); });
    connect(m_checkNowButton, &QPushButton::clicked, this, &ProductCardWidget::onButtonCheckNowClicked);
}

// isHidden() is true only when the card itself was hidden. If just the parent disappears it stays
// false, and no sigClose is sent.
void ProductCardWidget::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // However the card is hidden (close button, Escape), the window queue must hear of it; a
    // main window that merely hides with it does not end the card.
    if (isHidden())
        emit sigClose();
}

void ProductCardWidget::onButtonGroupClicked(int id)
{
    const QSharedPointer<CardProductInfo> notice = m_pages.value(id);
    if (!notice)
        return;
    m_pictureLabel->setPixmap(notice->icon);
    m_titleLabel->setText(notice->title);
    m_descLabel->setText(notice->desc);
}

void ProductCardWidget::onButtonCheckNowClicked()
{
    // checkedId() is -1 while no dot is checked; m_pages has no such key, so the lookup gives null
    // and the click does nothing.
    const QSharedPointer<CardProductInfo> notice = m_pages.value(m_group->checkedId());
    if (notice && !notice->redirectUrl.isEmpty())
        openNoticeLink(notice->redirectUrl);
}

// Returns false for a refused link, otherwise the result of the opener. The link needs a host and
// the scheme http or https, so a file link or plain text is turned down.
bool ProductCardWidget::openNoticeLink(const QString &link)
{
    // The link comes from a web service: never let it start a local program or open a file.
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcWidgetKit) << "Product notice link refused:" << link;
        return false;
    }
    return SystemOpener::open(url);
}

// Paints the body and its border as one rounded shape; the corners outside it are left unpainted.
void ProductCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8B, 0x8C, 0x8E), 1, Qt::SolidLine));
    painter.setBrush(QColor(0x2A, 0x2B, 0x2D));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), 12, 12);
    painter.drawPath(path);
}

ProductCardController::ProductCardController(QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
    m_thread = new QThread(this);
    // Has no parent because Qt does not move an object with a parent to another thread. The
    // destructor deletes it instead.
    m_source = new ProductCard(nullptr);
    m_source->moveToThread(m_thread);
    // Queued, so the slot runs in the controller's thread, where widgets may be created, and not
    // in the worker.
    connect(m_source, &ProductCard::updateCardProductInfo, this, &ProductCardController::onCardProductInfo,
            Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}

// The order matters: the worker has to stand still before its object is deleted from this thread.
// Closing a visible card passes through hideEvent(), so sigClose goes out before the card is
// deleted.
ProductCardController::~ProductCardController()
{
    if (m_thread->isRunning()) {
        m_thread->quit();
        m_thread->wait();
    }
    if (m_card) {
        if (m_card->isVisible())
            m_card->close();
        delete m_card;
    }
    delete m_source;
    delete m_thread;
}

// Starts no new request once a card has been offered or while one is visible.
void ProductCardController::popProductCardWidget()
{
    if (m_offered || (m_card && m_card->isVisible()))
        return;
    queryProduct();
}

void ProductCardController::queryProduct()
{
    // Runs in the thread of m_source, which owns the network object and the downloads; a direct
    // call would run in the caller's thread.
    QMetaObject::invokeMethod(m_source, &ProductCard::queryProduct, Qt::QueuedConnection);
}

void ProductCardController::onCardProductInfo(const QList<QSharedPointer<CardProductInfo>> &list)
{
    // Two requests may be under way before the first list arrives. The first list wins and later
    // ones are dropped.
    if (m_offered)
        return;
    m_offered = true;
    if (!m_card)
        m_card = new ProductCardWidget(list, m_mainWindow);
    WindowTask task;
    task.window = m_card;
    // Called by the window queue when the card's turn comes. The card is centred in main window
    // coordinates: in a window of 1000 by 700 it goes to 203, 201.
    task.showFunc = [this] {
        m_card->show();
        if (m_mainWindow)
            m_card->move(int((m_mainWindow->width() - m_card->width()) * 0.5),
                         int((m_mainWindow->height() - m_card->height()) * 0.5));
    };
    // Single-shot, so one hand-over to the queue reports at most one closing, even if the card is
    // hidden again later.
    task.connectFunc = [this](std::function<void()> closed) {
        connect(m_card, &ProductCardWidget::sigClose, this, [closed] { closed(); }, Qt::SingleShotConnection);
    };
    WindowManager::getInstance()->addWindowTask(task);
}
