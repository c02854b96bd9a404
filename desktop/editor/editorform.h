#pragma once

#include <QFileDialog>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

Q_DECLARE_LOGGING_CATEGORY(lcActionEditors)

// What the built-in action editors share around their own forms: where a form goes in the
// frame, the label column, the file dialog, and the cleaning of a typed or dropped path.
class EditorForm
{
public:
    // The frame's content area; the editor itself while the frame has none.
    static QWidget* contentPanel(QWidget* editor);
    // A new widget with the object name, added to the content area's box layout (made when the
    // area has none), for an editor to build its form on.
    static QWidget* addForm(QWidget* editor, const QString& objectName);

    // The label column rule of the frame: when the widest label is at least width pixels wide
    // its width is returned; otherwise every label gets the minimum width and -1 is returned.
    static int alignLabels(const QList<QWidget*>& labels, int width);

    // Asks the user for files: parent, title, start folder, name filter, options. Returns the
    // chosen paths, empty when the dialog was cancelled.
    using FileChooser = std::function<QStringList(QWidget* parent, const QString& title, const QString& folder,
                                                  const QString& filter, QFileDialog::Options options)>;
    // The modal file dialog of the desktop.
    static QStringList chooseWithDialog(QWidget* parent, const QString& title, const QString& folder,
                                        const QString& filter, QFileDialog::Options options);

    // A typed or dropped path as it is applied: blanks around it and every double quote go.
    static QString cleanPath(const QString& path);
    // The title an application or file gives a key: its file name up to the first dot.
    static QString baseTitle(const QString& path);
};
