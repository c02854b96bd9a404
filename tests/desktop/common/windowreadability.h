#pragma once

#include "readability.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidgetAction>
#include <QToolButton>
#include <QWidget>

// Whether the texts of a window can be read: each text against what is behind it as really
// painted (WCAG contrast from grabbed pixels), and each text inside its widget and the widget
// inside the parts of the window that hold it.
namespace Readability {

// The widget as it shows: grabbed from its window, so that what shows through a transparent
// widget is seen too.
inline QImage grabShown(QWidget* widget)
{
    QWidget* top = widget->window();
    return top->grab(QRect(widget->mapTo(top, QPoint(0, 0)), widget->size())).toImage();
}

inline bool isRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

inline QString shownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!label->pixmap().isNull() || label->movie())
            return {};
        QString text = label->text();
        // A label with a buddy shows its mnemonic's "&" as an underline, not as a character.
        if (label->buddy() && !isRichText(label))
            text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (auto* tool = qobject_cast<const QToolButton*>(widget); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        QString text = button->text();
        return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable() ? QString() : combo->currentText();
    return {};
}


// Where in the widget its text is painted, as near as can be told from outside.
inline QRect textArea(QWidget* widget, const QString& text)
{
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect contents = label->contentsRect();
        if (isRichText(label))
            return contents;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(contents, flags, text).adjusted(-2, -2, 2, 2).intersected(label->rect());
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->icon().isNull())
            return metrics.boundingRect(button->rect(), Qt::AlignCenter, text).adjusted(-2, -2, 2, 2).intersected(button->rect());
        return button->rect().adjusted(2, 2, -2, -2);
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    return widget->contentsRect();
}

// The width and height the text needs, and what the widget gives it. An empty size means the
// widget elides or scrolls, so any width is fine.
inline std::pair<QSize, QSize> textFit(QWidget* widget, const QString& text)
{
    const QFontMetrics metrics(widget->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Height as inked: a line of digits needs no room for descenders.
    const int tall = (lines.size() == 1 ? metrics.tightBoundingRect(text).height() : metrics.height())
        + (lines.size() - 1) * metrics.lineSpacing();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (isRichText(label)) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            if (label->wordWrap())
                document.setTextWidth(contents.width());
            const QSizeF size = document.size();
            return {QSize(label->wordWrap() ? 0 : int(std::ceil(size.width())), int(std::ceil(size.height()))), contents.size()};
        }
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(QRect(0, 0, contents.width(), 100000),
                                                      int(label->alignment()) | Qt::TextWordWrap, text);
            return {QSize(0, needed.height()), contents.size()};
        }
        return {QSize(widest, tall), contents.size()};
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        return {QSize(widest, metrics.height()), textArea(check, text).size()};
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        return {QSize(widest, metrics.height()), textArea(radio, text).size()};
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return {QSize(widest + icon, tall), contents.size()};
    }
    if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        const int icon = tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull()
                             ? tool->iconSize().width() + 4
                             : 0;
        const int under = tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !tool->icon().isNull()
                              ? tool->iconSize().height()
                              : 0;
        return {QSize(widest + icon, tall + under), tool->contentsRect().size()};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QMargins margins = edit->textMargins();
        return {QSize(0, metrics.height()), edit->contentsRect().marginsRemoved(margins).size()};
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return {QSize(0, metrics.height()), textArea(combo, text).size()};
    return {QSize(0, 0), widget->size()};
}

inline QString nameOf(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return widget->parentWidget() && widget->objectName().isEmpty()
               ? nameOf(widget->parentWidget()) + QLatin1Char('/') + name
               : name;
}

// The ancestor that cuts the widget off, if any: scroll areas may hide part of what they hold.
inline const QWidget* clippingAncestor(const QWidget* widget)
{
    const QWidget* top = widget->window();
    // Where the text goes: a margin that hangs over the edge cuts nothing.
    QRect rect = widget->contentsRect();
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        rect.translate(child->pos());
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            return nullptr;
        if (!parent->rect().adjusted(-1, -1, 1, 1).contains(rect))
            return parent;
        if (parent == top)
            return nullptr;
        child = parent;
    }
    return nullptr;
}

// A visible sibling that the widget's text runs into, if any: placed by hand, a text grown in
// another language slides under the button next to it.
inline const QWidget* overlappingSibling(QWidget* widget, const QString& text)
{
    QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow())
        return nullptr;
    QRect area = textArea(widget, text);
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        area.setWidth(std::min(area.width(), QFontMetrics(widget->font()).horizontalAdvance(text)));
    area.translate(widget->pos());
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == widget || sibling->isWindow() || !sibling->isVisible())
            continue;
        // An empty filler paints nothing over the text.
        if (sibling->metaObject() == &QWidget::staticMetaObject && sibling->findChildren<QWidget*>().isEmpty()
            && !sibling->autoFillBackground() && sibling->styleSheet().isEmpty())
            continue;
        if (sibling->geometry().intersects(area))
            return sibling;
    }
    return nullptr;
}

