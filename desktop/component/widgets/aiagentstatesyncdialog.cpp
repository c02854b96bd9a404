/*
 * Builds a consent card centred in its dialog and turns its two buttons into a signal followed by
 * a dialog result. The checkbox feeds updateConfirmEnabled(), which decides whether the enable
 * button can be clicked; the constructor also calls it once, after both widgets exist. The policy
 * link runs from the interface language to a URL and on to an opener. The web origin and the
 * opener are process-wide values shared by all instances, so the static setters affect dialogs
 * that are already open too.
 */
#include "aiagentstatesyncdialog.h"
#include "systemopener.h"

#include "qborderwidget.h"
#include "settingsapplicationport.h"

#include <decktypes.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAgentSyncDialog, "tavelo.agentsyncdialog")

namespace {
// Returns a reference so that setWebOrigin() can overwrite the value. privacyPolicyUrl() appends a
// path that begins with a slash, so the origin is expected without one at its end.
QString &webOrigin()
{
    static QString origin = QStringLiteral("https://www.tavelo.com");
    return origin;
}

// An empty function means no replacement is set; openPrivacyPolicy() tests for that before
// calling, since calling an empty std::function throws.
std::function<bool(const QUrl &)> &urlOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

// Paints one SVG over its whole area.
class SvgIconWidget : public QWidget
{
public:
    // The renderer is a child of the widget and is deleted with it.
    SvgIconWidget(const QString &path, QWidget *parent) : QWidget(parent), m_renderer(new QSvgRenderer(path, this)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An icon that fails to load leaves the area blank, and the row keeps its layout because
        // the caller fixes the size.
        if (m_renderer->isValid())
            m_renderer->render(&painter, QRectF(rect()));
    }

private:
    QSvgRenderer *m_renderer;
};

// The weight rule is a whole optional fragment with its own leading space: size 18 and bold give
// "font-size: 18px; font-weight: bold; }", without bold just "font-size: 18px; }".
QString labelStyle(const char *colour, int size, bool bold)
{
    return QStringLiteral("QLabel { color: %1; background: transparent; font-family: 'Source Han Sans SC'; "
                          "font-size: %2px;%3 }")
        .arg(QLatin1String(colour))
        .arg(size)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}
}  // namespace

AiAgentStateSyncDialog::AiAgentStateSyncDialog(Trigger trigger, QWidget *parent)
    : ScrimDialog(parent), m_trigger(trigger)
{
    setObjectName(QStringLiteral("aiAgentStateSyncDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *card = new QBorderWidget(this, 12, QColor(QStringLiteral("#65686D")), QColor(QStringLiteral("#313338")), 1);
    card->setFixedWidth(480);
    // Equal stretches on both sides here, and above and below in the outer layout, keep the
    // fixed-width card in the middle at any dialog size.
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(0);
    m_title = new QLabel(card);
    m_title->setObjectName(QStringLiteral("agentSyncTitle"));
    m_title->setWordWrap(true);
    m_title->setMinimumHeight(24);
    m_title->setStyleSheet(labelStyle(TEXT_WHITE, 18, true));
    // SwitchedOn asks whether to enable the sync; LightWorkMode says that the feature being
    // activated needs it. The rest of the card is the same for both.
    if (trigger == SwitchedOn)
        m_title->setText(tr("是否启用 Agent 状态同步？"));
    else if (trigger == LightWorkMode)
        m_title->setText(tr("激活此功能，需开启 Agent 状态同步"));
    m_description = new QLabel(
        tr("将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。\n后续可在设置中开关此功能。"), card);
    m_description->setWordWrap(true);
    m_description->setStyleSheet(labelStyle("#A6A6A6", 14, false));
    auto *whenEnabled = new QLabel(tr("启用后"), card);
    whenEnabled->setStyleSheet(labelStyle(TEXT_WHITE, 14, true));

    layout->addWidget(m_title);
    layout->addSpacing(16);
    layout->addWidget(m_description);
    layout->addSpacing(12);
    layout->addWidget(whenEnabled);
    layout->addSpacing(16);
    layout->addWidget(createBulletRow(tr("读取会话信息，仅用于设备展示"), card));
    layout->addSpacing(16);
    layout->addWidget(createBulletRow(tr("所有数据均在本机处理，不会上传至服务器"), card));
    layout->addSpacing(20);
    // This creates m_agree and connects its toggled signal while m_enable is still null. Nothing
    // may toggle the box before the buttons are made below, because the connected method
    // dereferences both.
    layout->addWidget(createAgreeRow(card));
    layout->addSpacing(24);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_decline = new QPushButton(tr("暂不开启"), card);
    m_decline->setObjectName(QStringLiteral("agentSyncDecline"));
    m_enable = new QPushButton(tr("开启"), card);
    m_enable->setObjectName(QStringLiteral("agentSyncEnable"));
    for (QPushButton *button : {m_decline, m_enable}) {
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
    }
    m_decline->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: %2px; "
                       "padding: 6px 12px; font-family: 'Source Han Sans SC'; font-size: 14px; }")
            .arg(QStringLiteral("#A6A6A6"))
            .arg(8));
    // The three-string arg() fills %1 to %3 in one step and leaves %4 for the radius. %1 also
    // serves the disabled rule, so a disabled button keeps its background and only its text colour
    // changes.
    m_enable->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %4px; padding: 6px 16px; "
                       "font-family: 'Source Han Sans SC'; font-size: 14px; }QPushButton:disabled { background: %1; "
                       "color: %3; }")
            .arg(QLatin1String(CYAN), QLatin1String(TEXT_ON_CYAN), QLatin1String(TEXT_DISABLED))
            .arg(8));
    buttons->addStretch();
    buttons->addWidget(m_decline);
    buttons->addWidget(m_enable);
    layout->addLayout(buttons);

    // The signal goes out before reject(), so directly connected listeners run before exec()
    // returns. Escape also rejects a QDialog but doesn't pass through here, so use the result of
    // exec(), not syncDeclined, to catch every refusal.
    connect(m_decline, &QPushButton::clicked, this, [this] {
        emit syncDeclined();
        reject();
    });
    // Reached only with the box ticked, because a disabled button emits no clicked signal.
    connect(m_enable, &QPushButton::clicked, this, [this] {
        emit syncEnabled();
        accept();
    });
    // toggled fires only on a change, so the initial disabled state has to be set by hand.
    updateConfirmEnabled();
    qCDebug(lcAgentSyncDialog) << "[AgentSyncDialog] 创建 trigger=" << trigger;
}

