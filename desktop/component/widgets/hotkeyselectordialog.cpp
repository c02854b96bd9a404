#include "hotkeyselectordialog.h"

#include "confirmdialogimpl.h"
#include "hoverfadebuttons.h"
#include "widgetkitlog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {
const char kCategoryStyle[] =
    "\nQPushButton {\n    background: transparent;\n    border: 1px solid transparent;\n    border-radius: 4px;\n"
    "    color: #FFFFFF;\n    text-align: left;\n    padding-left: 8px;\n    font-size: 14px;\n}\n"
    "QPushButton:checked {\n    background: rgba(0, 255, 230, 26);\n    border: 1px solid #00ffe6;\n"
    "    color: #00ffe6;\n}\n";
const char kKeyStyle[] =
    "\nQPushButton {\n    background: transparent;\n    border: 1px solid transparent;\n    border-radius: 4px;\n"
    "    color: #FFFFFF;\n    font-size: 14px;\n    padding: 0 4px;\n}\nQPushButton:checked {\n"
    "    background: rgba(0, 255, 230, 26);\n    border: 1px solid #00ffe6;\n    color: #00ffe6;\n}\n";
const char kModeStyle[] =
    "QToolButton { background: transparent; border: 1px solid transparent; border-radius: 4px; }"
    "QToolButton:checked { background: rgba(0, 255, 230, 26); border: 1px solid #00ffe6; }";

bool isCjk(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul;
}

bool isBreakSpace(QChar c)
{
    return c.isSpace() || c.unicode() == 0x85 || c.unicode() == 0xA0;
}

QIcon twoStateIcon(const QString &off, const QString &on)
{
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}
}

HotkeySelectorDialog::HotkeySelectorDialog(const QString &hotkey, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ensureWidgetKitResources();
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(568, 468);

    m_commitTimer = new QTimer(this);
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(500);
    connect(m_commitTimer, &QTimer::timeout, this, [this] { setCapturing(false); });

    m_hoverBorder = new QFrame(this);
    m_hoverBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hoverBorder->setStyleSheet(QStringLiteral(
        "QFrame { background: transparent; border: 1px solid #00ffe6; border-radius: 4px; }"));
    m_hoverOpacity = new QGraphicsOpacityEffect(m_hoverBorder);
    m_hoverOpacity->setOpacity(0);
    m_hoverBorder->setGraphicsEffect(m_hoverOpacity);
    m_hoverBorder->hide();
    m_hoverFade = new QVariantAnimation(this);
    m_hoverFade->setDuration(300);
    m_hoverFade->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_hoverFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hoverAlpha = value.toDouble();
        refreshHoverBorder();
    });
    connect(m_hoverFade, &QVariantAnimation::finished, this, [this] {
        m_hoverAlpha = 0;
        m_hoverTarget = nullptr;
        refreshHoverBorder();
    });

    buildUi();
    m_hoverBorder->raise();
    parseHotkey(hotkey);
    {
        const QSignalBlocker keyboard(m_keyboardModeButton);
        const QSignalBlocker mouse(m_mouseModeButton);
        const QSignalBlocker sides(m_leftRightCheckBox);
        m_keyboardModeButton->setChecked(m_mode == KeyboardMode);
        m_mouseModeButton->setChecked(m_mode == MouseMode);
        m_leftRightCheckBox->setChecked(m_distinguish);
    }
    updateModeUi();
    rebuildCategorySidebar();
    rebuildKeyGrid();
    refreshAllKeyButtons();
    updatePreview();
    m_initialHotkey = buildHotkey();
}

HotkeySelectorDialog::~HotkeySelectorDialog()
{
    uninstallCaptureHook();
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
}

