#include "decklabelstub.h"

#include "baseinfo.h"
#include "dinfohelper.h"
#include "itembeanprofile.h"
#include "neighbours/pluginactionparameter.h"

#include <QLabel>

DeckLabelStub::DeckLabelStub(QWidget* parent) : Q3XWidgetStub(parent)
{
    setObjectName(QStringLiteral("DialLabelWidget"));
    resize(152, 48);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label"));
    m_text->setGeometry(32, 0, 100, 32);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("label_2"));
    m_icon->setGeometry(12, 8, 16, 16);
    m_icon->setScaledContents(true);
}

void DeckLabelStub::onCreate()
{
    Q3XWidgetStub::onCreate();
    setText(DInfoHelper::getDefaultLabel(m_control));
    updateStyle();
    setVisiblity(false);
}

void DeckLabelStub::setText(const QString& text)
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    QString shown;
    if (profile && profile->isQuestionMark()) {
        shown = DInfoHelper::getNoSupportLabel(profile->m_actionUuid);
        m_defaultText = false;
    } else if (text.isEmpty()) {
        shown = DInfoHelper::getDefaultLabel(m_control);
        m_defaultText = true;
    } else {
        shown = text;
        m_defaultText = false;
    }
    const int width = m_text->width() < 1 ? m_text->sizeHint().width() : m_text->width();
    const QString elided = m_text->fontMetrics().elidedText(shown, Qt::ElideRight, width);
    m_text->setText(elided);
    m_text->setToolTip(elided != shown ? shown : QString());
}

QString DeckLabelStub::shownText() const
{
    return m_text->text();
}

void DeckLabelStub::setTextColor()
{
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-family: \"SF Pro Text\"; font-weight: 400; "
                                         "line-height: 14px;")
                              .arg(DInfoHelper::getTextColor(m_control, m_defaultText)));
}

void DeckLabelStub::updateStyle()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    QString icon;
    if (profile && profile->isQuestionMark())
        icon = DInfoHelper::getNoSupportIconUrl();
    else if (profile)
        icon = profile->getSvgIconPath();
    if (icon.isEmpty())
        icon = DInfoHelper::getDefaultIconUrl(m_control);
    m_icon->setPixmap(QPixmap(icon));
    setStyleSheet(QStringLiteral("DeckLabelStub { border-image: url(%1); }").arg(DInfoHelper::getDefaultBgUrl(m_control)));
    setTextColor();
}

bool DeckLabelStub::setSelected(bool selected)
{
    const bool changed = DWidget::setSelected(selected);
    updateStyle();
    return changed;
}

bool DeckLabelStub::setEnable(bool enabled)
{
    const bool changed = DWidget::setEnable(enabled);
    if (changed)
        updateStyle();
    return changed;
}

void DeckLabelStub::update(BaseInfo* info)
{
    if (!info)
        return;
    Q3XWidgetStub::update(info);
    QString text = info->m_title;
    if (text.isEmpty())
        text = PluginActionParameter::instance()->getActionName(info->m_actionUuid);
    if (text.isEmpty())
        text = info->m_name;
    setText(text);
    setTextColor();
}
