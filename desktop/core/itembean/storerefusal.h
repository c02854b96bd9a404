#pragma once

#include "itembeanprofilemanager.h"

#include <QString>

// What the user is told when the key store refuses an edit: the store hands over its reason
// (ItemBeanProfileManager::MutationResult::reason), told here as a sentence in the user's
// language. Every place that shows a store refusal asks here, so that a reason reads alike on the
// board, its strip, the accessories' panels, the pop-key panel and the multi-action list.
namespace StoreRefusal {
// A folder key and a folder's back key keep their action.
QString fixedKey();
// The action is made for another kind of control.
QString otherControl();
// The store's reason, in its own words.
QString told(ItemBeanProfileManager::Refusal reason);
}  // namespace StoreRefusal
