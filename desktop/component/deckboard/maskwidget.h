#pragma once

#include <QWidget>

// A layer that paints and takes the mouse only where its children are, so clicks elsewhere
// fall through to what lies below.
class MaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MaskWidget(QWidget* parent = nullptr);
    void updateMask();

    // The union of the direct children's geometries clipped to the widget; the whole widget
    // when it has no children.
    static QRegion childrenMask(const QWidget* widget);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
