/*
 * Makes the labels, buttons and cards of the settings pages. Variants and roles are set as dynamic
 * properties, which style sheets can select on. A card is assembled by calling its factories in
 * order, and their instances go to the caller's list for later refreshes.
 */
#include "settingslayout.h"

#include "destructivecommand.h"
#include "settingscard.h"
#include "settingsrow.h"

#include <QLabel>
#include <QPushButton>

QLabel *makeSettingsValue(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", QStringLiteral("value"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *makeSettingsButton(const QString &text, const QString &variant)
{
    auto *button = new QPushButton(text);
    button->setFixedHeight(32);
    button->setMinimumWidth(68);
    button->setCursor(Qt::PointingHandCursor);
    if (!variant.isEmpty())
        button->setProperty("variant", variant);
    // A danger button deletes: Return in the settings window never runs it.
    if (variant == QLatin1String("danger"))
        DestructiveCommand::markButton(button);
    return button;
}

SettingsCard *buildSettingsCard(const CardSpec &spec, const DeviceParams &params, const ItemSignalSink &sink,
                                QList<SettingsItemInstance> &items)
{
    auto *card = new SettingsCard;
    if (!spec.id.isEmpty())
        card->setObjectName(spec.id);
    for (const SettingsItemFactory &factory : spec.items) {
        // Calling an empty std::function would throw, so such an entry is skipped.
        if (!factory)
            continue;
        SettingsItemInstance instance = factory(params, sink);
        if (!instance.row)
            continue;
        card->addRow(instance.row);
        instance.row->show();
        if (instance.applyParams)
            instance.applyParams(params);
        // Moved last, since the steps above still use the instance. The list keeps earlier
        // entries, so several cards can share it.
        items.append(std::move(instance));
    }
    return card;
}