// Problems of one widget that shows text; empty when its text reads well and fits.
inline QStringList widgetProblems(QWidget* widget)
{
    QStringList problems;
    const QString where = nameOf(widget);
    const auto checkInk = [&](const QImage& image, const QRect& area, const QString& what) {
        if (area.width() < 2 || area.height() < 2)
            return;
        const Ink ink = inkIn(image, area);
        if (ink.ratio < kMinimumContrast) {
            problems << QStringLiteral("%1 \"%2\": contrast %3 (%4 on %5)")
                            .arg(where, what.left(40))
                            .arg(ink.ratio, 0, 'f', 2)
                            .arg(ink.text.name(), ink.background.name());
        }
    };

    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        const QImage image = grabShown(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || tabs->tabText(i).trimmed().isEmpty())
                continue;
            checkInk(image, tabs->tabRect(i).adjusted(2, 2, -2, -2), tabs->tabText(i));
            const int needed = QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(i));
            if (tabs->elideMode() == Qt::ElideNone && needed > tabs->tabRect(i).width())
                problems << QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(where, tabs->tabText(i)).arg(needed).arg(tabs->tabRect(i).width());
        }
        return problems;
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        // Entries drawn by the menu itself; entries that are widgets are judged as widgets.
        const QImage image = grabShown(menu);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible() || action->text().trimmed().isEmpty()
                || qobject_cast<QWidgetAction*>(action))
                continue;
            const QRect entry = menu->actionGeometry(action);
            checkInk(image, entry.adjusted(2, 1, -2, -1), action->text());
            const int needed = QFontMetrics(menu->font()).horizontalAdvance(QString(action->text()).remove(QLatin1Char('&')));
            if (needed > entry.width())
                problems << QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(where, action->text()).arg(needed).arg(entry.width());
        }
        return problems;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        if (!view->model())
            return problems;
        QWidget* viewport = view->viewport();
        const QImage image = grabShown(viewport);
        int checked = 0;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()) && checked < 40; ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect rect = view->visualRect(index).intersected(viewport->rect());
            if (text.trimmed().isEmpty() || rect.height() < 4)
                continue;
            ++checked;
            checkInk(image, rect, text);
        }
        return problems;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        if (edit->toPlainText().trimmed().isEmpty())
            checkInk(grabShown(edit->viewport()), edit->viewport()->rect(), QStringLiteral("(empty)"));
        else
            checkInk(grabShown(edit->viewport()), edit->viewport()->rect(), edit->toPlainText());
        return problems;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        if (!edit->toPlainText().trimmed().isEmpty())
            checkInk(grabShown(edit->viewport()), edit->viewport()->rect(), edit->toPlainText());
        return problems;
    }

    const QString text = shownText(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && text.isEmpty() && !edit->isReadOnly()) {
        // Nothing typed yet: what would be typed must read on the field's ground as painted.
        const Ink ground = inkIn(grabShown(edit), edit->contentsRect());
        const QColor typed = edit->palette().color(QPalette::Text);
        const double ratio = contrast(typed, ground.background);
        if (ratio < kMinimumContrast)
            problems << QStringLiteral("%1 (typed text): contrast %2 (%3 on %4)")
                            .arg(where)
                            .arg(ratio, 0, 'f', 2)
                            .arg(typed.name(), ground.background.name());
        return problems;
    }
    if (text.trimmed().isEmpty())
        return problems;
    checkInk(grabShown(widget), textArea(widget, text), text);
    const auto [needed, room] = textFit(widget, text);
    if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1)
        problems << QStringLiteral("%1 \"%2\": needs %3x%4 px, has %5x%6")
                        .arg(where, text.left(40))
                        .arg(needed.width())
                        .arg(needed.height())
                        .arg(room.width())
                        .arg(room.height());
    if (const QWidget* clip = clippingAncestor(widget))
        problems << QStringLiteral("%1 \"%2\": cut off by %3").arg(where, text.left(40), nameOf(clip));
    if (const QWidget* over = overlappingSibling(widget, text))
        problems << QStringLiteral("%1 \"%2\": runs under %3").arg(where, text.left(40), nameOf(over));
    return problems;
}

// Whether the title bar can show the window's whole title: the title with the program's name the
// desktop adds after it (" — name"), set in the bold face title bars use, beside the bar's icon,
// three buttons and margins (some 150 px).
inline QStringList titleProblems(QWidget* window)
{
    QString title = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && title != program)
        title += QString::fromUtf8(" \u2014 ") + program;
    QFont bold = window->font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + 150;
    if (window->frameGeometry().width() >= needed)
        return {};
    return {QStringLiteral("title \"%1\": cut in a window %2 px wide, needs %3")
                .arg(title)
                .arg(window->frameGeometry().width())
                .arg(needed)};
}

// Every problem of the widgets that show text in the window (or part of a window) `root`:
// visible, enabled, on screen.
inline QStringList problems(QWidget* root)
{
    QStringList found;
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != root->window()
            || widget->visibleRegion().isEmpty() || widget->width() < 2 || widget->height() < 2)
            continue;
        found += widgetProblems(widget);
    }
    return found;
}

}  // namespace Readability
