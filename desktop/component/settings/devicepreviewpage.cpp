/*
 * Builds a page with one card of eleven sample rows. The helper row() covers rows with a single
 * line, and the one row with two lines is put together by hand. The rows are collected in an
 * array, then handed to the card, and the card to the page.
 */
#include "devicepreviewpage.h"

#include "settingscard.h"
#include "settingsdropdown.h"
#include "settingsiconbutton.h"
#include "settingslayout.h"
#include "settingsline.h"
#include "settingspage.h"
#include "settingsrow.h"
#include "settingsslider.h"
#include "settingsswitch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Controls are added in list order. With the default empty list the line carries text only, as in
// rows[0] and rows[1].
SettingsRow *row(const QString &title, const QString &subtitle, std::initializer_list<QWidget *> controls = {})
{
    auto *line = new SettingsLine(title, subtitle);
    for (QWidget *control : controls)
        line->addControl(control);
    return new SettingsRow(line);
}

} // namespace

SettingsPage *buildDevPreviewPage()
{
    auto *dropdown = new SettingsDropdown;
    dropdown->setItems({QStringLiteral("简体中文"), QStringLiteral("English"), QStringLiteral("Deutsch")});
    auto *sw = new SettingsSwitch;
    sw->setInitialChecked(true);
    auto *slider = new SettingsSlider;
    // The range goes in before the value, so that 0 to 100 is already in force when 36 is set.
    slider->setRange(0, 100);
    slider->setValue(36);

    // The array starts uninitialised, so each index from 0 to 10 must be assigned before the card
    // reads it.
    SettingsRow *rows[11];
    rows[0] = row(QStringLiteral("标题"), QString());
    rows[1] = row(QStringLiteral("标题"), QStringLiteral("副标题，可多行"));
    rows[2] = row(QStringLiteral("设备型号"), QString(), {makeSettingsValue(QStringLiteral("Q150N"))});
    rows[3] = row(QStringLiteral("语言设置"), QString(), {dropdown});
    rows[4] = row(QStringLiteral("开机启动"), QString(), {sw});
    rows[5] = row(QStringLiteral("日志文件"), QString(),
                  {makeSettingsButton(QStringLiteral("查看日志")), makeSettingsButton(QStringLiteral("上传日志"))});
    rows[6] = row(QStringLiteral("灯效亮度"), QString(), {slider});
    rows[7] = row(QStringLiteral("设备管理"), QString(),
                  {makeSettingsButton(QStringLiteral("删除设备"), QStringLiteral("danger"))});
    rows[8] = row(QStringLiteral("标题位置"),
                  QStringLiteral("设为「工作模式」后，设备灯效将随 Agent 状态变化。\n需在「通用」页开启 Agent 状态同步。"));
    // One SettingsRow can hold several lines; here the serial number and the firmware version
    // share rows[9]. addControl() returns the line, which lets the value and the icon button be
    // chained.
    auto *serialLine = new SettingsLine(QStringLiteral("TX 序列号"), QString());
    serialLine->addControl(makeSettingsValue(QStringLiteral("TVD3X0A1B2C3D4E5F")))->addControl(new SettingsIconButton);
    auto *firmwareLine = new SettingsLine(QStringLiteral("TX 固件版本"), QStringLiteral("v 1.1.0"));
    firmwareLine->addControl(makeSettingsButton(QStringLiteral("固件升级")));
    rows[9] = new SettingsRow({serialLine, firmwareLine});
    auto *nameEdit = new QLineEdit(QStringLiteral("Turnlet"));
    nameEdit->setFixedSize(200, 32);
    rows[10] = row(QStringLiteral("设备命名"), QString(), {nameEdit});

    // The rows are named one by one, so a twelfth needs a larger array, its own assignment and an
    // entry here.
    auto *card = new SettingsCard({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8],
                                   rows[9], rows[10]});
    return new SettingsPage({card});
}
