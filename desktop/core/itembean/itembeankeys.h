#pragma once

#include "itembeanprofilemanager.h"

#include <QString>

// Keys of the stored key records and the refusal of an edit, which several of the registry's
// files use: one copy here, so that the files can be compiled together in one batch.
namespace {

const QString kActions = QStringLiteral("Actions");
const QString kActionParam = QStringLiteral("ActionParam");
const QString kViewParam = QStringLiteral("ViewParam");
const QString kIcon = QStringLiteral("Icon");
const QString kIconRel = QStringLiteral("IconRel");
const QString kText = QStringLiteral("Text");
const QString kFont = QStringLiteral("Font");
const QString kSmallViewMode = QStringLiteral("SmallViewMode");

inline ItemBeanProfileManager::MutationResult refuse(ItemBeanProfileManager::Refusal reason, const QString& detail)
{
    return ItemBeanProfileManager::MutationResult{false, detail, QString(), reason};
}

} // namespace
