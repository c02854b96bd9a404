#include "baseeditor.h"

#include "itembeanprofile.h"

BaseEditor::BaseEditor(QWidget* parent) : QWidget(parent) {}

BaseEditor::~BaseEditor() = default;

void BaseEditor::SetActionName(const QString& group, const QString& name)
{
    m_group = group;
    m_name = name;
}
