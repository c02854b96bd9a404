/*
 * Gives path- and list-based action editors their common form pieces, and carries a path from the
 * user to the key. Typed, dropped and chosen paths all end in the subclass's update(); typed text
 * goes there through the same signal as a drop, so both are cleaned alike, while a chosen path is
 * passed on as the dialog gave it. A subclass calls buildPathRow() before showApplied() or
 * applyPath(), since both write to the field it makes. The path last applied is kept beside the
 * field, which stops focus loss from applying it twice.
 */
#include "editorform.h"
#include <filechooser.h>

#include "appleappinfo.h"
#include "customlineedit.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

QWidget* EditorForm::contentPanel(QWidget* editor)
{
    if (!editor)
        return nullptr;
    if (auto* panel = editor->findChild<QWidget*>(QStringLiteral("sub_editor_panel")))
        return panel;
    return editor;
}

// The new form is a child of the panel, which owns it. Null comes back only for a null editor,
// since contentPanel() otherwise falls back to the editor itself.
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

// Measures first and changes nothing if the column is already wide enough. With labels 60 and 80
// wide, width 70 returns 80 and leaves both alone; width 100 sets both minimums to 100 and returns
// -1, and asking again with 100 then returns 100. Null entries are skipped.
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

namespace {
// QLayout::indexOf() sees only direct items, so nested layouts are searched depth first.
// itemAt(i)->layout() is null for widgets and spacers, which the first check turns into a plain
// miss.
QGridLayout* gridHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    if (grid && grid->indexOf(widget) >= 0)
        return grid;
    for (int i = 0; i < layout->count(); ++i) {
        if (QGridLayout* found = gridHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}
} // namespace

int EditorForm::alignColumn(QWidget* label, int width)
{
    if (!label)
        return -1;
    QGridLayout* grid = label->parentWidget() ? gridHolding(label->parentWidget()->layout(), label) : nullptr;
    if (!grid)
        return alignLabels({label}, width);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    QList<QWidget*> cells;
    for (int i = 0; i < grid->count(); ++i) {
        QWidget* cell = grid->itemAt(i)->widget();
        // isHidden() is true only for explicitly hidden cells, so the column is measured right
        // even before the form is first shown.
        if (!cell || cell->isHidden())
            continue;
        int cellColumn = 0;
        grid->getItemPosition(i, &row, &cellColumn, &rowSpan, &columnSpan);
        // A cell spanning columns 0 and 1 starts in column 0 but does not set that column's width
        // alone, so it is left out.
        if (cellColumn == column && columnSpan == 1)
            cells.append(cell);
    }
    return alignLabels(cells.isEmpty() ? QList<QWidget*>{label} : cells, width);
}

QStringList EditorForm::chooseWithDialog(QWidget* parent, const QString& title, const QString& folder,
                                         const QString& filter, QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The leading :: is needed: inside EditorForm the bare name means the std::function alias.
    dialog.setOptions(::FileChooser::options(options));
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
    // A trailing slash leaves fileName() empty; cleaning the path first turns "/apps/Foo.app/"
    // into "Foo.app", which gives the title "Foo". The first dot counts, so "a.tar.gz" gives "a".
    if (name.isEmpty())
        name = QFileInfo(QDir::cleanPath(path)).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

EditorForm::ListForm EditorForm::addListForm(QWidget* editor, const QString& objectName, const QString& windowTitle,
                                             const QString& labelText, int listColumn, int verticalSpacing)
{
    ListForm made;
    QWidget* form = addForm(editor, objectName);
    // Without an editor both pointers in the result stay null.
    if (!form)
        return made;
    form->setWindowTitle(windowTitle);
    form->setStyleSheet(QStringLiteral("QComboBox { min-height: 32px; max-height: 32px; background: rgb(24, 25, 27); "
                                       "border: none; border-radius: 4px; color: #E6E6E6; }"));
    auto* grid = new QGridLayout(form);
    grid->setSpacing(6);
    // setSpacing() sets both directions, so the vertical value must follow it.
    grid->setVerticalSpacing(verticalSpacing);
    grid->setContentsMargins(12, 0, 12, 0);
    made.label = new QLabel(labelText, form);
    made.label->setObjectName(QStringLiteral("label"));
    made.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    made.label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    made.list = new QComboBox(form);
    made.list->setObjectName(QStringLiteral("page_to"));
    made.list->setFixedHeight(32);
    auto* spacer = new QWidget(form);
    spacer->setObjectName(QStringLiteral("widget"));
    auto* note = new QLabel(form);
    note->setObjectName(QStringLiteral("path"));
    note->setWordWrap(false);
    grid->addWidget(made.label, 0, 0);
    grid->addWidget(made.list, 0, listColumn);
    grid->addWidget(spacer, 0, listColumn + 1);
    grid->addWidget(note, 1, listColumn);
    return made;
}

PathActionEditor::PathActionEditor(QWidget* parent, const QString& dialogFilter)
    : BaseEditor(parent), m_dialogFilter(dialogFilter)
{
}

void PathActionEditor::buildPathRow(QWidget* form)
{
    m_label = new QLabel(tr("应用/文件："), form);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filePath = new CustomLineEdit(form);
    m_filePath->setObjectName(QStringLiteral("file_path"));
    m_filePath->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_filePath->setAcceptDrops(true);
    m_openButton = new QToolButton(form);
    m_openButton->setObjectName(QStringLiteral("open_exe"));
    m_openButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/open_file.png")));
    m_openButton->setText(QStringLiteral("..."));

    m_filePath->installEventFilter(this);
    // Return ends the typing as leaving the field does.
    connect(m_filePath, &QLineEdit::returnPressed, this, &PathActionEditor::applyTyped);
    connect(m_openButton, &QToolButton::clicked, this, &PathActionEditor::OpenFile);
    connect(m_filePath, &CustomLineEdit::dragSignals, this, &PathActionEditor::slotsSetText);
}

void PathActionEditor::showApplied(const QString& path)
{
    m_filePath->setText(path);
    // Read back from the field, so that applyTyped() compares against the text the field really
    // holds.
    m_lastApplied = m_filePath->text();
}

bool PathActionEditor::applicationImage(QString& path, QString& source)
{
    IconManager* icons = IconManager::GetInstance();
    const QFileInfo info(path);
    // Directories usually carry the execute permission too, so they are excluded here to reach the
    // branch that makes their path absolute.
    if (info.isExecutable() && !info.isDir()) {
        source = icons->saveExeImg(path);
    } else if (info.isDir()) {
        path = info.absoluteFilePath();
        source = icons->saveExeImg(path);
    } else if (path.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive)) {
        source = icons->saveIcoImg(path);
    } else {
        return false;
    }
    return true;
}

void PathActionEditor::applyPath(const QString& title, const QString& imageSource, const QString& path)
{
    const QString image =
        imageSource.isEmpty() ? QString() : IconManager::GetInstance()->scaledImg(imageSource, 196, 196, false);
    // Title and field change even when no profile is bound; only the item and deck steps need one.
    setTitle(title);
    showApplied(path);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    item->setText(0, title, 0, true);
    if (!image.isEmpty())
        item->updateIcon(image, 2, 0, true);
    item->updateActionParam(QStringLiteral("Path"), path, true);
    // Last, so that the item handed over already holds the new title, image and path.
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}

int PathActionEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignColumn(m_label, width);
}

