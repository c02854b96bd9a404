/*
 * Draws a two-tab bar and announces the chosen tab's type string. A click on either tab goes to
 * the bar, which sets the checked state of both tabs and then emits sigTabType; selectType takes
 * the same path by clicking the tab from code. Checked state lives in each tab's own flag, and
 * every change to it has to redraw the background, icon and text colour, since none of them
 * follows the flag by itself.
 */
#include "pluginlisttab.h"

#include "profileuilog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>

PluginListTabButton::PluginListTabButton(const QString& text, const QString& type, QWidget* parent)
    : QPushButton(parent), m_type(type)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->setSpacing(0);
    m_iconLabel = new QLabel(this);
    m_textLabel = new QLabel(text, this);
    m_iconLabel->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    layout->addStretch();
    layout->addWidget(m_iconLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addSpacing(4);
    layout->addWidget(m_textLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch();
    m_checked = false;
    updateBackground();
    // Both icons are still null here, so the icon label stays empty until setButtonIcon runs.
    updateIcon();
    updateTextColor();
}

// The button's own hints know nothing of the labels its layout holds. A tab asks for 136 x 32, or
// for what its icon and name take where that is more, and gives way down to what they take, never
// below: a long name takes room from the neighbour with a short one, not from its own letters.
QSize PluginListTabButton::minimumSizeHint() const
{
    // Relies on the layout installed by the constructor. The width is 16 + 16 of margins, the
    // 16-pixel icon, 4 of spacing and the text: a 60-pixel name needs 112, a 100-pixel one 152.
    return layout()->minimumSize().expandedTo(QSize(0, 32));
}

QSize PluginListTabButton::sizeHint() const
{
    // With those two names the hints become 136 and 152, so only the longer one widens its tab.
    return minimumSizeHint().expandedTo(QSize(136, 32));
}

// Hides the base class's non-virtual setChecked: called through a QPushButton pointer, the base
// version runs and leaves m_checked and the look unchanged.
void PluginListTabButton::setChecked(bool checked)
{
    m_checked = checked;
    updateBackground();
    updateIcon();
    updateTextColor();
}

void PluginListTabButton::setButtonIcon(const QIcon& normal, const QIcon& checked)
{
    m_normalIcon = normal;
    m_checkedIcon = checked;
    updateIcon();
}

void PluginListTabButton::updateIcon()
{
    const QIcon& icon = m_checked ? m_checkedIcon : m_normalIcon;
    // The state is always Off because the checked look comes from a separate icon, not from a
    // state within one icon.
    m_iconLabel->setPixmap(icon.pixmap(m_iconSize, QIcon::Normal, QIcon::Off));
}

void PluginListTabButton::updateBackground()
{
    setStyleSheet(m_checked ? QStringLiteral("QPushButton { border: 1px solid #65686D; border-radius: 16px; background: #404249; }")
                            : QStringLiteral("QPushButton { border: none; border-radius: 16px; background: #1E1F22; }"));
}

void PluginListTabButton::updateTextColor()
{
    m_textLabel->setStyleSheet(
        QStringLiteral("QLabel { background: transparent; border: none; font-size: 14px; font-style: normal; "
                       "color: %1; font-weight: %2; }")
            .arg(m_checked ? QStringLiteral("#ffffff") : QStringLiteral("#A6A6A6"))
            .arg(m_checked ? 600 : 400));
}

PluginListTab::PluginListTab(QWidget* parent) : QWidget(parent)
{
    initProfileUiResources();
    auto* keys = new PluginListTabButton(tr("按键"), QStringLiteral("Keypad"), this);
    auto* knobs = new PluginListTabButton(tr("旋钮"), QStringLiteral("Encoder"), this);
    m_tabs.insert(keys->type(), keys);
    m_tabs.insert(knobs->type(), knobs);
    keys->setButtonIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/tab_button_unselected.svg")),
                        QIcon(QStringLiteral(":/TaveloDeck/resource/tab_button_selected.svg")));
    knobs->setButtonIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/tab_knob_unselected.svg")),
                         QIcon(QStringLiteral(":/TaveloDeck/resource/tab_knob_selected.svg")));

    // The group only ties the two together; each tab draws its own state.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(keys, 1);
    group->addButton(knobs, 2);
    for (PluginListTabButton* tab : {keys, knobs})
        connect(tab, &QPushButton::clicked, this, [this, tab] { onTabClicked(tab); });
    // Emits no sigTabType, so a listener has to take "Keypad" as the starting type by itself.
    keys->setChecked(true);

    // Exactly two tabs at their usual size: 20 + 136 + 8 + 136 + 20 = 320 wide, 8 + 32 + 8 = 48
    // high.
    setMinimumSize(320, 48);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->addStretch();
    layout->addWidget(keys, 0, Qt::AlignCenter);
    layout->addSpacing(8);
    layout->addWidget(knobs, 0, Qt::AlignCenter);
    layout->addStretch();
}

void PluginListTab::onTabClicked(PluginListTabButton* clicked)
{
    for (PluginListTabButton* tab : std::as_const(m_tabs))
        tab->setChecked(tab == clicked);
    // Sent after both tabs are updated, so a slot that asks isTabChecked sees the new choice.
    // Clicking the chosen tab sends it again.
    emit sigTabType(clicked->type());
}

void PluginListTab::selectType(const QString& type)
{
    // An unknown type yields null and is ignored; a type already chosen emits nothing, unlike a
    // user's click on it.
    PluginListTabButton* tab = m_tabs.value(type);
    if (tab && !tab->isTabChecked())
        tab->click();
}