void HotkeySelectorDialog::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setStyleSheet(QStringLiteral(
        "QFrame#card { background: #313338; border: 1px solid #4f5058; border-radius: 12px; }"));
    outer->addWidget(m_card);

    m_inputFrame = new QFrame(m_card);
    m_inputFrame->setObjectName(QStringLiteral("hotkeyInputFrame"));
    auto *inputLayout = new QHBoxLayout(m_inputFrame);
    inputLayout->setContentsMargins(8, 0, 8, 0);
    inputLayout->setSpacing(6);
    m_inputField = new QLineEdit(m_inputFrame);
    m_inputField->setReadOnly(true);
    m_inputField->setAlignment(Qt::AlignCenter);
    m_inputField->setFocusPolicy(Qt::NoFocus);
    m_inputField->setCursor(Qt::IBeamCursor);
    m_inputField->setPlaceholderText(QCoreApplication::translate("UiStrings", "按下键位或从下方添选"));
    QPalette palette = m_inputField->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, QColor(QStringLiteral("#a6a6a6")));
    m_inputField->setPalette(palette);
    m_inputField->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; border: 0px; color: #00ffe6; font-size: 14px; font-weight: bold; }"));
    inputLayout->addWidget(m_inputField, 1);
    m_clearButton = new QToolButton(m_inputFrame);
    m_clearButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/widgets/images/icon_close.svg")));
    m_clearButton->setIconSize(QSize(16, 16));
    m_clearButton->setCursor(Qt::PointingHandCursor);
    m_clearButton->setStyleSheet(QStringLiteral("QToolButton { border: 0px; background: transparent; }"));
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, &HotkeySelectorDialog::onClear);
    inputLayout->addWidget(m_clearButton, 0);
    updateInputFrameStyle();

    auto makeModeButton = [this] {
        auto *button = new HoverFadeToolButton(m_card);
        button->setBaseColor(QColor(QStringLiteral("#18191b")));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(24, 24));
        button->setStyleSheet(QLatin1String(kModeStyle));
        return button;
    };
    m_mouseModeButton = makeModeButton();
    m_keyboardModeButton = makeModeButton();
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(m_keyboardModeButton, KeyboardMode);
    m_modeGroup->addButton(m_mouseModeButton, MouseMode);
    connect(m_modeGroup, &QButtonGroup::idToggled, this, &HotkeySelectorDialog::onModeToggled);

    m_titleLabel = new QLabel(m_card);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #dfdedf; font-size: 14px; font-weight: bold;"));

    m_sidebar = new QFrame(m_card);
    m_sidebar->setStyleSheet(QStringLiteral("QFrame { background: #1e1f22; border-radius: 8px; }"));
    m_sidebarLayout = new QVBoxLayout(m_sidebar);
    // Narrow side margins leave the category names room for their longest translations.
    m_sidebarLayout->setContentsMargins(4, 8, 4, 8);
    m_sidebarLayout->setSpacing(8);
    m_sidebarLayout->addStretch();
    m_categoryGroup = new QButtonGroup(this);
    m_categoryGroup->setExclusive(true);

    m_keyGrid = new QFrame(m_card);
    m_keyGrid->setStyleSheet(QStringLiteral("QFrame { background: #1e1f22; border-radius: 8px; }"));

    m_leftRightText = QCoreApplication::translate("UiStrings", "区分左/右修饰键");
    m_leftRightCheckBox = new HoverFadeCheckBox(m_leftRightText, m_card);
    m_leftRightCheckBox->setFocusPolicy(Qt::NoFocus);
    m_leftRightCheckBox->setCursor(Qt::PointingHandCursor);
    m_leftRightCheckBox->setStyleSheet(QStringLiteral(
        "QCheckBox { color: #FFFFFF; font-size: 14px; spacing: 8px; }QCheckBox::indicator { width: 20px; "
        "height: 20px; }QCheckBox::indicator:unchecked { image: url(:/resource/images/option_off.svg); }"
        "QCheckBox::indicator:checked { image: url(:/resource/images/option_on.svg); }"));
    connect(m_leftRightCheckBox, &QCheckBox::toggled, this, &HotkeySelectorDialog::onDistinguishToggled);

    m_exitButton = new QPushButton(QCoreApplication::translate("UiStrings", "退出"), m_card);
    m_exitButton->setFocusPolicy(Qt::NoFocus);
    m_exitButton->setCursor(Qt::PointingHandCursor);
    m_exitButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #404249; border: none; border-radius: 16px; color: #FFFFFF; font-size: 14px; "
        "padding: 0 20px; }QPushButton:hover { background: #4a4b52; }"));
    connect(m_exitButton, &QPushButton::clicked, this, &HotkeySelectorDialog::onExit);
    m_saveButton = new QPushButton(QCoreApplication::translate("UiStrings", "保存"), m_card);
    m_saveButton->setFocusPolicy(Qt::NoFocus);
    m_saveButton->setCursor(Qt::PointingHandCursor);
    m_saveButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #00ffe6; border: none; border-radius: 16px; color: #1e1f22; font-size: 14px; "
        "padding: 0 20px; }QPushButton:hover { background: #33ffe9; }"));
    connect(m_saveButton, &QPushButton::clicked, this, &HotkeySelectorDialog::onSave);
    layoutControls();
}

