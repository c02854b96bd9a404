#include "editorform.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

Q_LOGGING_CATEGORY(lcActionEditors, "tavelo.editors")

QWidget* EditorForm::contentPanel(QWidget* editor)
{
    if (!editor)
        return nullptr;
    if (auto* panel = editor->findChild<QWidget*>(QStringLiteral("sub_editor_panel")))
        return panel;
    return editor;
}

QWidget* EditorForm::addForm(QWidget* editor, const QString& objectName)
{
    QWidget* panel = contentPanel(editor);
    if (!panel)
        return nullptr;
    QLayout* layout = panel->layout();
    if (!layout) {
        layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* form = new QWidget(panel);
    form->setObjectName(objectName);
    layout->addWidget(form);
    return form;
}

int EditorForm::alignLabels(const QList<QWidget*>& labels, int width)
{
    int widest = 0;
    for (QWidget* label : labels) {
        if (label)
            widest = std::max(widest, std::max(label->sizeHint().width(), label->minimumWidth()));
    }
    if (widest >= width)
        return widest;
    for (QWidget* label : labels) {
        if (label)
            label->setMinimumWidth(width);
    }
    return -1;
}

QStringList EditorForm::chooseWithDialog(QWidget* parent, const QString& title, const QString& folder,
                                         const QString& filter, QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(options);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString EditorForm::cleanPath(const QString& path)
{
    QString cleaned = path.trimmed();
    cleaned.remove(QLatin1Char('"'));
    return cleaned;
}

QString EditorForm::baseTitle(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = QFileInfo(QDir::cleanPath(path)).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
