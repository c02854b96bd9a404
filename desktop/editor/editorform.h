#pragma once

#include "baseeditor.h"
#include "editorlog.h"

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CustomLineEdit;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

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
    // The same rule for the label's whole column: a grid makes every cell of a column as wide
    // as its widest, so the rule takes every shown one-column cell of the label's grid column
    // (the label alone when it stands in no grid).
    static int alignColumn(QWidget* label, int width);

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

    // The form of an editor that picks its target from a list: a right-aligned label ("label"),
    // the list ("page_to") in listColumn, a filler ("widget") after it and an empty note line
    // ("path") under the list. The form carries the object name and window title given.
    struct ListForm {
        QLabel* label = nullptr;
        QComboBox* list = nullptr;
    };
    static ListForm addListForm(QWidget* editor, const QString& objectName, const QString& windowTitle,
                                const QString& labelText, int listColumn, int verticalSpacing);
};

// An editor whose action names one application or file by its path: the label, path field and
// chooser button, and the three ways a path arrives (typed and left or ended by Return, dropped,
// chosen), each led
// to update(). What a path becomes on the key is the editor's own.
class PathActionEditor : public BaseEditor
{
    Q_OBJECT
public:
    int AlignTitleWidth(int width) override;
    void profileAboutToChange() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Applies a path to the editor and its action; the path may be rewritten to what is stored.
    virtual void update(QString& path) = 0;

    void setFileChooser(EditorForm::FileChooser chooser) { m_chooseFiles = std::move(chooser); }

public slots:
    void OpenFile();
    void slotsSetText(QString imagePath, QString path);

protected:
    // dialogFilter: the name filter of the chooser dialog.
    PathActionEditor(QWidget* parent, const QString& dialogFilter);

    // Makes the label ("label"), path field ("file_path") and chooser button ("open_exe") on the
    // form and connects them; placing them is the caller's.
    void buildPathRow(QWidget* form);
    // Shows the path in the field as the one last applied, so leaving the field unchanged
    // applies nothing.
    void showApplied(const QString& path);
    // For an application, a folder or an internet shortcut: the icon saved for it as the key
    // image source (a folder is rewritten to its absolute path), and true. False for any other
    // path, which is left as it is.
    static bool applicationImage(QString& path, QString& source);
    // Applies an accepted path: the frame's and the key's title, the key image scaled from
    // imageSource (none when empty), the stored "Path", the field, and the key sent again.
    void applyPath(const QString& title, const QString& imageSource, const QString& path);

    QLabel* m_label = nullptr;
    CustomLineEdit* m_filePath = nullptr;
    QToolButton* m_openButton = nullptr;

private:
    // Applies the field's text when it differs from the path last applied.
    void applyTyped();

    QString m_dialogFilter;
    QString m_lastApplied;
    EditorForm::FileChooser m_chooseFiles = &EditorForm::chooseWithDialog;
};
