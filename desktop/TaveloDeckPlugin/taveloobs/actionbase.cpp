/*
 * Rebuilds a combo box of names around the entry that was current.
 */
#include "actionbase.h"

#include <QColor>
#include <QComboBox>

bool ActionBase::refillNames(QComboBox *combo, QStringList names)
{
    const QString current = combo->currentText();
    const bool missing = !current.isEmpty() && !names.contains(current);
    if (missing)
        names.prepend(current);
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItems(names);
    // A missing name was prepended, so indexOf gives row 0; no text and no empty name gives -1.
    combo->setCurrentIndex(current.isEmpty() && !names.contains(current) ? -1 : names.indexOf(current));
    if (missing) {
        combo->setItemData(0, 0, Qt::UserRole - 1);
        combo->setItemData(0, QColor(Qt::red), Qt::ForegroundRole);
        combo->setItemData(0, QColor(Qt::gray), Qt::BackgroundRole);
    }
    // Restores the earlier state, so a caller's own block survives.
    combo->blockSignals(blocked);
    return missing;
}
