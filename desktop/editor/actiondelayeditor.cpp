#include "actiondelayeditor.h"

#include "editorform.h"

#include "itembeanprofile.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

// The form of the delay editor, written in the shape a form compiler gives.
class Ui_ActionDelayEditorClass
{
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QSpinBox* spinBox = nullptr;
    QWidget* widget = nullptr;

    void setupUi(QWidget* panel)
    {
        gridLayout = new QGridLayout(panel);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(6);
        gridLayout->setVerticalSpacing(10);
        gridLayout->setContentsMargins(12, 0, 12, 0);
        label = new QLabel(panel);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(label, 0, 0);
        spinBox = new QSpinBox(panel);
        spinBox->setObjectName(QStringLiteral("spinBox"));
        spinBox->setMinimum(10);
        spinBox->setMaximum(60000);
        spinBox->setSingleStep(200);
        spinBox->setValue(3000);
        gridLayout->addWidget(spinBox, 0, 1);
        widget = new QWidget(panel);
        widget->setObjectName(QStringLiteral("widget"));
        gridLayout->addWidget(widget, 1, 1);
        // The field takes the room, so the label column is as wide as its text.
        gridLayout->setColumnStretch(1, 1);
        label->setText(QCoreApplication::translate("ActionDelayEditorClass", "延迟："));
        spinBox->setSuffix(QCoreApplication::translate("ActionDelayEditorClass", " ms"));
    }
};

ActionDelayEditor::ActionDelayEditor(QWidget* parent) : BaseEditor(parent), m_form(new Ui_ActionDelayEditorClass)
{
    m_form->setupUi(subEditorPanel());
    connect(m_form->spinBox, &QSpinBox::valueChanged, this, &ActionDelayEditor::UpdateValue);
}

ActionDelayEditor::~ActionDelayEditor()
{
    delete m_form;
}

int ActionDelayEditor::AlignTitleWidth(int titleWidth)
{
    return EditorForm::alignColumn(m_form->label, titleWidth);
}

void ActionDelayEditor::UpdateInfos()
{
    if (!getProfile())
        return;
    const QJsonValue stored = GetActionParam().value(QStringLiteral("Value"));
    const bool number = stored.isDouble();
    const QSignalBlocker blocker(m_form->spinBox);
    m_form->spinBox->setValue(number ? qRound(qBound(-1e9, stored.toDouble(), 1e9)) : 1000);
    // Opening writes nothing: a missing or out-of-range value stays stored until the user
    // changes the box. A new pause starts with 1000 ms when it is placed.
    if (!number || stored.toDouble() != m_form->spinBox->value())
        qCInfo(lcEditor) << "delay editor: stored value" << stored << "is shown as" << m_form->spinBox->value()
                         << "and kept";
}

void ActionDelayEditor::UpdateValue(int value)
{
    QJsonObject param = GetActionParam();
    param.insert(QStringLiteral("Value"), value);
    if (const QSharedPointer<ItemBeanProfile> profile = getProfile())
        profile->updateActionParam(param);
}
