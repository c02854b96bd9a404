#include "typewidget.h"

#include "inputdialogimpl.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "profileuilog.h"

#include <QCoreApplication>

int TypeWidget::checkName(const QString& device, QString& name, int dialogType, QWidget* parent)
{
    auto* dialog = new InputDialogImpl(static_cast<DialogType>(dialogType), nullptr);
    dialog->setInputText(name);
    dialog->addTipCheck(QCoreApplication::translate("TypeWidget", "预设文件名字不能为空，请重新输入"),
                        makeLamdaCheckable([](const QString& text) { return !text.isEmpty(); }));
    dialog->addTipCheck(QCoreApplication::translate("TypeWidget", "该名称已被占用，请重试"),
                        makeLamdaCheckable([device](const QString& text) {
                            return !ProfileManager::instance()->containsProfileName(device, text);
                        }));
    if (parent) {
        dialog->show();
        centreOnWindow(dialog, parent);
    }
    const int result = ProfileDialogs::exec(dialog);
    name = dialog->getInputText();
    delete dialog;
    return result;
}
