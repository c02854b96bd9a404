/*
 * Edits the name and numbering of a chapter mark and shows notices about the state of OBS. Edits
 * are stored in m_name and m_autoNo and emitted together; doUpdate loads both back without
 * emitting. OBS messages change just the three notice labels, while evaluateUpdates turns the
 * recording flag into the key's state.
 */
#include "chapter.h"

#include "ui_chapter.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace {

// A part that is not a whole number, such as "2b", counts as 0.
int versionPart(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

Chapter::Chapter(QWidget *parent) : ActionBase(parent), ui(new Ui::Chapter)
{
    ui->setupUi(this);
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2});
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &Chapter::onLineEditChanged);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &Chapter::onCheckboxStateChanged);
}

Chapter::~Chapter() { delete ui; }

// Passes false for sendRequest, unlike the mixer and filter widgets.
void Chapter::noticeUpdateParam()
{
    emit paramChanged(QJsonObject{{QStringLiteral("name"), m_name},
                                  {QStringLiteral("autoNo"), m_autoNo},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.addchapter")}},
                      false);
}

void Chapter::onLineEditChanged(const QString &text)
{
    m_name = text;
    noticeUpdateParam();
}

void Chapter::onCheckboxStateChanged(int state)
{
    // Qt reports 0 for unchecked and 1 or 2 for partly or fully checked; both of the latter are
    // stored as 1.
    m_autoNo = state != 0 ? 1 : 0;
    noticeUpdateParam();
}

void Chapter::doUpdate(const QJsonObject &param)
{
    // Without a name nothing is loaded, not even autoNo.
    if (!param.contains(QStringLiteral("name")))
        return;
    m_name = param.value(QStringLiteral("name")).toString();
    m_autoNo = param.value(QStringLiteral("autoNo")).toInt();
    blockSignal(ui->lineEdit, true);
    blockSignal(ui->checkBox, true);
    ui->lineEdit->setText(m_name);
    ui->checkBox->setCheckState(m_autoNo != 0 ? Qt::Checked : Qt::Unchecked);
    blockSignal(ui->lineEdit, false);
    blockSignal(ui->checkBox, false);
}

void Chapter::updateParamFromObsMsg12(const QJsonObject &param)
{
    if (param.contains(QStringLiteral("version"))) {
        const QStringList parts = param.value(QStringLiteral("version")).toString().split(QLatin1Char('.'));
        // A version with fewer than three parts skips the check.
        if (parts.size() >= 3) {
            const int major = versionPart(parts.at(0));
            const int minor = versionPart(parts.at(1));
            // 29.1.3 and 30.1.2 are too old; 30.2.0 and 31.0.0 pass.
            if (major < 30 || (major == 30 && minor < 2)) {
                ui->label_3->setText(
                    QCoreApplication::translate("Chapter", "需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。"));
                ui->label_3->show();
                // Hides notices left from an earlier message, since the return skips the code that
                // updates them.
                ui->label_4->hide();
                ui->label_5->hide();
                return;
            }
        }
    }
    ui->label_3->hide();
    const QString format = param.value(QStringLiteral("format")).toString();
    // A message without a format raises no notice.
    if (param.contains(QStringLiteral("format")) && format.compare(QLatin1String("hybrid_mp4"), Qt::CaseInsensitive) != 0) {
        ui->label_4->setText(QCoreApplication::translate(
                                 "Chapter", "录制格式\"%1\"可能不支持章节标记。请在OBS Studio录制输出设置中选择\"Hybrid MP4\"")
                                 .arg(format));
        ui->label_4->show();
    } else {
        ui->label_4->hide();
    }
    if (param.contains(QStringLiteral("isrecording")) && !param.value(QStringLiteral("isrecording")).toBool()) {
        ui->label_5->setText(QCoreApplication::translate("Chapter", "如需添加标记，请先开始录制。"));
        ui->label_5->show();
    } else {
        ui->label_5->hide();
    }
}

ObsActionUpdates Chapter::evaluateUpdates(const QJsonObject &message, const QJsonObject &, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const QJsonValue recording = message.value(QStringLiteral("isrecording"));
    // Without a boolean flag the state is left unset.
    if (recording.isBool())
        updates.state = recording.toBool() ? 1 : 0;
    return updates;
}