void HotkeySelectorDialog::layoutControls()
{
    m_inputFrame->setGeometry(16, 16, 440, 40);
    m_mouseModeButton->setGeometry(464, 16, 40, 40);
    m_keyboardModeButton->setGeometry(512, 16, 40, 40);
    m_titleLabel->setGeometry(16, 72, m_titleLabel->sizeHint().width(), 20);
    m_sidebar->setGeometry(16, 100, 160, 296);
    m_keyGrid->setGeometry(184, 100, 368, 296);
    for (QWidget *w : {static_cast<QWidget *>(m_leftRightCheckBox), static_cast<QWidget *>(m_exitButton),
                       static_cast<QWidget *>(m_saveButton)})
        w->ensurePolished();
    const int saveWidth = m_saveButton->sizeHint().width();
    const int saveLeft = 551 - saveWidth + 1;
    const int exitWidth = m_exitButton->sizeHint().width();
    const int exitLeft = saveLeft - 16 - exitWidth;

    // The check box stays beside the buttons when its text fits left of them; a longer one (as
    // in German) takes a row of its own above them, the window growing by that row, and is
    // elided (shown whole in its tool tip) only beyond the whole row.
    m_leftRightCheckBox->setText(m_leftRightText);
    m_leftRightCheckBox->setToolTip(QString());
    int width = m_leftRightCheckBox->sizeHint().width();
    const int besideButtons = exitLeft - 16 - 16;
    const bool ownRow = width > besideButtons;
    const int room = ownRow ? 551 - 16 + 1 : besideButtons;
    if (width > room) {
        const QFontMetrics metrics(m_leftRightCheckBox->font());
        const int textRoom = room - (width - metrics.horizontalAdvance(m_leftRightText));
        m_leftRightCheckBox->setText(metrics.elidedText(m_leftRightText, Qt::ElideRight, textRoom));
        m_leftRightCheckBox->setToolTip(m_leftRightText);
        width = room;
    }
    const int buttonsTop = ownRow ? 411 + 40 : 411;
    m_leftRightCheckBox->setGeometry(16, 411, width, 32);
    m_saveButton->setGeometry(saveLeft, buttonsTop, saveWidth, 32);
    m_exitButton->setGeometry(exitLeft, buttonsTop, exitWidth, 32);
    setFixedSize(568, buttonsTop + 32 + 25);
}

void HotkeySelectorDialog::updateModeUi()
{
    m_titleLabel->setText(m_mode == MouseMode ? QCoreApplication::translate("UiStrings", "添选鼠标键位") : QCoreApplication::translate("UiStrings", "添加键盘键位"));
    m_mouseModeButton->setIcon(twoStateIcon(QStringLiteral(":/TaveloDeck/widgets/images/icon_mouse.svg"),
                                            QStringLiteral(":/TaveloDeck/widgets/images/icon_mouse_active.svg")));
    m_keyboardModeButton->setIcon(
        twoStateIcon(QStringLiteral(":/TaveloDeck/widgets/images/icon_keyboard.svg"),
                     QStringLiteral(":/TaveloDeck/widgets/images/icon_keyboard_active.svg")));
    layoutControls();
}

