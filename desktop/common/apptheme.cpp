#include "apptheme.h"
#include "desktopcompositing.h"

#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {
// The ground colours of the main window, from darkest to lightest, and the accent.
const QColor kDeepest = AppTheme::deepest();
const QColor kGround = AppTheme::ground();
const QColor kRaised = AppTheme::raised();
const QColor kEdge = AppTheme::edge();
const QColor kText = AppTheme::text();
const QColor kDimText = AppTheme::dimText();
const QColor kAccent(0x00, 0x78, 0xFF);
const QColor kLink(0x00, 0xFF, 0xE6);
const QColor kTipGround(0xDC, 0xDC, 0xDC);
const QColor kTipText(0x32, 0x32, 0x32);

QString name(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// A button whose style sheet makes its ground transparent ("background: transparent", with no
// border of its own) means a bare icon or text on what is behind it. Fusion draws its bevel for
// such a button from the transparent colour, which comes out as a black tile; this style leaves
// the panel out and draws the rest as Fusion does.
class FlatWhereTransparentStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if ((element == PE_PanelButtonCommand || element == PE_PanelButtonTool || element == PE_PanelButtonBevel)
            && option && option->palette.button().color().alpha() == 0)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};
}  // namespace

namespace AppTheme {

QPalette palette()
{
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? kDimText : kText;
        p.setColor(group, QPalette::Window, kGround);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, kDeepest);
        p.setColor(group, QPalette::AlternateBase, kGround);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, kDimText);
        p.setColor(group, QPalette::Button, kRaised);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, kText);
        p.setColor(group, QPalette::Light, kEdge);
        p.setColor(group, QPalette::Midlight, kEdge.darker(120));
        p.setColor(group, QPalette::Mid, kRaised);
        p.setColor(group, QPalette::Dark, kDeepest.darker(150));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, disabled ? kRaised : kAccent);
        p.setColor(group, QPalette::HighlightedText, text);
        p.setColor(group, QPalette::Link, kLink);
        p.setColor(group, QPalette::LinkVisited, kLink.darker(130));
        p.setColor(group, QPalette::ToolTipBase, kTipGround);
        p.setColor(group, QPalette::ToolTipText, kTipText);
    }
    return p;
}

QString styleSheet()
{
    // Colours only where possible: sizes and margins stay with the widgets that set them.
    return QStringLiteral(
               "QWidget{color: %1;}"
               "QToolTip{background-color: %2; color: %3; border: 1px solid %4;}"
               "QMenu{background-color: %5; color: %1; padding: 5px 0; font-family: PingFang-TC;}"
               "QMenu::item:disabled{color: %6;}"
               "QMenu::item:hover{background-color: rgba(10, 132, 255, 255); color: %1;}"
               "QMenu::item:selected{background-color: %7; color: %1;}"
               "QMenu::separator{height: 1px; background: %4; margin: 4px 8px;}"
               "QComboBox QAbstractItemView{color: %1; background-color: %5; selection-background-color: %7;"
               " selection-color: %1;}"
               "QPlainTextEdit{background-color: %8;}"
               "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox{selection-background-color: %7;"
               " selection-color: %1;}"
               "QAbstractItemView{selection-background-color: %7; selection-color: %1;}"
               "QHeaderView::section{background-color: %9; color: %1; border: none; border-right: 1px solid %4;"
               " padding: 4px;}"
               "QScrollBar:vertical{background: %5; width: 10px; margin: 0;}"
               "QScrollBar:horizontal{background: %5; height: 10px; margin: 0;}"
               "QScrollBar::handle:vertical{background: %4; min-height: 24px; border-radius: 4px; margin: 1px;}"
               "QScrollBar::handle:horizontal{background: %4; min-width: 24px; border-radius: 4px; margin: 1px;}"
               "QScrollBar::add-line, QScrollBar::sub-line{width: 0; height: 0;}"
               "QScrollBar::add-page, QScrollBar::sub-page{background: none;}"
               "QFileDialog, QMessageBox, QInputDialog, QColorDialog{background-color: %9; color: %1;}"
               "QColorDialog QWidget{background-color: %9; color: %1;}")
        .arg(name(kText), name(kTipGround), name(kTipText), name(kEdge), name(kDeepest), name(kDimText),
             name(kAccent), QStringLiteral("rgb(30, 31, 34)"), name(kGround));
}

void apply(QApplication &app)
{
    if (!qobject_cast<QProxyStyle *>(QApplication::style()))
        QApplication::setStyle(new FlatWhereTransparentStyle(QApplication::style()->name()));
    app.setPalette(palette());
    app.setStyleSheet(styleSheet());
    DesktopCompositing::installMenuFallback(app);
}

}  // namespace AppTheme