QWidget *AiAgentStateSyncDialog::createBulletRow(const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new SvgIconWidget(QStringLiteral(":/TaveloDeck/resource/agent_sync_check.svg"), row);
    icon->setFixedSize(16, 16);
    auto *label = new QLabel(text, row);
    label->setWordWrap(true);
    label->setStyleSheet(labelStyle(TEXT_WHITE, 13, false));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    // The label takes all the spare width, which lets long translations wrap beside the fixed
    // icon.
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return row;
}

// The box and its text are separate widgets: clicking the text doesn't tick the box, and the link
// can be opened without agreeing.
QWidget *AiAgentStateSyncDialog::createAgreeRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(14);
    m_agree = new QCheckBox(row);
    m_agree->setObjectName(QStringLiteral("agentSyncAgree"));
    m_agree->setFixedSize(16, 16);
    m_agree->setCursor(Qt::PointingHandCursor);
    m_agree->setStyleSheet(QStringLiteral(
        "QCheckBox { background: transparent; padding: 0px; spacing: 0px; }QCheckBox::indicator { width: 16px; height: "
        "16px; }QCheckBox::indicator:unchecked { image: url(:/TaveloDeck/resource/select_square_off.svg); "
        "}QCheckBox::indicator:checked { image: url(:/TaveloDeck/resource/select_square_on.svg); }"));
    connect(m_agree, &QCheckBox::toggled, this, &AiAgentStateSyncDialog::updateConfirmEnabled);
    m_agreeLabel = new QLabel(row);
    m_agreeLabel->setObjectName(QStringLiteral("agentSyncAgreeLabel"));
    m_agreeLabel->setWordWrap(true);
    m_agreeLabel->setTextFormat(Qt::RichText);
    m_agreeLabel->setStyleSheet(
        QStringLiteral("QLabel { background: transparent; font-family: 'Source Han Sans SC'; font-size: 14px; }"));
    // All four values go in through one arg() call, so a percent sequence inside a translation
    // isn't taken for a placeholder.
    m_agreeLabel->setText(QStringLiteral("<span style='color:%1;'>%2</span><a href='#' style='color:%3; "
                                         "text-decoration:underline;'>%4</a>")
                              .arg(QLatin1String(TEXT_WHITE), tr("我已阅读并同意 "), QLatin1String(CYAN),
                                   tr("《Tavelo Studio 隐私政策》")));
    // QLabel doesn't open links itself by default but emits linkActivated; the "#" target only
    // makes the text a link and is ignored here.
    connect(m_agreeLabel, &QLabel::linkActivated, this, [this] { openPrivacyPolicy(); });
    layout->addWidget(m_agree, 0, Qt::AlignVCenter);
    layout->addWidget(m_agreeLabel, 1, Qt::AlignVCenter);
    return row;
}

// Needs both widgets to exist. Unticking the box disables the button again.
void AiAgentStateSyncDialog::updateConfirmEnabled()
{
    m_enable->setEnabled(m_agree->isChecked());
}

QUrl AiAgentStateSyncDialog::privacyPolicyUrl(const QString &languageCode)
{
    // A code missing from the map, including the empty one passed when there is no application
    // port, ends in "lang=en-US".
    const QString web = LOCALE_FORMAT_MAP.value(languageCode, QStringLiteral("en-US"));
    return QUrl(webOrigin() + QStringLiteral("/studio/h5/privacy-policy.html?lang=%1").arg(web));
}

void AiAgentStateSyncDialog::setWebOrigin(const QString &origin)
{
    webOrigin() = origin;
}

// Passing an empty function brings back the default SystemOpener route.
void AiAgentStateSyncDialog::setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    urlOpener() = std::move(opener);
}

void AiAgentStateSyncDialog::openPrivacyPolicy()
{
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    const QUrl url = privacyPolicyUrl(app ? app->languageCode() : QString());
    qCDebug(lcAgentSyncDialog) << "[AgentSyncDialog] 打开隐私政策" << url;
    const bool opened = urlOpener() ? urlOpener()(url) : SystemOpener::open(url);
    // A failed open is only logged; the dialog stays up and the checkbox is left as it was.
    if (!opened)
        qCWarning(lcAgentSyncDialog) << "[AgentSyncDialog] 打开隐私政策失败" << url;
}
