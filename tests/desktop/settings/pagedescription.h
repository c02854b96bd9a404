/*
 * Turns built settings cards into short strings, so a test can compare a whole page's layout with
 * a plain list. describeCards() walks each card's layout and asks rowCode() for a word per row.
 * rowCode() looks up the title of the row's first line, then refines the word for two kinds of row
 * whose content varies.
 */
#pragma once

#include "settingscard.h"
#include "settingsdropdown.h"
#include "settingsline.h"
#include "settingsrow.h"
#include "settingstextblock.h"

#include <QHash>
#include <QLayout>
#include <QStringList>

// Short names of rows by their first line's title, so layouts read as "name model serial ...".
inline QString rowCode(SettingsRow *row)
{
    // Built once, on the first call. The keys are the displayed titles, so a reworded title no
    // longer matches and shows up as itself.
    static const QHash<QString, QString> codes{
        {QStringLiteral("设备命名"), QStringLiteral("name")},
        {QStringLiteral("设备型号"), QStringLiteral("model")},
        {QStringLiteral("序列号"), QStringLiteral("serial")},
        {QStringLiteral("TX 序列号"), QStringLiteral("txserial")},
        {QStringLiteral("TX1 序列号"), QStringLiteral("tx1serial")},
        {QStringLiteral("TX2 序列号"), QStringLiteral("tx2serial")},
        {QStringLiteral("RX 序列号"), QStringLiteral("rxserial")},
        {QStringLiteral("固件版本"), QStringLiteral("fw")},
        {QStringLiteral("TX 固件版本"), QStringLiteral("txfw")},
        {QStringLiteral("RX 固件版本"), QStringLiteral("rxfw")},
        {QStringLiteral("硬件版本"), QStringLiteral("hw")},
        {QStringLiteral("设备管理"), QStringLiteral("delete")},
        {QStringLiteral("自动待机"), QStringLiteral("standby")},
        {QStringLiteral("自动关机"), QStringLiteral("poweroff")},
        {QStringLiteral("降噪模式"), QStringLiteral("denoise")},
        {QStringLiteral("触感反馈"), QStringLiteral("motor")},
        {QStringLiteral("灯效模式"), QStringLiteral("lightmode")},
        {QStringLiteral("灯效亮度"), QStringLiteral("lightbright")},
        {QStringLiteral("亮度"), QStringLiteral("brightness")},
        {QStringLiteral("视窗 POP 功能 (Beta)"), QStringLiteral("visionpop")},
        {QStringLiteral("旋钮操作预览"), QStringLiteral("knob")},
        {QStringLiteral("软件版本"), QStringLiteral("version")},
        {QStringLiteral("语言设置"), QStringLiteral("language")},
        {QStringLiteral("开机启动"), QStringLiteral("startup")},
        {QStringLiteral("日志文件"), QStringLiteral("logs")},
        {QStringLiteral("预设切换提示"), QStringLiteral("presetprompt")},
        {QStringLiteral("隐藏菜单栏图标"), QStringLiteral("hidetray")},
        {QStringLiteral("Agent 状态同步"), QStringLiteral("agentsync")},
        {QStringLiteral("麦克风输入"), QStringLiteral("microphone")},
        {QStringLiteral("用户协议"), QStringLiteral("agreement")},
        {QStringLiteral("隐私政策"), QStringLiteral("privacy")},
    };
    // Direct children only, so a line nested deeper inside the row is not counted.
    const QList<SettingsLine *> lines = row->findChildren<SettingsLine *>(Qt::FindDirectChildrenOnly);
    if (lines.isEmpty())
        return QStringLiteral("?");
    // An unknown title is its own default, which makes an unexpected row readable in a failed
    // comparison.
    QString code = codes.value(lines.first()->textBlock()->title(), lines.first()->textBlock()->title());
    // A standby row with exactly two lines becomes "standby+saver"; with one line it stays
    // "standby".
    if (code == QLatin1String("standby") && lines.size() == 2)
        code = QStringLiteral("standby+saver");
    // This search is recursive, unlike the one for lines, so a dropdown at any depth counts.
    if (code == QLatin1String("denoise") && row->findChild<SettingsDropdown *>())
        code = QStringLiteral("denoisemode");
    return code;
}

// "cardid: code code ..." per card, in layout order.
inline QStringList describeCards(const QList<SettingsCard *> &cards)
{
    QStringList out;
    for (SettingsCard *card : cards) {
        QStringList codes;
        // Spacers and nested layouts have no widget, so the cast gives null and they are skipped,
        // as are widgets of other types.
        for (int i = 0; i < card->layout()->count(); ++i) {
            if (auto *row = qobject_cast<SettingsRow *>(card->layout()->itemAt(i)->widget()))
                codes << rowCode(row);
        }
        // A card without rows still yields an entry, with nothing after "id: ".
        out << card->objectName() + QStringLiteral(": ") + codes.join(QLatin1Char(' '));
    }
    return out;
}
