// The web form of the interface language, and the notice shown while a deck takes its new
// firmware.
#include "tavelodeck.h"

#include "deviceiolog.h"
#include "dialogtoast.h"

#include <decktypes.h>

QString TaveloDeck::webLanguage(const QString &code)
{
    return LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US"));
}

void TaveloDeck::onUpdateFirmwareToast()
{
    auto *dialog = new DialogToast(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(tr("更新固件"));
    dialog->setDuration(30);
    dialog->setClosable(false);
    dialog->setDes(tr("正在为当前设备升级固件，本次升级约30秒左右，过程中：") + QLatin1Char('\n') + tr("• 严禁拔除USB连接线")
                   + QLatin1Char('\n') + tr("• 禁止电脑进入睡眠模式") + QLatin1Char('\n') + tr("• 避免使用设备按钮"));
    connect(dialog, &DialogToast::progressFinished, this, [this] {
        qCInfo(lcDeviceIo) << "升级完成 SN:" << mCurrentDeviceSN;
        SendCurrentPageZip(mCurrentDeviceSN);
    });
    connect(dialog, &QDialog::finished, this, [this] { m_firmwareUpdateStarted = false; });
    dialog->open();
}
