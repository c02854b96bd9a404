#include "dinfohelper.h"

#include "baseinfo.h"
#include "controlservices.h"
#include "devicecontrolregistry.h"

namespace {
enum class BoardState { Disabled, Selected, Normal };

BoardState boardState(DeckControl control)
{
    const BaseInfo* info = ControlServices::boardInfo(control);
    if (!info)
        return BoardState::Normal;
    if (!info->m_enabled)
        return BoardState::Disabled;
    return info->m_selected ? BoardState::Selected : BoardState::Normal;
}
}  // namespace

QString DInfoHelper::getDefaultLabel(DeckControl)
{
    return tr("拖动插件到这…");
}

QString DInfoHelper::getNoSupportIconUrl()
{
    return QStringLiteral(":/TaveloDeck/resource/beanDefault_icon.png");
}

QString DInfoHelper::getNoSupportLabel(const QString& actionId)
{
    return ControlServices::catalogContains(actionId) ? tr("插件不支持") : tr("插件丢失");
}

QString DInfoHelper::getDefaultIconUrl(DeckControl control)
{
    switch (boardState(control)) {
    case BoardState::Disabled: return QStringLiteral(":/resource/dial_icon_unconfigure.svg");
    case BoardState::Selected: return QStringLiteral(":/resource/dial_icon_selected.svg");
    case BoardState::Normal: break;
    }
    return QStringLiteral(":/resource/dial_icon.svg");
}

QString DInfoHelper::getDefaultBgUrl(DeckControl control)
{
    switch (boardState(control)) {
    case BoardState::Disabled: return QStringLiteral(":/resource/dial_label_unconfigure.svg");
    case BoardState::Selected: return QStringLiteral(":/resource/dial_label_selected.svg");
    case BoardState::Normal: break;
    }
    return QStringLiteral(":/resource/dial_label.svg");
}

QString DInfoHelper::getTextColor(DeckControl control, bool isDefaultLabel)
{
    switch (boardState(control)) {
    case BoardState::Disabled: return QStringLiteral("#4F5058");
    case BoardState::Selected: return QStringLiteral("#00FFE6");
    case BoardState::Normal: break;
    }
    return isDefaultLabel ? QStringLiteral("#A6A6A6") : QStringLiteral("#FFFFFF");
}

QString DInfoHelper::getDialBtnBg(DeckControl control)
{
    const BaseInfo* info = ControlServices::boardInfo(control);
    const bool selected = info && info->m_selected && info->m_enabled;

    DeviceControlDescriptor d;
    if (DeviceControlRegistry::instance().findByControl(QString(), control, &d)) {
        if (selected && !d.selectedIcon.isEmpty())
            return d.selectedIcon;
        return d.normalIcon;
    }

    struct Pictures { int from; int to; const char* normal; const char* selected; };
    static const Pictures table[] = {
        {2, 2, ":/resource/dial_icon_unconfigure.svg", ":/resource/dial_icon_unconfigure.svg"},
        {13, 13, ":/resource/dial_icon_unconfigure.svg", ":/resource/dial_icon_unconfigure.svg"},
        {16, 17, ":/TaveloDeck/resource/Q310X/Q310X_Btn_normal.png", ":/TaveloDeck/resource/Q310X/Q310X_Btn_selected.png"},
        {18, 20, ":/TaveloDeck/resource/Q310X/Q310X_Knob_normal.png", ":/TaveloDeck/resource/Q310X/Q310X_Knob_selected.png"},
        {101, 101, ":/resource/dial_top_left_button.png", ":/resource/dial_top_left_button_selected.png"},
        {102, 102, ":/resource/dial_top_middle_button.png", ":/resource/dial_top_middle_button_selected.png"},
        {103, 103, ":/resource/dial_top_right_button.png", ":/resource/dial_top_right_button_selected.png"},
        {104, 104, ":/resource/dial_left_side_button_top.png", ":/resource/dial_left_side_button_top_selected.png"},
        {105, 105, ":/resource/dial_left_side_button_bottom.png", ":/resource/dial_left_side_button_bottom_selected.png"},
        {106, 106, ":/resource/dial_right_side_top.png", ":/resource/dial_right_side_button_top_selected.png"},
        {107, 107, ":/resource/dial_right_side_bottom.png", ":/resource/dial_right_side_button_bottom_selected.png"},
        {108, 108, ":/resource/dial_knob.png", ":/resource/dial_knob_selected.png"},
    };
    for (const Pictures& p : table) {
        if (control >= p.from && control <= p.to)
            return QString::fromLatin1(selected ? p.selected : p.normal);
    }
    return QStringLiteral("not configure");
}

bool DInfoHelper::isKnobType(DeckControl control)
{
    return DeviceControlRegistry::instance().isKnobControl(QString(), control)
           || control == DECK_DIAL_KNOB || (control >= 18 && control <= 20);
}
