// The explore menu of the title bar: its rows, their pages and its place below the button.
#include "exploremenu.h"
#include "tavelodeck.h"

#include "exploremenuhoverfilter.h"

#include <common.h>
#include <decktypes.h>
#include <iconrightmenuitem.h>
#include <settingsstore.h>

#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QWidgetAction>

ExploreMenu::ExploreMenu(TaveloDeck *window) : m_window(window) {}

QString ExploreMenu::serviceSite()
{
    const auto store = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
    return store->value(QStringLiteral("ServiceSite"), QStringLiteral("https://www.tavelo.com")).toString();
}

QUrl ExploreMenu::explorePageUrl(int row) const
{
    const auto store = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
    const auto site = [&store](const char *key, const char *fallback) {
        return store->value(QString::fromLatin1(key), QString::fromLatin1(fallback)).toString();
    };
    AppContext *context = Common::getAppContext();
    switch (row) {
    case 0:
        return QUrl(QStringLiteral("%1/deck/support?lang=%2")
                        .arg(serviceSite(),
                             LOCALE_FORMAT_MAP.value(m_window->m_language, QStringLiteral("en-US"))));
    case 1:
        return QUrl(site("ForumSite", "https://forum.tavelo.com") + QLatin1Char('/'));
    case 2: {
        const QString language = context ? context->getLanguageCode() : QString();
        const bool chinese = language.startsWith(QLatin1String("zh_"), Qt::CaseInsensitive);
        return QUrl(site("AccountApiBase", "https://account.tavelo.com/api") + QStringLiteral("/usergroup/")
                    + (chinese ? QStringLiteral("wechat") : QStringLiteral("discord")));
    }
    case 3:
        return QUrl(serviceSite() + QStringLiteral("/home/"));
    case 4:
        if (m_window->m_language == QLatin1String("zh_CN"))
            return QUrl(site("MakerSiteCn", "https://www.tavelo.cn") + QStringLiteral("/software/tavelo_connect_desktop"));
        return QUrl(m_window->makerSiteOrigin().toString() + QStringLiteral("/pages/downloads"));
    default:
        return QUrl();
    }
}

void ExploreMenu::init()
{
    if (m_exploreMenu)
        return;
    auto *menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("exploreMenu"));
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    const auto makeRow = [menu](const QString &text, const QString &icon) {
        auto *row = new IconRightMenuItem(text, icon, QSize(16, 16), QSize(176, 28), QSize(140, 16), QPoint(8, 4),
                                          QPoint(8, 4), 4, 12, QStringLiteral("#FFFFFF"),
                                          QStringLiteral("Source Han Sans SC"), QStringLiteral("#404249"), 4);
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(row);
        return std::make_pair(row, action);
    };
    const QString base = QStringLiteral(":/TaveloDeck/resource/");
    auto title = makeRow(TaveloDeck::tr("探索更多"), QString());
    title.first->setEnabled(false);
    title.first->setCursor(Qt::ArrowCursor);
    title.second->setEnabled(false);
    menu->addAction(title.second);
    menu->addSeparator();
    // FAQ, forum, contact, products, companion app: the order of the rows and of explorePageUrl.
    const std::pair<QString, const char *> links[] = {{TaveloDeck::tr("常见问题"), "faq.svg"},
                                                      {TaveloDeck::tr("社区论坛"), "forum_website.svg"},
                                                      {TaveloDeck::tr("联系创始人"), "contact.svg"},
                                                      {TaveloDeck::tr("产品生态"), "more_products.svg"},
                                                      {TaveloDeck::tr("Tavelo Connect"), "tavelo_connect_desktop.svg"}};
    QList<IconRightMenuItem *> rows{title.first};
    for (int i = 0; i < 5; ++i) {
        auto row = makeRow(links[i].first, base + QLatin1String(links[i].second));
        row.second->setObjectName(QStringLiteral("exploreRow%1").arg(i));
        menu->addAction(row.second);
        rows << row.first;
        connect(row.first, &IconRightMenuItem::triggered, this, [this, menu, i] {
            menu->hide();
            m_window->openUrl(explorePageUrl(i));
        });
    }
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: #18191B; border: 1px solid #545454; border-radius: 12px; padding: 12px 8px 12px 8px; "
        "font-family: \"Source Han Sans SC\"; font-size: 12px; } "
        "QMenu::item:disabled { background-color: transparent; color: #FFFFFF; } "
        "QMenu::separator { height: 1px; width: 160px; background: #313338; margin: 8px; }"));
    auto *hover = new ExploreMenuHoverFilter(rows, menu);
    for (IconRightMenuItem *row : rows)
        row->installEventFilter(hover);
    menu->installEventFilter(hover);
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (QToolButton *button = m_window->form().toolButtonExploreMore) {
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        }
    });
    m_exploreMenu = menu;
}

void ExploreMenu::onExploreMoreBtnClicked()
{
    if (!m_exploreMenu)
        return;
    QToolButton *button = m_window->form().toolButtonExploreMore;
    const QPoint anchor = button->mapToGlobal(QPoint(button->width() - 1, button->height() - 1));
    m_exploreMenu->popup(QPoint(anchor.x() - m_exploreMenu->sizeHint().width() + 10, anchor.y() + 10));
}
