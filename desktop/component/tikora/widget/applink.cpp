/*
 * Picks a documentation path by app type and leaves it to makeDocumentationLink to join path and
 * language into the link.
 */
#include "applink.h"

#include <documentationlink.h>

QString TikoraNameSpace::getAppLink(TikoraAppType type, const QString& language)
{
    const char* path = nullptr;
    switch (int(type)) {
    case AppXiaohongshu:
    case AppFacebook:
    // These three have no page of their own and share the section's start page; the app list keeps
    // their cards hidden.
    case AppX: path = "social-media/"; break;
    case AppBilibili: path = "social-media/bilibili.html"; break;
    case AppWeibo: path = "social-media/weibo.html"; break;
    case AppDouyin: path = "social-media/douyin.html"; break;
    case AppYoutube: path = "social-media/youtube.html"; break;
    case AppInstagram: path = "social-media/instagram.html"; break;
    case AppTiktok: path = "social-media/tiktok.html"; break;
    case AppFeishu: path = "calendar/feishu.html"; break;
    case AppDingTalk: path = "calendar/dingtalk.html"; break;
    case AppWeCom: path = "calendar/wecom.html"; break;
    case AppGoogleCalendar: path = "calendar/google.html"; break;
    case AppICloudCalendar: path = "calendar/icloud.html"; break;
    case AppOutlook: path = "calendar/outlook.html"; break;
    case AppDiyImage: path = "ugc/diy-images.html"; break;
    case AppDiyMqtt: path = "software/mqtt.html"; break;
    // The tools share one page, and the part after # selects the section, so it has to match an
    // anchor there.
    case AppWeather: path = "tools/guide.html#weather"; break;
    case AppTomatoClock: path = "tools/guide.html#focus-clock"; break;
    case AppBusyClock: path = "tools/guide.html#busy-clock"; break;
    // World clock and alarm end here. Returning at once also means path is never null below.
    default: return {};
    }
    return makeDocumentationLink(QString::fromLatin1(path), language);
}
