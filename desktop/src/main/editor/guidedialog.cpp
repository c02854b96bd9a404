/*
 * Lays out a fixed-width guide card and moves through its steps, leaving pictures and texts to
 * subclasses. The constructor builds the widgets, setupUI() turns the dialog into a frameless
 * popup with a close cross, and initConnect() wires the buttons. After that m_currentStep drives
 * everything: each change made here is followed by updateTextContent(), the hook through which a
 * subclass refreshes the card. Finishing, skipping and the cross all lead back to step 0, close
 * the dialog and emit sigClose().
 */
#include "guidedialog.h"

#include "editorformkit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Leaves setupUI() to be called separately: it calls the virtual initTextContent(), and a subclass
// override is not reached while the base constructor is still running.
GuideDialog::GuideDialog(QWidget* parent, int stepCount) : QDialog(parent), m_stepCount(stepCount)
{
    EditorFormKit::ensureResources();
    setObjectName(QStringLiteral("GuideDialog"));
    setWindowTitle(tr("Dialog"));
    setWindowModality(Qt::NonModal);
    resize(482, 516);
    setFixedWidth(482);
    setStyleSheet(QStringLiteral("*{font-family: \"Source Han Sans SC\";}"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("frame_4"));
    card->setFixedWidth(482);
    card->setFrameShape(QFrame::StyledPanel);
    card->setFrameShadow(QFrame::Raised);
    // The id selector limits border and background to the card itself; a plain declaration would
    // be inherited by its child widgets.
    card->setStyleSheet(QStringLiteral("#frame_4{border: 1px solid #65686D; border-radius: 12px; background: #313338;}"));
    layout->addWidget(card);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);

    m_picture = new QWidget(card);
    m_picture->setObjectName(QStringLiteral("widget"));
    m_picture->setFixedHeight(270);
    m_picture->setStyleSheet(QStringLiteral(
        "#widget{border-top-left-radius: 12px; border-top-right-radius: 12px; background: #252629;}"));
    m_pictureLayout = new QGridLayout(m_picture);
    m_pictureLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pictureLayout->setContentsMargins(0, 0, 0, 0);
    m_pictureLayout->setSpacing(0);
    cardLayout->addWidget(m_picture);

    auto* body = new QWidget(card);
    body->setObjectName(QStringLiteral("widget_2"));
    body->setFixedWidth(480);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(32, 24, 32, 24);
    cardLayout->addWidget(body);

    m_title = new QLabel(body);
    m_title->setObjectName(QStringLiteral("label_2"));
    m_title->setFixedHeight(40);
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 590; color: #FFFFFF; background: transparent;"));
    bodyLayout->addWidget(m_title);

    auto* textOuter = new QWidget(body);
    textOuter->setObjectName(QStringLiteral("widget_3"));
    // The fixed widths follow from the margins: 480 for the body less 2 x 32 gives 416 here, and
    // 416 less 2 x 16 gives 384 for the wrapped labels.
    textOuter->setFixedWidth(416);
    auto* textOuterLayout = new QVBoxLayout(textOuter);
    textOuterLayout->setContentsMargins(0, 16, 0, 16);
    auto* textCard = new QWidget(textOuter);
    textCard->setObjectName(QStringLiteral("widget_4"));
    textCard->setFixedWidth(416);
    textCard->setStyleSheet(QStringLiteral("#widget_4{border-radius: 8px; background: #252629;}"));
    auto* textLayout = new QVBoxLayout(textCard);
    textLayout->setContentsMargins(16, 16, 16, 16);
    textLayout->setSpacing(16);
    m_heading = new QLabel(textCard);
    m_heading->setObjectName(QStringLiteral("label_3"));
    m_heading->setWordWrap(true);
    m_heading->setFixedWidth(384);
    m_heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 590; color: #FFFFFF;"));
    m_description = new QLabel(textCard);
    m_description->setObjectName(QStringLiteral("label_4"));
    m_description->setWordWrap(true);
    m_description->setFixedWidth(384);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 400; color: #A6A6A6;"));
    textLayout->addWidget(m_heading);
    textLayout->addWidget(m_description);
    textOuterLayout->addWidget(textCard);
    bodyLayout->addWidget(textOuter);

    auto* buttons = new QWidget(body);
    buttons->setObjectName(QStringLiteral("widget1"));
    buttons->setFixedHeight(40);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 8, 0, 0);
    buttonLayout->setSpacing(0);
    m_back = new QPushButton(buttons);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    m_back->setMinimumSize(124, 32);
    // Hidden at first and left unconnected by initConnect(); a subclass that shows it has to
    // connect it as well and move the step through setCurrentStep().
    m_back->hide();
    m_counter = new QLabel(QStringLiteral("(1/2)"), buttons);
    m_counter->setObjectName(QStringLiteral("label_5"));
    m_skip = new QPushButton(buttons);
    m_skip->setObjectName(QStringLiteral("pushButton"));
    m_skip->setMinimumSize(124, 32);
    m_skip->setStyleSheet(QStringLiteral("color: #A6A6A6; background: transparent;"));
    m_next = new QPushButton(buttons);
    m_next->setObjectName(QStringLiteral("pushButton_2"));
    m_next->setMinimumSize(124, 32);
    m_next->setStyleSheet(QStringLiteral("color: #1E1F22; background: #00FFE6; border-radius: 8px;"));
    buttonLayout->addWidget(m_back);
    buttonLayout->addWidget(m_counter);
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(m_skip);
    buttonLayout->addWidget(m_next);
    bodyLayout->addWidget(buttons);
}

