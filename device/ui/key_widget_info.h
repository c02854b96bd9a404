#pragma once

#include <QList>

namespace detail {
// One row of the key layout: Qt key code of the physical key, tile id, size and top-left corner.
struct info
{
    int key = 0;
    int id = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};
} // namespace detail

// The fixed layout of the deck's screen: thirteen square keys and the small window last.
class KeyWidgetInfoTable : public QList<detail::info>
{
public:
    void init();
};
