/*
 * Supplies the pieces that the editor forms are assembled from. buildScrollForm() wraps an empty
 * grid in a scroll area and hands out raw pointers to the parts; the caller fills the rows and
 * ends with finishGrid(), and fitContentsWidth() adapts the contents to the area's current width.
 * The private scroll area reports the form's full height as its hint, which leaves scrolling to
 * the area around the editor. Other helpers set up hotkey fields, run the modal dialog and return
 * parallel media key lists.
 */
#include "editorformkit.h"

#include "baseeditor.h"
#include "commonutils.h"
#include "editorform.h"
#include "hotkeyselectordialog.h"
#include "openaccessibilitywidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>


// Q_INIT_RESOURCE declares an external function that must land in the global namespace, so this
// helper stays outside EditorFormKit.
static void initHotkeyEditorResources()
{
    Q_INIT_RESOURCE(hotkeyeditors);
}

namespace {
// The editor opens at its size hint below the board, and the editor area scrolls when that is
// too small. QScrollArea's own hint is the form's hint taken once, before the form is filled and
// before its accessibility notice shows, so the rows under the notice ended up behind a scroll of
// their own, 68 px high. This area asks for the whole form at its present width, and again whenever the form
// lays itself out anew.
class WholeFormArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        if (QWidget* form = widget())
            hint.setHeight(formHeight(form) + 2 * frameWidth());
        return hint;
    }

    // Not squeezed either: where the editor area is too low for the editor, that area scrolls.
    QSize minimumSizeHint() const override
    {
        return QSize(QScrollArea::minimumSizeHint().width(), sizeHint().height());
    }

protected:
    // QScrollArea::setWidget() installs the area as event filter on its widget, so layout requests
    // arrive here without further setup. updateGeometry() then makes the parent layout ask for
    // sizeHint() again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // A word-wrapped notice takes more lines in a narrower form.
        if (widget() && formHeight(widget()) != m_askedHeight)
            updateGeometry();
    }

private:
    // Measures at the viewport's width, or at the form's own hint while the viewport has no width
    // yet. With word-wrapped labels the same form can need more height at 300 px than at 500 px.
    int formHeight(QWidget* form) const
    {
        const int width = viewport()->width() > 0 ? viewport()->width() : form->sizeHint().width();
        m_askedHeight = form->hasHeightForWidth() ? form->heightForWidth(width) : form->sizeHint().height();
        return m_askedHeight;
    }

    mutable int m_askedHeight = -1;
};
}  // namespace

namespace EditorFormKit {

void ensureResources()
{
    // A static local is initialised once, so the comma expression registers the resources on the
    // first call only.
    static const bool done = (initHotkeyEditorResources(), true);
    Q_UNUSED(done);
}

ScrollForm buildScrollForm(BaseEditor* editor)
{
    ensureResources();
    ScrollForm form;
    form.panel = new QWidget(editor);
    auto* outer = new QVBoxLayout(form.panel);
    outer->setContentsMargins(0, 0, 0, 0);
    form.area = new WholeFormArea(form.panel);
    form.area->setObjectName(QStringLiteral("scrollArea"));
    form.area->setFrameShape(QFrame::NoFrame);
    form.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.area->setWidgetResizable(true);
    form.contents = new QWidget(form.area);
    form.contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    form.grid = new QGridLayout(form.contents);
    form.grid->setContentsMargins(0, 0, 0, 0);
    form.grid->setHorizontalSpacing(6);
    form.grid->setVerticalSpacing(10);
    form.area->setWidget(form.contents);
    outer->addWidget(form.area);
    editor->insertChild(form.panel);
    return form;
}

void finishGrid(QGridLayout* grid)
{
    // rowCount() is the first row below the filled ones: with rows 0 and 1 in use the spacer goes
    // into row 2. It absorbs the surplus height that would otherwise spread the rows apart.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0);
}

QLabel* rowLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void fitContentsWidth(QScrollArea* area, QWidget* contents)
{
    if (!area || !contents)
        return;
    // An area 400 px wide with a 12 px bar gives 388 when the bar has a range; a maximum of 0
    // means nothing scrolls, and the full 400 is used.
    int width = area->width();
    QScrollBar* bar = area->verticalScrollBar();
    if (bar && bar->maximum() != 0)
        width -= bar->width();
    contents->setFixedWidth(qMax(0, width));
}

int alignLabel(QLabel* label, int width)
{
    return EditorForm::alignColumn(label, width);
}

int alignLabelWithNotice(QLabel* label, OpenAccessibilityWidget* notice, int width)
{
    const int labelWidth = alignLabel(label, width);
    // A negative answer means the label was the narrower one. Asked for 80, a 60 px label yields
    // -1 and the notice gets 80; a 95 px label gives it 95.
    if (notice)
        notice->alignTitleWidth(labelWidth < 0 ? width : labelWidth);
    return labelWidth;
}

QString hotkeyPlaceholder()
{
    return QCoreApplication::translate("UiStrings", "点击开始录入键位");
}

void setupHotkeyField(QLineEdit* field, QObject* filter)
{
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setCursor(Qt::PointingHandCursor);
    CommonUtils::clearAndSetPlaceholder(field, hotkeyPlaceholder());
    field->installEventFilter(filter);
}

bool isFieldClick(const QEvent* event)
{
    return event && (event->type() == QEvent::MouseButtonPress);
}

bool runHotkeyDialog(const QString& initial, QWidget* parent, QString* canonical, QString* display)
{
    HotkeySelectorDialog dialog(initial, parent);
    // Cancelling leaves both output strings untouched; either pointer may be null when the caller
    // does not need that text.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (canonical)
        *canonical = dialog.selectedHotkey();
    if (display)
        *display = dialog.displayHotkey();
    return true;
}

QStringList mediaKeyNames()
{
    // Names, images and texts are tied together by position alone: index 4 is Volumn_Mute here and
    // btn_media_mute in the image list. Change all three lists together.
    return {QStringLiteral("Prev_Track"),  QStringLiteral("Play_Pause"), QStringLiteral("Next_Track"),
            QStringLiteral("Stop"),        QStringLiteral("Volumn_Mute"), QStringLiteral("Volumn_Up"),
            QStringLiteral("Volumn_Down")};
}

QStringList mediaKeyImages()
{
    return {QStringLiteral("btn_media_prev_track"), QStringLiteral("btn_media_play_pause"),
            QStringLiteral("btn_media_next_track"), QStringLiteral("btn_media_stop"),
            QStringLiteral("btn_media_mute"),       QStringLiteral("btn_media_volume_up"),
            QStringLiteral("btn_media_volume_down")};
}

QStringList mediaKeyTexts()
{
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the loop below translates them on
    // each call, so the list follows the current translator.
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "上一曲"),
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "播放/暂停"),
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "下一曲"),
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "停止"),
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "静音"),
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "音量加"),
        QT_TRANSLATE_NOOP("SystemMultiMediaEditorClass", "音量减"),
    };
    QStringList list;
    for (const char* text : texts)
        list << QCoreApplication::translate("SystemMultiMediaEditorClass", text);
    return list;
}

QString stringParam(const QJsonObject& param, const QString& key)
{
    // A missing member reads as undefined and fails isString(); a number such as 5 gives an empty
    // string, not "5".
    const QJsonValue value = param.value(key);
    return value.isString() ? value.toString() : QString();
}

}  // namespace EditorFormKit
