/*
 * Chooses who makes the preview: the installed factory, or SmallWindowHost if there is none or it
 * returns null.
 */
#include "smallwindowview.h"

#include "itembeanlog.h"
#include "smallwindowhost.h"

namespace {

SmallWindowView::Factory& factory()
{
    // Built on first use, so setFactory() works even during the start-up of other static objects.
    static SmallWindowView::Factory installed;
    return installed;
}

}  // namespace

SmallWindowView* SmallWindowView::create(const QSize& size, QWidget* parent)
{
    if (const Factory& make = factory()) {
        if (SmallWindowView* view = make(size, parent))
            return view;
        qCWarning(lcItemBean) << "SmallWindowView: the installed factory made no preview; the board's own is shown";
    }
    return new SmallWindowHost(size, parent);
}

SmallWindowView::Factory SmallWindowView::setFactory(Factory make)
{
    Factory previous = factory();
    factory() = std::move(make);
    return previous;
}
