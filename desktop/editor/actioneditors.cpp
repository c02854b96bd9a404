#include "actioneditors.h"

#include <algorithm>

void SystemSmallWindowsEditor::updateUI(const QString& model, const QString& solutionCode)
{
    m_model = model;
    m_solutionCode = solutionCode;
}

NaviSwitchEditor::NaviSwitchEditor(const Profiles& profiles, QWidget* parent) : BaseEditor(parent)
{
    updateProfiles(profiles);
}

void NaviSwitchEditor::updateProfiles(const Profiles& profiles)
{
    m_profiles = profiles;
    const bool kept = std::any_of(profiles.cbegin(), profiles.cend(),
                                  [this](const std::pair<QString, QString>& p) { return p.second == m_currentId; });
    if (!kept)
        m_currentId = profiles.isEmpty() ? QString() : profiles.first().second;
}
