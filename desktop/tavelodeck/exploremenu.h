#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QMenu;
class TaveloDeck;

// The explore menu of the title bar's "toolButtonExploreMore": a title row and five links to the
// maker's pages, opened in the system browser (or the window's replacement for it).
class ExploreMenu : public QObject
{
public:
    explicit ExploreMenu(TaveloDeck *window);

    // Builds the menu once.
    void init();
    QMenu *exploreMenu() const { return m_exploreMenu; }
    // The page a row of the menu opens: 0 FAQ, 1 forum, 2 contact, 3 products, 4 companion app.
    QUrl explorePageUrl(int row) const;
    // The maker's web site of the deployment ("ServiceSite"): support, product and privacy pages.
    static QString serviceSite();
    // Pops the menu up below the button's right end.
    void onExploreMoreBtnClicked();

private:
    TaveloDeck *m_window = nullptr;
    QMenu *m_exploreMenu = nullptr;
};
