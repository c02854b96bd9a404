#pragma once

#include <QObject>

#include <functional>

// The display record of the icon library window and its batch loaders.
struct IconLibraryWindowConfig
{
    bool show_search = true;
    int window_margin = 6;
    int section_right_margin = 10;
    int thumbnail_width = 38;
    int thumbnail_height = 38;
    int image_width = 28;
    int image_height = 28;
    int cell_size = 38;
    int caption_height = 38;  // read by nobody
    int columns = 8;
    int caption_lines = 2;    // read by nobody
    double scale = 1.0;
};

// An event filter that runs a stored function; the parent owns it.
class LambdaEventFilter : public QObject
{
    Q_OBJECT

public:
    using Filter = std::function<bool(QObject* watched, QEvent* event)>;

    LambdaEventFilter(QObject* parent, Filter filter)
        : QObject(parent)
        , filter(std::move(filter))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override { return filter ? filter(watched, event) : false; }

    Filter filter;
};