GuideDialog::~GuideDialog() = default;

void GuideDialog::updateTextContent(int) {}

void GuideDialog::initTextContent() {}

void GuideDialog::setupUI()
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Without a translucent window the corners outside the card's 12 px radius would be filled in.
    setAttribute(Qt::WA_TranslucentBackground);
    addCloseButton();
    initTextContent();
}

void GuideDialog::addCloseButton()
{
    // Running setupUI() again keeps the existing cross. m_close is a QPointer, so it reads as null
    // once the button is deleted and a new one can be made.
    if (m_close)
        return;
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFixedSize(16, 16);
    m_close->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/close.svg")));
    m_close->setIconSize(QSize(16, 16));
    m_close->setFlat(true);
    m_close->setCursor(Qt::PointingHandCursor);
    // The cross belongs to no layout and is placed by hand: 482 - 16 - 16 puts it at x = 450,
    // leaving 16 px to the right edge. raise() keeps it above the card, which covers the dialog.
    m_close->move(width() - 16 - 16, 16);
    m_close->raise();
}

// Belongs after setupUI(), since the cross does not exist earlier and would stay unconnected. Call
// it once: a second call doubles the connections, and one click on next would then advance two
// steps.
void GuideDialog::initConnect()
{
    connect(m_next, &QPushButton::clicked, this, &GuideDialog::onNext);
    connect(m_skip, &QPushButton::clicked, this, &GuideDialog::onClose);
    if (m_close)
        connect(m_close, &QPushButton::clicked, this, &GuideDialog::onClose);
}

void GuideDialog::showFirstStep()
{
    m_currentStep = 0;
    updateTextContent(0);
}

void GuideDialog::onNext()
{
    // With m_stepCount = 3 the clicks lead to steps 1, 2 and 3. The text hook runs before the
    // range check, so overrides also receive 3, one past the last step, just before the reset to
    // 0.
    ++m_currentStep;
    updateTextContent(m_currentStep);
    if (m_currentStep >= m_stepCount) {
        m_currentStep = 0;
        updateTextContent(0);
        close();
        // Emitted after close(), so receivers find the dialog already hidden.
        emit sigClose();
    }
}

void GuideDialog::onClose()
{
    // On step 0 the card already shows the first texts, so the refresh is skipped.
    if (m_currentStep != 0) {
        m_currentStep = 0;
        updateTextContent(0);
    }
    close();
    emit sigClose();
}

void GuideDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}