void HotkeySelectorDialog::rebuildCategorySidebar()
{
    for (QPushButton *button : std::as_const(m_categoryButtons)) {
        m_sidebarLayout->removeWidget(button);
        m_categoryGroup->removeButton(button);
        // Hidden at once: inside the dialog's own event loop the deletion waits until it closes,
        // and a stale button would show over the new ones.
        button->hide();
        button->deleteLater();
    }
    m_categoryButtons.clear();
    const QList<Category> shown = m_mode == MouseMode
        ? QList<Category>{MouseButtons}
        : QList<Category>{ModifierKeys, Letters, NumbersSymbols, FunctionKeys, FKeys, NumericKeypad};
    for (Category category : shown) {
        auto *button = new HoverFadePushButton(categoryTitle(category), m_sidebar);
        button->setCheckable(true);
        button->setFixedHeight(40);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(8, 8));
        button->setStyleSheet(QLatin1String(kCategoryStyle));
        m_categoryGroup->addButton(button, category);
        m_sidebarLayout->insertWidget(m_sidebarLayout->count() - 1, button);
        connect(button, &QPushButton::clicked, this, [this, category] { onCategoryClicked(category); });
        m_categoryButtons.append(button);
    }
    if (!shown.contains(m_category))
        m_category = m_mode == MouseMode ? MouseButtons : ModifierKeys;
    if (QAbstractButton *current = m_categoryGroup->button(m_category))
        current->setChecked(true);
}

QString HotkeySelectorDialog::fitKeyLabel(const QString &label, const QFont &font, int limit)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(label) <= limit)
        return label;
    int found = -1;
    for (int i = 1; i < label.size(); ++i) {
        const bool allowed = isBreakSpace(label.at(i - 1)) || (isCjk(label.at(i - 1)) && isCjk(label.at(i)));
        if (!allowed)
            continue;
        if (metrics.horizontalAdvance(label.left(i)) > limit)
            break;
        found = i;
    }
    if (found < 0) {
        for (int i = label.size() - 1; i >= 1; --i) {
            if (metrics.horizontalAdvance(label.left(i)) <= limit) {
                found = i;
                break;
            }
        }
    }
    if (found < 0)
        return metrics.elidedText(label, Qt::ElideRight, limit);
    const QString first = label.left(found).trimmed();
    QString second = label.mid(found).trimmed();
    if (metrics.horizontalAdvance(second) > limit)
        second = metrics.elidedText(second, Qt::ElideRight, limit);
    return first + QLatin1Char('\n') + second;
}

void HotkeySelectorDialog::rebuildKeyGrid()
{
    for (QPushButton *button : std::as_const(m_keyButtons)) {
        button->setParent(nullptr);
        button->deleteLater();
    }
    m_keyButtons.clear();
    const int columns = categoryColumnCount(m_category);
    QList<KeyDef> cells;
    if (m_category == ModifierKeys) {
        for (const QString &token : modifierTokens(m_distinguish))
            cells.append(KeyDef{modifierDisplay(token), token, 1, false});
    } else {
        cells = categoryKeyDefsFor(m_category, layoutIsGerman());
    }
    int c = 0;
    int r = 0;
    for (const KeyDef &cell : std::as_const(cells)) {
        if (cell.spacer) {
            const int e = c + cell.span;
            if (e >= columns) {
                c = 0;
                ++r;
            } else {
                c = e;
            }
            continue;
        }
        int column = c;
        if (c + cell.span > columns) {
            column = 0;
            ++r;
        }
        auto *button = new HoverFadePushButton(m_keyGrid);
        button->setBaseColor(QColor(QStringLiteral("#313338")));
        button->setCheckable(true);
        button->setStyleSheet(QLatin1String(kKeyStyle));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("store", cell.token);
        const int width = cell.span >= 2 ? 136 : 64;
        button->setGeometry(column * 72 + 8, r * 48 + 8, width, 40);
        QFont font = button->font();
        font.setPixelSize(14);
        button->setText(fitKeyLabel(cell.label, font, width - 10));
        connect(button, &QPushButton::clicked, this, &HotkeySelectorDialog::onKeyClicked);
        button->show();
        m_keyButtons.append(button);
        if (column + cell.span >= columns) {
            c = 0;
            ++r;
        } else {
            c = column + cell.span;
        }
    }
}

