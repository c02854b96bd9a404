/*
 * Builds the style page and gathers its edits in one JSON font object, m_font, which feeds both
 * the sample key and the fontEdited signal. An incoming font is normalised and then shown in the
 * controls with m_loading set, so that filling them isn't taken for an edit. Switch, colour and
 * position changes are sent at once, while a typed size starts a single-shot timer whose timeout
 * sends it. Hiding the page flushes a size that still waits.
 */
#include "settingsstylepage.h"

#include "destructivecommand.h"
#include "devicemanager.h"
#include "outlinelabel.h"
#include "settingsalignselector.h"
#include "settingscard.h"
#include "settingscolorswatch.h"
#include "settingslayout.h"
#include "settingsline.h"
#include "settingsrow.h"
#include "settingsstrings.h"
#include "settingsswitch.h"
#include "settingstheme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Keys of the exchanged font object. Renaming one makes normalizedFontObject treat the incoming
// value as absent and put in its default.
const QString kFontName = QStringLiteral("FontName");
const QString kSize = QStringLiteral("Size");
const QString kWeight = QStringLiteral("Weight");
const QString kColor = QStringLiteral("Color");
const QString kAlign = QStringLiteral("Align");
const QString kShowTitle = QStringLiteral("ShowTitle");

bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == double(qint64(value.toDouble()));
}
}  // namespace

StylePreviewTile::StylePreviewTile(QWidget *parent) : QWidget(parent)
{
    setFixedSize(72, 72);
    m_logo = QPixmap(QStringLiteral(":/TaveloDeck/resource/logo.png"));
    m_label = new OutlineLabel(this);
    m_label->setGeometry(0, 0, 72, 72);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setText(QCoreApplication::translate("StylePreviewTile", "预览"));
    updateScaledLogo();
}

// Scales to device pixels: at a ratio of 1.5 a square logo becomes 108 x 108, and setting the
// ratio on the pixmap makes it count as 72 x 72 again.
void StylePreviewTile::updateScaledLogo()
{
    if (m_logo.isNull()) {
        m_scaledLogo = QPixmap();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    m_scaledLogo = m_logo.scaled(qRound(width() * ratio), qRound(height() * ratio), Qt::KeepAspectRatioByExpanding,
                                 Qt::SmoothTransformation);
    m_scaledLogo.setDevicePixelRatio(ratio);
}

void StylePreviewTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    const QSize wanted(qRound(width() * ratio), qRound(height() * ratio));
    // The ratio can change when the window moves to another screen, so the cached size is checked
    // at each paint.
    if (m_scaledLogo.isNull() || m_scaledLogo.size() != wanted)
        updateScaledLogo();
    QPainterPath clip;
    clip.addRoundedRect(rect(), 24, 24);
    painter.save();
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!m_scaledLogo.isNull())
        painter.drawPixmap(QRect(0, 0, width(), height()), m_scaledLogo);
    // Removes the clip, which would otherwise cut the corners of the border drawn next.
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SettingsTheme::BorderSubtle, 2));
    // The 2 pixel pen is centred on the path, so the inset of 1 keeps the whole stroke inside the
    // widget.
    painter.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 8, 8);
}

SettingsStylePreview::SettingsStylePreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_tile = new StylePreviewTile(this);
    layout->addWidget(m_tile, 0, Qt::AlignVCenter);
    m_titleLabel = new QLabel(SettingsStrings::stylePreviewTitle(), this);
    m_titleLabel->setProperty("role", QStringLiteral("title"));
    layout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    m_resetButton = makeSettingsButton(SettingsStrings::styleResetButton());
    // It puts back the defaults without asking.
    DestructiveCommand::markButton(m_resetButton);
    layout->addWidget(m_resetButton, 0, Qt::AlignVCenter);
    setFixedHeight(72);
    connect(m_resetButton, &QPushButton::clicked, this, &SettingsStylePreview::resetRequested);
}

void SettingsStylePreview::setFontObject(const QJsonObject &font)
{
    m_tile->label()->SetFontObject(font);
}

void SettingsStylePreview::updateTranslations()
{
    m_titleLabel->setText(SettingsStrings::stylePreviewTitle());
    m_resetButton->setText(SettingsStrings::styleResetButton());
}

// The order matters: loadFontObject stops the timer and fills the controls, so both must exist
// before it runs.
SettingsStylePage::SettingsStylePage(QWidget *parent) : SettingsPage(parent)
{
    m_emitTimer = new QTimer(this);
    m_emitTimer->setSingleShot(true);
    m_emitTimer->setInterval(300);
    connect(m_emitTimer, &QTimer::timeout, this, &SettingsStylePage::emitFont);
    buildUi();
    loadFontObject(defaultFontObject());
    setFixedHeight(516);
}

