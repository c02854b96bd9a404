#pragma once

#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class LayoutProcessor;

// The status-screen preview as the status tile of the board and the editor preview use it:
// content mode, size variant, selection look, usage gauges, knob layouts and background. It is
// drawn by the board view's renderer (SmallWindowHost); an installed factory makes another one.
class SmallWindowView : public QWidget
{
    Q_OBJECT

public:
    // Size variants: the board tile and the enlarged editor preview.
    enum Type { BoardTile = 0, EditorPreview = 1 };

    using Factory = std::function<SmallWindowView*(const QSize& size, QWidget* parent)>;

    // A preview of the given size as a child of parent.
    static SmallWindowView* create(const QSize& size, QWidget* parent);
    // Replaces the renderer; an empty factory restores the board view's own. Returns the previous.
    static Factory setFactory(Factory factory);

    explicit SmallWindowView(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual void setType(int type) = 0;
    // A content mode ("SmallViewMode"); an invalid one is ignored.
    virtual void changeMode(int mode) = 0;
    // While the knob's encoder item is selected the knob layouts show instead of the mode.
    virtual void onEncoderItemSelected(bool selected) = 0;
    virtual void setStyleSheetForItem(bool selected) = 0;
    virtual void setValue(const QString& name, int value) = 0;
    virtual void setupLayoutProcessor(LayoutProcessor* processor) = 0;
    virtual void setBackgroundImage(const QPixmap& pixmap) = 0;
    virtual void setBackgroundImage(QSharedPointer<QMovie> movie) = 0;
};
