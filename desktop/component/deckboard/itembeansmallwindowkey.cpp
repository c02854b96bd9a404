/*
 * Renders the wide status key through an embedded small-window preview, with the inherited icon
 * and item_par widgets hidden. A state update first sets the preview's mode from the item's record
 * and then its background from the record's image. Usage values, selection and the layout
 * processor are passed straight on to the preview.
 */
#include "itembeansmallwindowkey.h"
#include "itembeandragkeys.h"

#include "itembeanprofile.h"
#include "smallwindowview.h"
#include "ui_itembeanview.h"

#include <QMouseEvent>

namespace {
// Content mode of the small window when its action names none: the clock face.
}  // namespace

ItemBeanSmallWindowKey::ItemBeanSmallWindowKey(QWidget* parent) : ItemBeanButton(parent)
{
    m_smallWindow = SmallWindowView::create(QSize(128, 56), this);
    m_smallWindow->setFixedSize(128, 56);
    m_ui->icon->hide();
    m_ui->item_par->hide();
    setupUI();
}

ItemBeanSmallWindowKey::~ItemBeanSmallWindowKey() = default;

void ItemBeanSmallWindowKey::initSize()
{
    m_ui->icon->setFixedSize(128, 56);
    m_ui->item_par->setFixedSize(128, 56);
}

void ItemBeanSmallWindowKey::updateStyleSheetEx(bool selected)
{
    if (m_smallWindow)
        m_smallWindow->setStyleSheetForItem(selected);
}

void ItemBeanSmallWindowKey::onEncoderItemSelected(bool selected)
{
    m_smallWindow->onEncoderItemSelected(selected);
}

// The state passed in is ignored: the background is taken from image 0.
void ItemBeanSmallWindowKey::updateState(int)
{
    updateActionParam();
    updateIcon(0);
}

void ItemBeanSmallWindowKey::updateIcon(int state)
{
    // Without a record or an image the preview keeps the background it had.
    if (!m_profile || !m_smallWindow)
        return;
    const std::shared_ptr<ImageStruct> image = m_profile->getImage(state);
    if (!image)
        return;
    // Type 1 supplies a movie and type 0 a pixmap; other types leave the background unchanged.
    if (image->type == 1)
        m_smallWindow->setBackgroundImage(image->movie);
    else if (image->type == 0)
        m_smallWindow->setBackgroundImage(image->pixmap);
}

void ItemBeanSmallWindowKey::updateActionParam()
{
    if (!m_smallWindow)
        return;
    // The mode the deck is sent, so the preview shows what the deck shows.
    m_smallWindow->changeMode(m_profile ? m_profile->getSmallWindowMode() : kDefaultSmallViewMode);
}

void ItemBeanSmallWindowKey::updateUsage(int cpu, int gpu, int ram)
{
    m_smallWindow->setValue(QStringLiteral("CPU"), cpu);
    m_smallWindow->setValue(QStringLiteral("GPU"), gpu);
    m_smallWindow->setValue(QStringLiteral("RAM"), ram);
}

void ItemBeanSmallWindowKey::setupLayoutProcessor(LayoutProcessor* processor)
{
    m_smallWindow->setupLayoutProcessor(processor);
}

void ItemBeanSmallWindowKey::mousePressEvent(QMouseEvent* event)
{
    // A right press ends here, so neither the base class handling nor the SelectedButton update
    // runs. The event stays accepted and does not travel on to the parent.
    if (event->button() == Qt::RightButton)
        return;
    ItemBeanButton::mousePressEvent(event);
    SelectedButton::instance()->update(this);
}