QSize SettingsStylePage::sizeHint() const
{
    return QSize(720, 516);
}

QJsonObject SettingsStylePage::defaultFontObject()
{
    return DeviceManager::defaultTitleFont();
}

// Returns a copy in which missing or unusable values are replaced and unknown keys are kept; an
// empty object gives the full defaults. Size 25 becomes 18, size 10.5 becomes 10 and a position of
// "left" becomes "bottom". Weight and ShowTitle are filled in only when absent, without a check of
// their type.
QJsonObject SettingsStylePage::normalizedFontObject(const QJsonObject &font)
{
    if (font.isEmpty())
        return defaultFontObject();
    QJsonObject out = font;
    if (!out.value(kFontName).isString() || out.value(kFontName).toString().isEmpty())
        out.insert(kFontName, QStringLiteral("Source Han Sans SC"));
    if (!out.contains(kWeight))
        out.insert(kWeight, 80);
    const int size = isInteger(out.value(kSize)) ? out.value(kSize).toInt() : 10;
    out.insert(kSize, qBound(6, size, 18));
    const qint64 color = isInteger(out.value(kColor)) ? qint64(out.value(kColor).toDouble()) : 0xFFFFFF;
    // Keeps the low 24 bits, so 0xFF112233 is stored as 0x112233.
    out.insert(kColor, int(color & 0xFFFFFF));
    const QString align = out.value(kAlign).toString();
    if (!out.value(kAlign).isString()
        || (align != QLatin1String("top") && align != QLatin1String("center") && align != QLatin1String("bottom")))
        out.insert(kAlign, QStringLiteral("bottom"));
    if (!out.contains(kShowTitle))
        out.insert(kShowTitle, true);
    return out;
}

void SettingsStylePage::buildUi()
{
    m_preview = new SettingsStylePreview(this);
    addCard(m_preview);
    m_showTitleSwitch = new SettingsSwitch(this);
    m_sizeEdit = new QLineEdit(this);
    m_sizeEdit->setFixedSize(96, 32);
    m_sizeEdit->setMaxLength(2);
    // Wider than the allowed 6 to 18: QLineEdit reports the end of editing only for acceptable
    // input, so a 3 or a 25 still reaches commitSizeInput and is clamped there.
    m_sizeEdit->setValidator(new QIntValidator(0, 99, m_sizeEdit));
    m_sizeEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_sizeEdit->setCursor(Qt::IBeamCursor);
    m_colorSwatch = new SettingsColorSwatch(this);
    m_alignSelector = new SettingsAlignSelector(this);

    m_showTitleLine = (new SettingsLine(SettingsStrings::styleKeyTitle(), QString()))->addControl(m_showTitleSwitch);
    m_sizeLine = (new SettingsLine(SettingsStrings::styleFontSizeTitle(), QString()))->addControl(m_sizeEdit);
    m_colorLine = (new SettingsLine(SettingsStrings::styleFontColorTitle(), QString()))->addControl(m_colorSwatch);
    m_alignLine = (new SettingsLine(SettingsStrings::styleTitlePositionTitle(), QString()))->addControl(m_alignSelector);
    auto *card = new SettingsCard;
    for (SettingsLine *line : {m_showTitleLine, m_sizeLine, m_colorLine, m_alignLine})
        card->addRow(new SettingsRow(line));
    addCard(card);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->addStretch(1);

    connect(m_preview, &SettingsStylePreview::resetRequested, this, &SettingsStylePage::resetToDefaults);
    connect(m_showTitleSwitch, &SettingsSwitch::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        m_font.insert(kShowTitle, on);
        commitAndEmit();
    });
    // textEdited fires for typing, not for setText. A value outside 6 to 18 is left alone because
    // it may be half typed: the 1 of 12 changes nothing, then 12 is stored, previewed and
    // scheduled.
    connect(m_sizeEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_loading)
            return;
        bool ok = false;
        const int size = text.toInt(&ok);
        if (ok && size >= 6 && size <= 18 && size != m_font.value(kSize).toInt(10)) {
            m_font.insert(kSize, size);
            applyPreview();
            scheduleApply();
        }
    });
    // The validator doesn't accept an empty field, so the two signals below stay silent for it;
    // the filter catches Return and the loss of focus in that case too.
    m_sizeEdit->installEventFilter(this);
    connect(m_sizeEdit, &QLineEdit::returnPressed, this, &SettingsStylePage::commitSizeInput);
    connect(m_sizeEdit, &QLineEdit::editingFinished, this, &SettingsStylePage::commitSizeInput);
    connect(m_colorSwatch, &SettingsColorSwatch::colorChanged, this, [this](const QColor &color) {
        if (m_loading)
            return;
        m_font.insert(kColor, int(color.rgb() & 0xFFFFFF));
        commitAndEmit();
    });
    connect(m_alignSelector, &SettingsAlignSelector::alignChanged, this, [this](const QString &align) {
        if (m_loading)
            return;
        m_font.insert(kAlign, align);
        commitAndEmit();
    });
}

