#pragma once

#include "customcombobox.h"
#include "fonteditor.h"
#include "itembeanview.h"
#include "profilewidget.h"
#include "switchbutton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

// The preferences dialog's form: five tabs (general, device, profiles, plug-ins, style). Texts are
// set by retranslateUi in the form's own translation context.
class Ui_SettingDialogClass
{
    Q_DECLARE_TR_FUNCTIONS(SettingDialogClass)

public:
    QGridLayout* gridLayout_6 = nullptr;
    QTabWidget* tabWidget = nullptr;

    // General
    QWidget* tab = nullptr;
    QWidget* widget_2 = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QLabel* label = nullptr;
    QLabel* version = nullptr;
    QPushButton* pushButton = nullptr;
    QLabel* label_3 = nullptr;
    CustomComboBox* comboBox_lang = nullptr;
    QLabel* label_4 = nullptr;
    QCheckBox* cbox_AutoRun = nullptr;
    QLabel* label_8 = nullptr;
    QPushButton* pbt_open_log = nullptr;
    QPushButton* pbt_up_log = nullptr;
    QLabel* label_18 = nullptr;
    QCheckBox* checkBox_switchProfile = nullptr;
    QLabel* labelInputAudio = nullptr;
    CustomComboBox* comboInputAudio = nullptr;
    QLabel* labelHideTrayMenu = nullptr;
    SwitchButton* toolButtonHideTrayMenu = nullptr;
    QLabel* label_agentSync = nullptr;
    QCheckBox* checkBox_agentSync = nullptr;
    QLabel* label_userAgreement = nullptr;
    QLabel* lbUserAgreement = nullptr;
    QLabel* label_privacyPolicy = nullptr;
    QLabel* lbPrivacyPolicy = nullptr;

    // Device
    QWidget* tab_2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* delDevBtn = nullptr;
    QLabel* label_brightness = nullptr;
    QWidget* widget_brightness = nullptr;
    QPushButton* bri_dec = nullptr;
    QSlider* brightness = nullptr;
    QPushButton* bri_inc = nullptr;
    QLabel* label_15 = nullptr;
    QLabel* deviceType = nullptr;
    QLabel* label_mic = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* serialNum = nullptr;
    QLabel* label_7 = nullptr;
    QWidget* widget_6 = nullptr;
    QLabel* firmware = nullptr;
    QLabel* label_mic_new = nullptr;
    QPushButton* btnUpdateBin = nullptr;
    QPushButton* btnTurnletUpdateBin = nullptr;
    QLabel* label_dongle = nullptr;
    QLabel* label_dongle_sn = nullptr;
    QLabel* serialNum_2 = nullptr;
    QLabel* label_firmware_version = nullptr;
    QWidget* widget_12 = nullptr;
    QLabel* lb_firmware_version = nullptr;
    QLabel* label_dongle_new = nullptr;
    QPushButton* btnUpdateBin_2 = nullptr;
    QLabel* label_16 = nullptr;
    QLabel* lb_HardwareVersion = nullptr;
    QLabel* label_Touch = nullptr;
    QWidget* widget_Touch = nullptr;
    QRadioButton* radioButton_3 = nullptr;
    QRadioButton* radioButton_4 = nullptr;
    QLabel* label_Touch_2 = nullptr;
    QWidget* widget_Touch_2 = nullptr;
    QRadioButton* radioBtn_time1 = nullptr;
    QRadioButton* radioBtn_time2 = nullptr;
    QRadioButton* radioBtn_time3 = nullptr;
    QRadioButton* radioBtn_time4 = nullptr;
    QRadioButton* radioBtn_timeClose = nullptr;
    QLabel* label_lightMode = nullptr;
    QWidget* widget_Touch_3 = nullptr;
    QRadioButton* radioBtn_time1_2 = nullptr;
    QRadioButton* radioBtn_time2_2 = nullptr;
    QRadioButton* radioBtn_time3_2 = nullptr;
    QLabel* label_Touch_Deck = nullptr;
    QWidget* widget_Touch_6 = nullptr;
    QRadioButton* rBtn_sleepTime1 = nullptr;
    QRadioButton* rBtn_sleepTime2 = nullptr;
    QRadioButton* rBtn_sleepTime3 = nullptr;
    QRadioButton* rBtn_sleepTime4 = nullptr;
    QRadioButton* rBtn_sleepTime5 = nullptr;
    QRadioButton* rBtn_timeClose = nullptr;
    QLabel* label_lightModeHint = nullptr;
    QLabel* label_lightBrightness = nullptr;
    QWidget* widget_Touch_4 = nullptr;
    QSlider* brightness_au = nullptr;
    QLabel* label_denoiseMode = nullptr;
    QWidget* widget_Touch_5 = nullptr;
    QRadioButton* radioBtn_denoise_Yes = nullptr;
    QRadioButton* radioBtn_denoise_No = nullptr;
    QWidget* widget_9 = nullptr;
    QPushButton* btnSetScreen = nullptr;
    QLabel* laResolutionRatio = nullptr;
    QLabel* label_17 = nullptr;
    QWidget* widget_11 = nullptr;
    QRadioButton* radioButton_2 = nullptr;
    QRadioButton* radioButton = nullptr;
    QWidget* widget_10 = nullptr;
    QPushButton* pushButton_3 = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_19 = nullptr;
    QWidget* widget_8 = nullptr;
    QRadioButton* radioButton_5 = nullptr;
    QRadioButton* radioButton_6 = nullptr;
    QLabel* label_20 = nullptr;

