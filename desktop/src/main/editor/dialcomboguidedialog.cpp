#include "dialcomboguidedialog.h"

#include "itembeancommonutils.h"
#include "roundedgiflabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

DialComboGuideDialog::DialComboGuideDialog(QWidget* parent) : GuideDialog(parent, 2)
{
    m_picture = new RoundedGifLabel(pictureArea());
    m_picture->setObjectName(QStringLiteral("pictureLabel"));
    pictureLayout()->addWidget(m_picture, 0, 0);
    setupUI();
    initConnect();
}

void DialComboGuideDialog::setupUI()
{
    GuideDialog::setupUI();
    m_picture->setCornerRadius(12);
}

void DialComboGuideDialog::initTextContent()
{
    titleLabel()->setText(tr("组合操作引导"));
    skipButton()->setText(tr("跳过"));
    m_pages = {
        {QStringLiteral(":/TaveloDeck/resource/dial_combo_1.gif"), tr("组合操作引导"), tr("添加并配置组合操作功能"),
         tr("打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。"),
         QStringLiteral("(1/2)"), tr("跳过"), tr("下一步")},
        {QStringLiteral(":/TaveloDeck/resource/dial_combo_2.gif"), tr("组合操作引导"), tr("硬件触发组合操作"),
         tr("长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。"), QStringLiteral("(2/2)"),
         tr("跳过"), tr("完成")},
    };
    updateTextContent(currentStep());
}

void DialComboGuideDialog::updateTextContent(int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    const TextContent& content = m_pages.at(page);
    m_picture->setMovie(ItemBeanCommonUtils::getMovie(content.picturePath));
    headingLabel()->setText(content.heading);
    descriptionLabel()->setText(content.description);
    counterLabel()->setText(content.counter);
    nextButton()->setText(content.nextText);
    for (QLabel* label : {headingLabel(), descriptionLabel(), counterLabel()}) {
        label->adjustSize();
        if (QWidget* holder = label->parentWidget())
            holder->adjustSize();
    }
    adjustSize();
}
