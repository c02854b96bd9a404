/*
 * Creates small window previews through an installable factory and falls back to a plain widget
 * when there is no factory or it returns null. create() reads the stored factory on each call, so
 * a swap affects only previews made afterwards. setFactory() returns the factory it replaces,
 * which lets a caller put it back later. The stored factory has no lock.
 */
#include "smallwindowview.h"

#include "itembeanlog.h"
#include "roundedgiflabel.h"

namespace {

// The preview when no renderer is installed: the key's background picture, nothing more.
class PlainSmallWindowView : public SmallWindowView
{
public:
    PlainSmallWindowView(const QSize& size, QWidget* parent) : SmallWindowView(parent), m_background(this)
    {
        resize(size);
        // Leaves a margin of 1 px on each side: a 100 x 100 view gives the picture 98 x 98.
        m_background.setGeometry(1, 1, size.width() - 2, size.height() - 2);
        m_background.setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        setType(BoardTile);
    }

    void setType(int type) override { m_background.setCornerRadius(type == EditorPreview ? 16 : 8); }
    void changeMode(int) override {}
    void onEncoderItemSelected(bool) override {}
    void setStyleSheetForItem(bool) override {}
    void setValue(const QString&, int) override {}
    void setupLayoutProcessor(LayoutProcessor*) override {}
    void setBackgroundImage(const QPixmap& pixmap) override { m_background.setPixmap(pixmap); }
    void setBackgroundImage(QSharedPointer<QMovie> movie) override { m_background.setMovie(movie); }

private:
    RoundedGifLabel m_background;
};

SmallWindowView::Factory& factory()
{
    // Constructed on first use, so a factory can be installed even during another source file's
    // static initialisation.
    static SmallWindowView::Factory installed;
    return installed;
}

}  // namespace

SmallWindowView* SmallWindowView::create(const QSize& size, QWidget* parent)
{
    if (const Factory& make = factory()) {
        if (SmallWindowView* view = make(size, parent))
            return view;
        qCWarning(lcItemBean) << "SmallWindowView: the renderer made no preview; a plain one is shown";
    }
    return new PlainSmallWindowView(size, parent);
}

SmallWindowView::Factory SmallWindowView::setFactory(Factory make)
{
    Factory previous = factory();
    factory() = std::move(make);
    return previous;
}