void HotkeySelectorDialog::refreshAllKeyButtons()
{
    for (QPushButton *button : std::as_const(m_keyButtons)) {
        const QSignalBlocker blocker(button);
        const QString token = button->property("store").toString();
        button->setChecked(m_category == ModifierKeys ? m_modifiers.contains(token) : token == m_mainKey);
    }
}

void HotkeySelectorDialog::onKeyClicked()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    m_started = false;
    if (m_category == ModifierKeys) {
        const QStringList allowed = modifierTokens(m_distinguish);
        QStringList chosen;
        for (QPushButton *button : std::as_const(m_keyButtons)) {
            const QString token = button->property("store").toString();
            if (button->isChecked() && allowed.contains(token))
                chosen.append(token);
        }
        m_modifiers = orderedModifiers(chosen);
        refreshAllKeyButtons();
    } else if (clicked->isChecked()) {
        for (QPushButton *button : std::as_const(m_keyButtons)) {
            if (button != clicked) {
                const QSignalBlocker blocker(button);
                button->setChecked(false);
            }
        }
        m_mainKey = clicked->property("store").toString();
    } else {
        m_mainKey.clear();
    }
    updatePreview();
}

void HotkeySelectorDialog::onClear()
{
    m_modifiers.clear();
    m_mainKey.clear();
    m_started = false;
    refreshAllKeyButtons();
    updatePreview();
}

void HotkeySelectorDialog::onModeToggled(int id, bool checked)
{
    if (!checked)
        return;
    m_mode = id;
    m_category = categoryForMainKey();
    updateModeUi();
    rebuildCategorySidebar();
    rebuildKeyGrid();
    refreshAllKeyButtons();
    updatePreview();
}

void HotkeySelectorDialog::onDistinguishToggled(bool on)
{
    m_distinguish = on;
    const bool hadFn = m_modifiers.contains(QStringLiteral("Fn"));
    m_modifiers.clear();
    if (hadFn)
        m_modifiers.append(QStringLiteral("Fn"));
    if (m_category == ModifierKeys) {
        rebuildKeyGrid();
        refreshAllKeyButtons();
    }
    updatePreview();
}

void HotkeySelectorDialog::onCategoryClicked(int category)
{
    m_category = static_cast<Category>(category);
    rebuildKeyGrid();
    refreshAllKeyButtons();
}

void HotkeySelectorDialog::updatePreview()
{
    const QString text = displayHotkey();
    m_inputField->setText(text);
    m_clearButton->setVisible(!text.isEmpty());
    updateCategoryDots();
}

void HotkeySelectorDialog::updateCategoryDots()
{
    QPixmap dot(8, 8);
    dot.fill(Qt::transparent);
    {
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#00ffe6")));
        painter.drawEllipse(QRectF(2, 2, 4, 4));
    }
    const bool german = layoutIsGerman();
    for (QPushButton *button : std::as_const(m_categoryButtons)) {
        const auto category = static_cast<Category>(m_categoryGroup->id(button));
        bool marked = false;
        if (category == ModifierKeys) {
            marked = !m_modifiers.isEmpty();
        } else if (!m_mainKey.isEmpty()) {
            for (const KeyDef &cell : categoryKeyDefsFor(category, german)) {
                if (!cell.spacer && cell.token == m_mainKey) {
                    marked = true;
                    break;
                }
            }
        }
        button->setIcon(marked ? QIcon(dot) : QIcon());
    }
}

