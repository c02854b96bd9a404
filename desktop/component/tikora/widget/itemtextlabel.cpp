#include "itemtextlabel.h"

ItemTextLabel::ItemTextLabel(QWidget *parent) : QLabel(parent)
{
    setupUI();
}

ItemTextLabel::ItemTextLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setupUI();
}

void ItemTextLabel::setupUI()
{
    initStyle();
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(true);
}

void ItemTextLabel::applyLook(const char *fontStyle, int weight, int size, int lineHeight,
                              const char *colour, bool zeroPadding, int minimumHeight)
{
    setStyleSheet(QStringLiteral("ItemTextLabel{font-family: 'Source Han Sans SC'; font-style: %1;"
                                 " font-weight: %2; font-size: %3px; line-height: %4px; letter-spacing: 0px;"
                                 " color: %5; background: transparent; border: none;%6}")
                      .arg(QLatin1String(fontStyle))
                      .arg(weight)
                      .arg(size)
                      .arg(lineHeight)
                      .arg(QLatin1String(colour),
                           zeroPadding ? QStringLiteral(" padding: 0px;") : QString()));
    setMinimumHeight(minimumHeight);
}

void ItemTextLabel::initStyle() { applyLook("normal", 400, 12, 18, "#65686D", false, 18); }
void ItemTextLabel::initStyleV2() { applyLook("normal", 500, 14, 20, "#FFFFFF", false, 20); }
void ItemTextLabel::initStyleV3() { applyLook("normal", 700, 18, 28, "#DFDFDF", true, 28); }
void ItemTextLabel::initStyleV4() { applyLook("normal", 500, 16, 28, "#A6A6A6", true, 28); }
void ItemTextLabel::initStyleV5() { applyLook("normal", 700, 18, 28, "#FFFFFF", true, 28); }
void ItemTextLabel::initStyleV6() { applyLook("normal", 400, 14, 20, "#DFDFDF", false, 20); }
void ItemTextLabel::initStyleV7() { applyLook("normal", 500, 16, 24, "#FFFFFF", true, 24); }
void ItemTextLabel::initStyleV8() { applyLook("normal", 400, 14, 20, "#FFFFFF", false, 20); }
void ItemTextLabel::initStyleV9() { applyLook("normal", 500, 16, 28, "#FFFFFF", true, 28); }

ItemDesTextLabel::ItemDesTextLabel(QWidget *parent) : QLabel(parent)
{
    setupUI();
}

ItemDesTextLabel::ItemDesTextLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setupUI();
}

void ItemDesTextLabel::setupUI()
{
    setStyleSheet(QStringLiteral(
        "ItemDesTextLabel{font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400;"
        " font-size: 14px; line-height: 20px; letter-spacing: 0px; color: #A6A6A6;"
        " background: transparent; border: none;}"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
