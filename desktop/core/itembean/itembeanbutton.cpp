#include "itembeanbutton.h"

#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "ui_itembeanview.h"

#include <QMouseEvent>

ItemBeanButton::ItemBeanButton(QWidget* parent) : ItemBeanView(parent)
{
    m_profile = QSharedPointer<ItemBeanProfile>(new ItemBeanProfile(nullptr));
    // Again, so the button's own sizes and look take effect.
    setupUI();
}

ItemBeanButton::~ItemBeanButton() = default;

void ItemBeanButton::initSize()
{
    m_ui->icon->setFixedSize(54, 54);
    m_ui->item_par->setFixedSize(56, 56);
}

void ItemBeanButton::setSize(int w, int h)
{
    setFixedSize(w, h);
    m_ui->icon->setFixedSize(w - 2, h - 2);
    m_ui->item_par->setFixedSize(w, w);
}

void ItemBeanButton::updateStyleSheet(bool selected)
{
    m_ui->item_par->setStyleSheet(QStringLiteral(
        "QFrame#item_par{\nborder: 1px solid rgb(0, 0, 0);\nbackground-color: rgb(20, 20, 20);\n"
        "border-radius: 6px;\n}"));
    updateStyleSheetEx(selected);
    setChecked(selected);
}

void ItemBeanButton::updateStyleSheetEx(bool selected)
{
    m_ui->icon->setStyleSheet(QStringLiteral(
        "QFrame#icon{\nborder-radius: 6px;\nbackground-color: transparent;\nborder: none;\n}"));
    m_ui->text->setSelected(selected, 6.0);
    m_ui->text->update();
}

void ItemBeanButton::setProfile(QSharedPointer<ItemBeanProfile> profile)
{
    // The tile always has a record; no record means an empty one.
    if (!profile)
        profile = QSharedPointer<ItemBeanProfile>(new ItemBeanProfile(nullptr));
    if (profile == m_profile) {
        updateWidget();
        return;
    }
    if (m_profile)
        disconnect(m_profile.data(), nullptr, this, nullptr);
    m_profile = profile;
    m_editable = m_profile->m_actionUuid != ItemBeanActionIds::PageBack;
    updateState(m_profile->GetState());
    connectProfile();
    updateWidget();
}

void ItemBeanButton::connectProfile()
{
    ItemBeanProfile* p = m_profile.data();
    connect(p, &ItemBeanProfile::sigProfileClear, this, &ItemBeanButton::onProfileClear);
    connect(p, &ItemBeanProfile::sigIconUpdateRequested, this, &ItemBeanButton::onIconUpdate);
    connect(p, &ItemBeanProfile::sigTitleTextUpdateRequested, this, &ItemBeanButton::onTitleTextUpdate);
    connect(p, &ItemBeanProfile::sigTitleFontUpdateRequested, this,
            [this](int state, const FontSettings&) { onTitleFontUpdate(state); });
    connect(p, &ItemBeanProfile::sigActionParamUpdateRequested, this, &ItemBeanButton::onActionParamUpdate);
    connect(p, &ItemBeanProfile::sigStateUpdateRequested, this, &ItemBeanButton::onUpdateState);
}

void ItemBeanButton::updateState(int state)
{
    const int n = m_profile ? m_profile->normalizeRuntimeState(state) : 0;
    updateText(n);
    updateIcon(n);
}

void ItemBeanButton::updateText(int state)
{
    if (!m_profile)
        return;
    const int n = m_profile->normalizeRuntimeState(state);
    m_ui->text->setText(m_profile->displayText(n));
    m_ui->text->SetFontObject(m_profile->getFont(n));
}

void ItemBeanButton::updateIcon(int state)
{
    if (!m_profile)
        return;
    const int n = m_profile->normalizeRuntimeState(state);
    const std::shared_ptr<ImageStruct> image = m_profile->getImage(n);
    if (image && image->type == 1)
        m_ui->icon->setMovie(image->movie);
    else
        m_ui->icon->setPixmap(image ? image->pixmap : QPixmap());
}

void ItemBeanButton::showCleared()
{
    m_ui->text->setText(QString());
    m_ui->text->SetFontObject(ItemBeanProfileManager::instance()->getDefaultFont());
    m_ui->icon->setPixmap(QPixmap());
}

void ItemBeanButton::onProfileClear()
{
    updateStyleSheet(false);
    showCleared();
}

void ItemBeanButton::clear()
{
    if (m_profile) {
        disconnect(m_profile.data(), nullptr, this, nullptr);
        m_profile = QSharedPointer<ItemBeanProfile>(new ItemBeanProfile(nullptr));
    }
    showCleared();
    updateStyleSheet(false);
}

void ItemBeanButton::onItemDelete()
{
    emit sigDelete(m_profile);
    if (m_profile)
        ItemBeanProfileManager::instance()->clearAction(m_profile);
}

void ItemBeanButton::onEnter()
{
    updateStyleSheet(false);
    emit sigItemDoubleClicked(m_profile);
}

void ItemBeanButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    // A click on the selected tile does not report again.
    if (SelectedButton::instance()->getSelected() == this && m_selectedMirror) {
        updateStyleSheet(true);
        return;
    }
    updateStyleSheet(true);
    emit sigItemClicked(m_profile);
}

void ItemBeanButton::setSelectedEx(bool selected)
{
    if (!selected) {
        updateStyleSheet(false);
        return;
    }
    updateStyleSheet(true);
    emit sigItemClicked(m_profile);
    SelectedButton* selection = SelectedButton::instance();
    if (selection->getSelected() == this) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    selection->update(this);
    setFocus(Qt::OtherFocusReason);
}

void ItemBeanButton::parseUrls(const QUrl& url, QString& path, QString& pathValue, QString& unused)
{
    ItemBeanCommonUtils::parseUrls(url, path, pathValue, unused);
}

void ItemBeanButton::parseUrls(const QString& file, QString& path, QString& pathValue, QString& unused)
{
    parseUrls(QUrl::fromLocalFile(file), path, pathValue, unused);
}

SelectedButton* SelectedButton::instance()
{
    static SelectedButton selection;
    return &selection;
}

void SelectedButton::update(ItemBeanButton* key)
{
    if (key == m_selected.data())
        return;
    if (ItemBeanButton* previous = m_selected.data())
        previous->updateStyleSheet(false);
    m_selected = key;
}