// Sends an edit at once. commitSizeInput may add a typed size to m_font and start the timer, so
// the stop has to come after it: one signal then carries both changes and no second one follows
// 300 ms later.
void SettingsStylePage::commitAndEmit()
{
    applyPreview();
    commitSizeInput();
    m_emitTimer->stop();
    emit fontEdited(m_font);
}

// Replaces the edited font without emitting fontEdited. The timer is stopped first, since a
// timeout left over from the old font would send the newly loaded one as if it had been edited.
void SettingsStylePage::loadFontObject(const QJsonObject &font)
{
    m_emitTimer->stop();
    m_font = normalizedFontObject(font);
    m_loading = true;
    m_showTitleSwitch->setInitialChecked(m_font.value(kShowTitle).toBool(true));
    m_sizeEdit->setText(QString::number(m_font.value(kSize).toInt(10)));
    m_colorSwatch->setColor(QColor::fromRgb(QRgb(0xFF000000u | uint(m_font.value(kColor).toInt(0xFFFFFF)))), false);
    m_alignSelector->setAlign(m_font.value(kAlign).toString());
    m_loading = false;
    applyPreview();
}

// Loading discards a size that still waits, so a caller that wants it sent has to call
// flushPending first.
void SettingsStylePage::setFontObject(const QJsonObject &font)
{
    loadFontObject(font);
}

// Loading is silent, so the reset emits the defaults itself.
void SettingsStylePage::resetToDefaults()
{
    m_emitTimer->stop();
    loadFontObject(defaultFontObject());
    emit fontEdited(m_font);
}

// Brings field and font into agreement: 3 becomes 6, 25 becomes 18, and an empty field gets the
// stored size back. One press of Return can lead here several times; the later calls find the size
// already stored and leave the timer alone.
void SettingsStylePage::commitSizeInput()
{
    if (m_loading)
        return;
    const int current = m_font.value(kSize).toInt(10);
    bool ok = false;
    const int typed = m_sizeEdit->text().toInt(&ok);
    if (!ok) {
        m_sizeEdit->setText(QString::number(current));
        return;
    }
    const int clamped = qBound(6, typed, 18);
    if (clamped != typed)
        m_sizeEdit->setText(QString::number(clamped));
    if (clamped == current)
        return;
    m_font.insert(kSize, clamped);
    applyPreview();
    scheduleApply();
}

void SettingsStylePage::emitFont()
{
    emit fontEdited(m_font);
}

// Commits first, because a typed 25 isn't in m_font yet; the commit clamps it and starts the
// timer, and a running timer is the sign that something waits. With no change nothing is emitted.
void SettingsStylePage::flushPending()
{
    commitSizeInput();
    if (m_emitTimer->isActive()) {
        m_emitTimer->stop();
        emit fontEdited(m_font);
    }
}

// Emits even when nothing has changed, unlike flushPending.
void SettingsStylePage::applyNow()
{
    commitSizeInput();
    m_emitTimer->stop();
    emit fontEdited(m_font);
}

void SettingsStylePage::applyPreview()
{
    m_preview->setFontObject(m_font);
}

// Starting a running timer restarts it, so the signal comes 300 ms after the last change, not
// after the first.
void SettingsStylePage::scheduleApply()
{
    m_emitTimer->start();
}

void SettingsStylePage::updateTranslations()
{
    m_preview->updateTranslations();
    m_showTitleLine->setTitle(SettingsStrings::styleKeyTitle());
    m_sizeLine->setTitle(SettingsStrings::styleFontSizeTitle());
    m_colorLine->setTitle(SettingsStrings::styleFontColorTitle());
    m_alignLine->setTitle(SettingsStrings::styleTitlePositionTitle());
}

// Commits the size on the way and leaves it to the base class whether the event is stopped.
bool SettingsStylePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sizeEdit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                commitSizeInput();
        } else if (event->type() == QEvent::FocusOut) {
            commitSizeInput();
        }
    }
    return SettingsPage::eventFilter(watched, event);
}

void SettingsStylePage::hideEvent(QHideEvent *event)
{
    flushPending();
    SettingsPage::hideEvent(event);
}
