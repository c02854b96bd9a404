#pragma once

#include <QString>

// What the user is told when the key store refuses an edit: the store gives one fixed English
// reason (ItemBeanProfileManager::MutationResult), told here as a sentence in the user's
// language. Every place that shows a store refusal asks here, so that a reason reads alike on the
// board, its strip and the multi-action list.
namespace StoreRefusal {
// A folder key and a folder's back key keep their action.
QString fixedKey();
// The action is made for another kind of control.
QString otherControl();
// The store's reason told: a known one as its sentence, any other as "not stored".
QString told(const QString& reason);
}  // namespace StoreRefusal