    // Profiles and plug-ins
    QWidget* tab_3 = nullptr;
    ProfileWidget* widget_profile = nullptr;
    QWidget* tab_6 = nullptr;
    // Holds the installed-plug-in panel, which the application supplies.
    QWidget* widget_plugin = nullptr;

    // Style
    QWidget* tab_5 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label_12 = nullptr;
    FontEditor* font_editor = nullptr;
    ItemBeanView* font_preview = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnApply = nullptr;
    QLabel* label_13 = nullptr;
    QWidget* widget_3 = nullptr;
    QWidget* widget_4 = nullptr;
    QWidget* widget_5 = nullptr;
    QWidget* widget_7 = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("SettingDialogClass"));
        dialog->resize(758, 686);
        dialog->setMinimumSize(758, 577);
        dialog->setMaximumWidth(758);

        gridLayout_6 = new QGridLayout(dialog);
        gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
        gridLayout_6->setSpacing(6);
        const QMargins outer = gridLayout_6->contentsMargins();
        gridLayout_6->setContentsMargins(outer.left(), 24, outer.right(), outer.bottom());
        tabWidget = make<QTabWidget>(dialog, "tabWidget");
        gridLayout_6->addWidget(tabWidget, 0, 0);

        setupGeneral();
        setupDevice();

        tab_3 = make<QWidget>(nullptr, "tab_3");
        auto* profileLayout = new QVBoxLayout(tab_3);
        widget_profile = make<ProfileWidget>(tab_3, "widget_profile");
        profileLayout->addWidget(widget_profile);
        tabWidget->addTab(tab_3, QString());

        tab_6 = make<QWidget>(nullptr, "tab_6");
        tab_6->setStyleSheet(QStringLiteral(
            "QCheckBox::indicator:unchecked{image: url(:/TaveloDeck/resource/Checkbox_un.png);}"
            "QCheckBox::indicator:checked{image: url(:/TaveloDeck/resource/Checkbox_ch.png);}"));
        auto* pluginLayout = new QVBoxLayout(tab_6);
        widget_plugin = make<QWidget>(tab_6, "widget_plugin");
        pluginLayout->addWidget(widget_plugin);
        tabWidget->addTab(tab_6, QString());

        setupStyle();

        retranslateUi(dialog);
        tabWidget->setCurrentIndex(1);
    }

    void retranslateUi(QDialog* dialog)
    {
        dialog->setWindowTitle(tr("偏好设置"));
        const QString tabTexts[] = {tr("通用"), tr("设备"), tr("预设文件"), tr("插件"), tr("样式")};
        for (int i = 0; i < 5; ++i) {
            tabWidget->setTabText(i, tabTexts[i]);
            tabWidget->setTabToolTip(i, tabTexts[i]);
        }
        label->setText(tr("软件版本："));
        pushButton->setText(tr("检测更新"));
        label_3->setText(tr("语言设置："));
        label_4->setText(tr("开机设置："));
        cbox_AutoRun->setText(tr("开机启动"));
        label_8->setText(tr("日志文件："));
        pbt_open_log->setText(tr("打开日志文件夹"));
        pbt_up_log->setText(tr("上传日志文件"));
        label_18->setText(tr("预设设置："));
        checkBox_switchProfile->setText(tr("预设切换提示"));
        label_agentSync->setText(tr("Agent 状态同步："));
        checkBox_agentSync->setText(tr("允许 Tavelo Studio 获取您现有 Agent 工作状态"));
        label_userAgreement->setText(tr("用户协议："));
        label_privacyPolicy->setText(tr("隐私政策："));
        const QString link = QStringLiteral("<a href=\"#\" style=\"color:#00FFE6; text-decoration:none;\">%1</a>");
        lbUserAgreement->setText(link.arg(tr("点击查看")));
        lbPrivacyPolicy->setText(link.arg(tr("点击查看")));

        label_2->setText(tr("设备命名："));
        label_brightness->setText(tr("亮度："));
        label_15->setText(tr("设备型号："));
        deviceType->setText(tr("未检测到设备"));
        label_mic->setText(QStringLiteral("TX"));
        label_6->setText(tr("序列号："));
        serialNum->setText(tr("未检测到设备"));
        label_7->setText(tr("固件版本："));
        firmware->setText(tr("未检测到设备"));
        btnUpdateBin->setText(tr("更新固件1"));
        btnTurnletUpdateBin->setText(tr("更新固件"));
        label_dongle->setText(QStringLiteral("RX"));
        label_dongle_sn->setText(tr("序列号："));
        serialNum_2->setText(tr("未检测到设备"));
        label_firmware_version->setText(tr("固件版本："));
        lb_firmware_version->setText(tr("未检测到设备"));
        btnUpdateBin_2->setText(tr("更新固件1"));
        label_16->setText(tr("硬件版本："));
        label_Touch->setText(tr("触感反馈："));
        radioButton_3->setText(tr("开启"));
        radioButton_4->setText(tr("关闭"));
        label_Touch_2->setText(tr("休眠时间："));
        radioBtn_time1->setText(tr("1小时"));
        radioBtn_time2->setText(tr("2小时"));
        radioBtn_time3->setText(tr("3小时"));
        radioBtn_time4->setText(tr("4小时"));
        radioBtn_timeClose->setText(tr("关闭"));
        label_lightMode->setText(tr("灯效模式："));
        radioBtn_time1_2->setText(tr("全亮模式"));
        radioBtn_time2_2->setText(tr("全灭模式"));
        radioBtn_time3_2->setText(tr("工作模式"));
        label_Touch_Deck->setText(tr("距离休眠还剩："));
        rBtn_sleepTime1->setText(tr("5分钟"));
        rBtn_sleepTime2->setText(tr("15分钟"));
        rBtn_sleepTime3->setText(tr("30分钟"));
        rBtn_sleepTime4->setText(tr("1小时"));
        rBtn_sleepTime5->setText(tr("2小时"));
        rBtn_timeClose->setText(tr("从不"));
        label_lightModeHint->setText(tr("设为「工作模式」后，设备灯效将随 Agent 状态变化。\n需在「通用」页开启 Agent 状态同步。"));
        label_lightBrightness->setText(tr("灯效亮度："));
        label_denoiseMode->setText(tr("降噪模式："));
        radioBtn_denoise_Yes->setText(tr("开"));
        radioBtn_denoise_No->setText(tr("关"));
        btnSetScreen->setText(tr("设置屏保"));
        laResolutionRatio->setText(tr("（分辨率：1220*708）"));
        label_17->setText(tr("唤醒预设弹窗（Beta）："));
        radioButton_2->setText(tr("开启"));
        radioButton->setText(tr("关闭"));
        label_5->setText(tr("开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 \n关闭：按视窗按钮，直接切换视窗预览样式。"));
        label_19->setText(tr("旋钮聚焦："));
        radioButton_5->setText(tr("开启"));
        radioButton_6->setText(tr("关闭"));
        label_20->setText(tr("开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。\n关闭：触发旋钮时，不改变视窗模式。"));

        label_11->setText(tr("全局字体设置："));
        label_12->setText(tr("<html><head/><body><p>键：</p></body></html>"));
        btnReset->setText(tr("重置"));
        btnApply->setText(tr("应用2"));
        label_13->setText(QStringLiteral("196*196"));
    }