void HotkeySelectorDialog::updateInputFrameStyle()
{
    m_inputFrame->setStyleSheet(
        QStringLiteral("QFrame#hotkeyInputFrame { background: #18191b; border: 1px solid %1; border-radius: 4px; }")
            .arg(m_capturing ? QStringLiteral("#00ffe6") : QStringLiteral("transparent")));
}

QWidget *HotkeySelectorDialog::hoverTargetUnderCursor() const
{
    const QPoint cursor = QCursor::pos();
    for (QToolButton *button : {m_mouseModeButton, m_keyboardModeButton}) {
        if (button->isVisible() && QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(cursor))
            return button;
    }
    return nullptr;
}

void HotkeySelectorDialog::updateHoverTarget()
{
    QWidget *target = hoverTargetUnderCursor();
    QWidget *current = m_hoverTarget;
    if (target != current && target) {
        m_hoverFade->stop();
        m_hoverTarget = target;
        m_hoverAlpha = 1;
        refreshHoverBorder();
        m_hoverBorder->raise();
    } else if (target != current && !target && current
               && m_hoverFade->state() != QAbstractAnimation::Running) {
        m_hoverFade->setStartValue(m_hoverAlpha);
        m_hoverFade->setEndValue(0.0);
        m_hoverFade->start();
    } else if (target == current && target && m_hoverFade->state() == QAbstractAnimation::Running) {
        m_hoverFade->stop();
        m_hoverAlpha = 1;
        refreshHoverBorder();
    }
}

double HotkeySelectorDialog::effectiveHoverAlpha(double alpha) const
{
    auto *button = qobject_cast<QToolButton *>(m_hoverTarget.data());
    const bool modeButton = button == m_mouseModeButton || button == m_keyboardModeButton;
    return alpha > 0 && modeButton && !button->isChecked() ? alpha : 0;
}

void HotkeySelectorDialog::refreshHoverBorder()
{
    if (m_hoverTarget) {
        const QRect rect(m_hoverTarget->mapTo(this, QPoint(0, 0)), m_hoverTarget->size());
        if (m_hoverBorder->geometry() != rect)
            m_hoverBorder->setGeometry(rect);
    }
    const double alpha = effectiveHoverAlpha(m_hoverAlpha);
    m_hoverOpacity->setOpacity(alpha);
    m_hoverBorder->setVisible(alpha > 0);
}

void HotkeySelectorDialog::resetHoverBorder()
{
    m_hoverFade->stop();
    m_hoverAlpha = 0;
    m_hoverTarget = nullptr;
    refreshHoverBorder();
}

void HotkeySelectorDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void HotkeySelectorDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_dragging) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - m_dragOffset);
    event->accept();
}

void HotkeySelectorDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    event->accept();
}

void HotkeySelectorDialog::onExit()
{
    if (buildHotkey() == m_initialHotkey) {
        reject();
        return;
    }
    auto *overlay = new QWidget(this);
    overlay->setObjectName(QStringLiteral("unsaveExitOverlay"));
    overlay->setGeometry(rect());
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(QStringLiteral(
        "QWidget#unsaveExitOverlay { background: rgba(0, 0, 0, 128); border-radius: 12px; }"));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->show();
    overlay->raise();
    auto *question = new ConfirmDialogImpl(DialogQuitWithoutSaving, nullptr);
    question->move(frameGeometry().center() - QPoint(question->width() / 2, question->height() / 2));
    const int answer = question->exec();
    overlay->hide();
    overlay->deleteLater();
    delete question;
    if (answer == QDialog::Accepted)
        reject();
}

void HotkeySelectorDialog::onSave()
{
    accept();
}