void PathActionEditor::profileAboutToChange()
{
    // Only the last applied path is kept, and the next load replaces it.
}

bool PathActionEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class still decides its result, so the field handles
    // its own focus loss.
    if (watched == m_filePath && event->type() == QEvent::FocusOut)
        applyTyped();
    return BaseEditor::eventFilter(watched, event);
}

void PathActionEditor::applyTyped()
{
    // A typed path takes the way of a dropped one. File names differ by letter case here, so a
    // change of case alone is a different path; the path applied already is not applied again.
    if (m_filePath->text() == m_lastApplied)
        return;
    const QString text = m_filePath->text();
    // slotsSetText() receives this, ignores the first argument, cleans the second and calls
    // update().
    emit m_filePath->dragSignals(text, text);
}

void PathActionEditor::OpenFile()
{
    const QPointer<PathActionEditor> self(this);
    const QStringList files =
        m_chooseFiles(window(), QStringLiteral("Open"), ::FileChooser::startFolder(QStringLiteral("program"), AppInfo::applicationsFolder()),
                      m_dialogFilter, QFileDialog::DontResolveSymlinks);
    // The editor may have been closed while the dialog was open.
    if (!self || files.isEmpty())
        return;
    QString path = files.first();
    ::FileChooser::rememberFolder(QStringLiteral("program"), path);
    // The chosen path skips cleanPath(), so quotes or blanks that belong to the file name survive.
    update(path);
}

void PathActionEditor::slotsSetText(QString imagePath, QString path)
{
    Q_UNUSED(imagePath);
    path = EditorForm::cleanPath(path);
    update(path);
}