private:

    template <typename W>
    static W* make(QWidget* parent, const char* name)
    {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    // A right-aligned row label of the general grid.
    QLabel* rowLabel(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
    {
        auto* l = make<QLabel>(parent, name);
        l->setMaximumWidth(180);
        l->setAlignment(align);
        return l;
    }

    // A row label of the Device tab: as wide as its text needs, so that longer labels such as
    // "Wake Preset Pop-up (Beta):" are not cut at the left.
    QLabel* deviceRowLabel(QWidget* parent, const char* name, Qt::Alignment align)
    {
        QLabel* l = rowLabel(parent, name, align);
        l->setMaximumWidth(QWIDGETSIZE_MAX);
        return l;
    }

    QPushButton* generalButton(QWidget* parent, const char* name)
    {
        auto* b = make<QPushButton>(parent, name);
        b->setMinimumSize(98, 32);
        b->setMaximumSize(220, 32);
        QFont f(QStringLiteral("PingFang SC"));
        f.setWeight(QFont::Normal);
        b->setFont(f);
        return b;
    }

    // A row of radio buttons in a widget of their own.
    QWidget* radioRow(QWidget* parent, const char* name, std::initializer_list<std::pair<QRadioButton**, const char*>> buttons)
    {
        auto* row = make<QWidget>(parent, name);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const auto& [slot, buttonName] : buttons) {
            *slot = make<QRadioButton>(row, buttonName);
            layout->addWidget(*slot);
        }
        layout->addStretch();
        return row;
    }

    void setupGeneral()
    {
        tab = make<QWidget>(nullptr, "tab");
        auto* column = new QVBoxLayout(tab);
        widget_2 = make<QWidget>(tab, "widget_2");
        widget_2->setMinimumHeight(24);
        column->addWidget(widget_2);
        widget = make<QWidget>(tab, "widget");
        gridLayout_8 = new QGridLayout(widget);
        gridLayout_8->setObjectName(QStringLiteral("gridLayout_8"));
        gridLayout_8->setSpacing(20);
        gridLayout_8->setContentsMargins(0, 0, 0, 0);
        column->addWidget(widget);
        column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

        int row = 0;
        label = rowLabel(widget, "label");
        version = make<QLabel>(widget, "version");
        pushButton = generalButton(widget, "pushButton");
        gridLayout_8->addWidget(label, row, 0);
        gridLayout_8->addWidget(version, row, 1);
        gridLayout_8->addWidget(pushButton, row++, 2);

        label_3 = rowLabel(widget, "label_3");
        comboBox_lang = make<CustomComboBox>(widget, "comboBox_lang");
        gridLayout_8->addWidget(label_3, row, 0);
        gridLayout_8->addWidget(comboBox_lang, row++, 1);

        label_4 = rowLabel(widget, "label_4");
        cbox_AutoRun = make<QCheckBox>(widget, "cbox_AutoRun");
        gridLayout_8->addWidget(label_4, row, 0);
        gridLayout_8->addWidget(cbox_AutoRun, row++, 1);

        label_8 = rowLabel(widget, "label_8");
        pbt_open_log = generalButton(widget, "pbt_open_log");
        pbt_up_log = generalButton(widget, "pbt_up_log");
        gridLayout_8->addWidget(label_8, row, 0);
        gridLayout_8->addWidget(pbt_open_log, row, 1);
        gridLayout_8->addWidget(pbt_up_log, row++, 2);

        label_18 = rowLabel(widget, "label_18");
        checkBox_switchProfile = make<QCheckBox>(widget, "checkBox_switchProfile");
        gridLayout_8->addWidget(label_18, row, 0);
        gridLayout_8->addWidget(checkBox_switchProfile, row++, 1);

        labelInputAudio = rowLabel(widget, "labelInputAudio");
        comboInputAudio = make<CustomComboBox>(widget, "comboInputAudio");
        comboInputAudio->setMaximumWidth(220);
        gridLayout_8->addWidget(labelInputAudio, row, 0);
        gridLayout_8->addWidget(comboInputAudio, row++, 1);

        labelHideTrayMenu = rowLabel(widget, "labelHideTrayMenu");
        toolButtonHideTrayMenu = make<SwitchButton>(widget, "toolButtonHideTrayMenu");
        gridLayout_8->addWidget(labelHideTrayMenu, row, 0);
        gridLayout_8->addWidget(toolButtonHideTrayMenu, row++, 1);

        label_agentSync = rowLabel(widget, "label_agentSync");
        checkBox_agentSync = make<QCheckBox>(widget, "checkBox_agentSync");
        gridLayout_8->addWidget(label_agentSync, row, 0);
        gridLayout_8->addWidget(checkBox_agentSync, row++, 1, 1, 2);

        label_userAgreement = rowLabel(widget, "label_userAgreement");
        lbUserAgreement = make<QLabel>(widget, "lbUserAgreement");
        lbUserAgreement->setCursor(Qt::PointingHandCursor);
        gridLayout_8->addWidget(label_userAgreement, row, 0);
        gridLayout_8->addWidget(lbUserAgreement, row++, 1);

        label_privacyPolicy = rowLabel(widget, "label_privacyPolicy");
        lbPrivacyPolicy = make<QLabel>(widget, "lbPrivacyPolicy");
        lbPrivacyPolicy->setCursor(Qt::PointingHandCursor);
        gridLayout_8->addWidget(label_privacyPolicy, row, 0);
        gridLayout_8->addWidget(lbPrivacyPolicy, row++, 1);

        tabWidget->addTab(tab, QString());
    }

    void setupDevice()
    {
        tab_2 = make<QWidget>(nullptr, "tab_2");
        gridLayout = new QGridLayout(tab_2);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(6);
        gridLayout->setContentsMargins(9, 9, 9, 9);
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        int row = 0;

        label_2 = deviceRowLabel(tab_2, "label_2", right);
        lineEdit = make<QLineEdit>(tab_2, "lineEdit");
        delDevBtn = make<QPushButton>(tab_2, "delDevBtn");
        delDevBtn->setStyleSheet(QStringLiteral("color: #E6E6E6; padding: 4px 10px;"));
        delDevBtn->hide();
        gridLayout->addWidget(label_2, row, 0);
        gridLayout->addWidget(lineEdit, row, 1, 1, 2);
        gridLayout->addWidget(delDevBtn, row++, 3);

        label_brightness = deviceRowLabel(tab_2, "label_brightness", right);
        widget_brightness = make<QWidget>(tab_2, "widget_brightness");
        widget_brightness->setMinimumWidth(500);
        auto* bri = new QHBoxLayout(widget_brightness);
        bri->setContentsMargins(0, 0, 0, 0);
        bri_dec = make<QPushButton>(widget_brightness, "bri_dec");
        bri_dec->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/SubBri.png")));
        brightness = make<QSlider>(widget_brightness, "brightness");
        brightness->setOrientation(Qt::Horizontal);
        brightness->setRange(0, 100);
        brightness->setValue(86);
        bri_inc = make<QPushButton>(widget_brightness, "bri_inc");
        bri_inc->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/AddBri.png")));
        bri->addWidget(bri_dec);
        bri->addWidget(brightness);
        bri->addWidget(bri_inc);
        gridLayout->addWidget(label_brightness, row, 0);
        gridLayout->addWidget(widget_brightness, row++, 1, 1, 3);

        label_15 = deviceRowLabel(tab_2, "label_15", right);
        deviceType = make<QLabel>(tab_2, "deviceType");
        gridLayout->addWidget(label_15, row, 0);
        gridLayout->addWidget(deviceType, row++, 1, 1, 3);

        label_mic = make<QLabel>(tab_2, "label_mic");
        label_mic->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(223, 222, 223);"));
        gridLayout->addWidget(label_mic, row++, 0);

        label_6 = deviceRowLabel(tab_2, "label_6", right);
        serialNum = make<QLabel>(tab_2, "serialNum");
        gridLayout->addWidget(label_6, row, 0);
        gridLayout->addWidget(serialNum, row++, 1, 1, 3);

        label_7 = deviceRowLabel(tab_2, "label_7", right);
        widget_6 = make<QWidget>(tab_2, "widget_6");
        auto* fw = new QHBoxLayout(widget_6);
        fw->setContentsMargins(0, 0, 0, 0);
        firmware = make<QLabel>(widget_6, "firmware");
        firmware->setMinimumWidth(160);
        label_mic_new = make<QLabel>(widget_6, "label_mic_new");
        label_mic_new->setMinimumSize(35, 16);
        label_mic_new->setPixmap(QPixmap(QStringLiteral(":/TaveloDeck/resource/firmware_update/ic_firmware_new.svg")));
        btnUpdateBin = make<QPushButton>(widget_6, "btnUpdateBin");
        btnUpdateBin->setMinimumWidth(120);
        btnUpdateBin->hide();
        btnTurnletUpdateBin = make<QPushButton>(widget_6, "btnTurnletUpdateBin");
        btnTurnletUpdateBin->setMinimumWidth(120);
        btnTurnletUpdateBin->hide();
        fw->addWidget(firmware);
        fw->addWidget(label_mic_new);
        fw->addWidget(btnUpdateBin);
        fw->addWidget(btnTurnletUpdateBin);
        fw->addStretch();
        gridLayout->addWidget(label_7, row, 0);
        gridLayout->addWidget(widget_6, row++, 1, 1, 3);

        label_dongle = make<QLabel>(tab_2, "label_dongle");
        label_dongle->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(223, 222, 223);"));
        gridLayout->addWidget(label_dongle, row++, 0);

        label_dongle_sn = deviceRowLabel(tab_2, "label_dongle_sn", right);
        serialNum_2 = make<QLabel>(tab_2, "serialNum_2");
        gridLayout->addWidget(label_dongle_sn, row, 0);
        gridLayout->addWidget(serialNum_2, row++, 1, 1, 3);

        label_firmware_version = deviceRowLabel(tab_2, "label_firmware_version", right);
        widget_12 = make<QWidget>(tab_2, "widget_12");
        auto* rx = new QHBoxLayout(widget_12);
        rx->setContentsMargins(0, 0, 0, 0);
        lb_firmware_version = make<QLabel>(widget_12, "lb_firmware_version");
        lb_firmware_version->setMinimumWidth(160);
        label_dongle_new = make<QLabel>(widget_12, "label_dongle_new");
        label_dongle_new->setMinimumSize(35, 16);
        label_dongle_new->setPixmap(QPixmap(QStringLiteral(":/TaveloDeck/resource/firmware_update/ic_firmware_new.svg")));
        btnUpdateBin_2 = make<QPushButton>(widget_12, "btnUpdateBin_2");
        btnUpdateBin_2->setMinimumWidth(120);
        btnUpdateBin_2->hide();
        rx->addWidget(lb_firmware_version);
        rx->addWidget(label_dongle_new);
        rx->addWidget(btnUpdateBin_2);
        rx->addStretch();
        gridLayout->addWidget(label_firmware_version, row, 0);
        gridLayout->addWidget(widget_12, row++, 1, 1, 3);

        label_16 = deviceRowLabel(tab_2, "label_16", right);
        lb_HardwareVersion = make<QLabel>(tab_2, "lb_HardwareVersion");
        gridLayout->addWidget(label_16, row, 0);
        gridLayout->addWidget(lb_HardwareVersion, row++, 1, 1, 3);

        label_Touch = deviceRowLabel(tab_2, "label_Touch", right);
        widget_Touch = radioRow(tab_2, "widget_Touch", {{&radioButton_3, "radioButton_3"}, {&radioButton_4, "radioButton_4"}});
        gridLayout->addWidget(label_Touch, row, 0);
        gridLayout->addWidget(widget_Touch, row++, 1, 1, 3);

        label_Touch_2 = deviceRowLabel(tab_2, "label_Touch_2", right);
        widget_Touch_2 = radioRow(tab_2, "widget_Touch_2",
            {{&radioBtn_time1, "radioBtn_time1"}, {&radioBtn_time2, "radioBtn_time2"}, {&radioBtn_time3, "radioBtn_time3"},
             {&radioBtn_time4, "radioBtn_time4"}, {&radioBtn_timeClose, "radioBtn_timeClose"}});
        gridLayout->addWidget(label_Touch_2, row, 0);
        gridLayout->addWidget(widget_Touch_2, row++, 1, 1, 3);

        // Light mode and deck sleep share one grid row: no model shows both.
        label_lightMode = deviceRowLabel(tab_2, "label_lightMode", right);
        widget_Touch_3 = radioRow(tab_2, "widget_Touch_3",
            {{&radioBtn_time1_2, "radioBtn_time1_2"}, {&radioBtn_time2_2, "radioBtn_time2_2"}, {&radioBtn_time3_2, "radioBtn_time3_2"}});
        label_Touch_Deck = deviceRowLabel(tab_2, "label_Touch_Deck", right);
        widget_Touch_6 = radioRow(tab_2, "widget_Touch_6",
            {{&rBtn_sleepTime1, "rBtn_sleepTime1"}, {&rBtn_sleepTime2, "rBtn_sleepTime2"}, {&rBtn_sleepTime3, "rBtn_sleepTime3"},
             {&rBtn_sleepTime4, "rBtn_sleepTime4"}, {&rBtn_sleepTime5, "rBtn_sleepTime5"}, {&rBtn_timeClose, "rBtn_timeClose"}});
        gridLayout->addWidget(label_lightMode, row, 0);
        gridLayout->addWidget(widget_Touch_3, row, 1, 1, 3);
        gridLayout->addWidget(label_Touch_Deck, row, 0);
        gridLayout->addWidget(widget_Touch_6, row++, 1, 1, 3);

        label_lightModeHint = make<QLabel>(tab_2, "label_lightModeHint");
        label_lightModeHint->setWordWrap(true);
        gridLayout->addWidget(label_lightModeHint, row++, 1, 1, 3);

        label_lightBrightness = deviceRowLabel(tab_2, "label_lightBrightness", right);
        widget_Touch_4 = make<QWidget>(tab_2, "widget_Touch_4");
        auto* au = new QHBoxLayout(widget_Touch_4);
        au->setContentsMargins(0, 0, 0, 0);
        brightness_au = make<QSlider>(widget_Touch_4, "brightness_au");
        brightness_au->setOrientation(Qt::Horizontal);
        au->addWidget(brightness_au);
        gridLayout->addWidget(label_lightBrightness, row, 0);
        gridLayout->addWidget(widget_Touch_4, row++, 1, 1, 3);

        label_denoiseMode = deviceRowLabel(tab_2, "label_denoiseMode", right);
        widget_Touch_5 = radioRow(tab_2, "widget_Touch_5",
            {{&radioBtn_denoise_Yes, "radioBtn_denoise_Yes"}, {&radioBtn_denoise_No, "radioBtn_denoise_No"}});
        gridLayout->addWidget(label_denoiseMode, row, 0);
        gridLayout->addWidget(widget_Touch_5, row++, 1, 1, 3);

        widget_9 = make<QWidget>(tab_2, "widget_9");
        auto* screen = new QVBoxLayout(widget_9);
        screen->setContentsMargins(0, 0, 0, 0);
        btnSetScreen = make<QPushButton>(widget_9, "btnSetScreen");
        btnSetScreen->setMinimumWidth(120);
        btnSetScreen->setMaximumWidth(190);
        laResolutionRatio = make<QLabel>(widget_9, "laResolutionRatio");
        laResolutionRatio->setAlignment(Qt::AlignCenter);
        laResolutionRatio->setStyleSheet(QStringLiteral("font-size: 12px;"));
        screen->addWidget(btnSetScreen);
        screen->addWidget(laResolutionRatio);
        gridLayout->addWidget(widget_9, row, 1, 3, 1);
        row += 3;

        label_17 = deviceRowLabel(tab_2, "label_17", right);
        widget_11 = radioRow(tab_2, "widget_11", {{&radioButton_2, "radioButton_2"}, {&radioButton, "radioButton"}});
        gridLayout->addWidget(label_17, row, 0);
        gridLayout->addWidget(widget_11, row++, 1, 1, 3);

        widget_10 = make<QWidget>(tab_2, "widget_10");
        auto* ring = new QHBoxLayout(widget_10);
        ring->setContentsMargins(0, 0, 0, 0);
        pushButton_3 = make<QPushButton>(widget_10, "pushButton_3");
        pushButton_3->setFlat(true);
        pushButton_3->setMaximumWidth(30);
        pushButton_3->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/help.png")));
        pushButton_3->setIconSize(QSize(24, 24));
        label_5 = make<QLabel>(widget_10, "label_5");
        label_5->setWordWrap(true);
        ring->addWidget(pushButton_3);
        ring->addWidget(label_5);
        gridLayout->addWidget(widget_10, row++, 1, 1, 3);

        label_19 = deviceRowLabel(tab_2, "label_19", Qt::AlignRight | Qt::AlignTop);
        widget_8 = make<QWidget>(tab_2, "widget_8");
        auto* focus = new QVBoxLayout(widget_8);
        focus->setContentsMargins(0, 0, 0, 0);
        auto* focusButtons = new QHBoxLayout();
        radioButton_5 = make<QRadioButton>(widget_8, "radioButton_5");
        radioButton_6 = make<QRadioButton>(widget_8, "radioButton_6");
        focusButtons->addWidget(radioButton_5);
        focusButtons->addWidget(radioButton_6);
        focusButtons->addStretch();
        focus->addLayout(focusButtons);
        label_20 = make<QLabel>(widget_8, "label_20");
        label_20->setWordWrap(true);
        focus->addWidget(label_20);
        gridLayout->addWidget(label_19, row, 0);
        gridLayout->addWidget(widget_8, row++, 1, 1, 3);

        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
        tabWidget->addTab(tab_2, QString());
    }

    void setupStyle()
    {
        tab_5 = make<QWidget>(nullptr, "tab_5");
        gridLayout_3 = new QGridLayout(tab_5);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setSpacing(12);
        const QMargins m = gridLayout_3->contentsMargins();
        gridLayout_3->setContentsMargins(m.left(), 22, m.right(), m.bottom());

        label_11 = make<QLabel>(tab_5, "label_11");
        gridLayout_3->addWidget(label_11, 0, 0, 1, 3);
        label_12 = make<QLabel>(tab_5, "label_12");
        label_12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        font_editor = make<FontEditor>(tab_5, "font_editor");
        font_preview = make<ItemBeanView>(tab_5, "font_preview");
        font_preview->setMinimumSize(80, 80);
        gridLayout_3->addWidget(label_12, 1, 0);
        gridLayout_3->addWidget(font_editor, 1, 1, 1, 6);
        gridLayout_3->addWidget(font_preview, 1, 7);

        widget_3 = make<QWidget>(tab_5, "widget_3");
        btnReset = make<QPushButton>(tab_5, "btnReset");
        btnReset->setMinimumSize(60, 32);
        btnApply = make<QPushButton>(tab_5, "btnApply");
        btnApply->setMinimumSize(60, 32);
        widget_4 = make<QWidget>(tab_5, "widget_4");
        label_13 = make<QLabel>(tab_5, "label_13");
        label_13->setAlignment(Qt::AlignCenter);
        gridLayout_3->addWidget(widget_3, 2, 1);
        gridLayout_3->addWidget(btnReset, 2, 2);
        gridLayout_3->addWidget(btnApply, 2, 3);
        gridLayout_3->addWidget(widget_4, 2, 4);
        gridLayout_3->addWidget(label_13, 2, 7);
        widget_5 = make<QWidget>(tab_5, "widget_5");
        widget_7 = make<QWidget>(tab_5, "widget_7");
        gridLayout_3->addWidget(widget_5, 3, 0);
        gridLayout_3->addWidget(widget_7, 3, 1);
        gridLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
        tabWidget->addTab(tab_5, QString());
    }
};
