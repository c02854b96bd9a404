/*
 * Stacks cards in one vertical layout and reports size-relevant changes to whoever hosts the page.
 * Adding, removing and clearing end in updateGeometry() followed by contentChanged(), and a
 * SettingsCard's own contentChanged takes the same path, so a host needs to listen to the page
 * alone.
 */
#include "settingspage.h"

#include "settingscard.h"

#include <QVBoxLayout>

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(20);
}

SettingsPage::SettingsPage(std::initializer_list<QWidget *> cards, QWidget *parent)
    : SettingsPage(parent)
{
    for (QWidget *card : cards)
        addCard(card);
}

SettingsPage *SettingsPage::addCard(QWidget *card)
{
    return insertCard(-1, card);
}

SettingsPage *SettingsPage::insertCard(int index, QWidget *card)
{
    if (!card)
        return this;
    // The layout makes the page the card's parent; index -1 appends.
    m_layout->insertWidget(index, card, 0);
    if (auto *settingsCard = qobject_cast<SettingsCard *>(card))
        connect(settingsCard, &SettingsCard::contentChanged, this, &SettingsPage::onCardContentChanged);
    updateGeometry();
    emit contentChanged();
    return this;
}

void SettingsPage::removeCard(QWidget *card)
{
    if (!card)
        return;
    m_layout->removeWidget(card);
    card->deleteLater();
    updateGeometry();
    emit contentChanged();
}

void SettingsPage::clearCards()
{
    // takeAt() hands over the item, so it is deleted here, while its widget waits for the event
    // loop and is hidden at once.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    updateGeometry();
    emit contentChanged();
}

int SettingsPage::cardCount() const
{
    return m_layout->count();
}

void SettingsPage::onCardContentChanged()
{
    updateGeometry();
    emit contentChanged();
}
