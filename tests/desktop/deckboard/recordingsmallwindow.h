/*
 * Test doubles for the preview widget: each overridden call only stores its arguments in public
 * fields, which a test reads back. A live RecordingSmallWindows swaps the factory of
 * SmallWindowView, so previews created through it are recorders, and of() gets from a plain view
 * pointer to those fields.
 */
#pragma once

#include "smallwindowview.h"

#include <QHash>
#include <QStringList>

// A status-screen preview that records what its key asks of it.
class RecordingSmallWindow : public SmallWindowView
{
public:
    RecordingSmallWindow(const QSize& size, QWidget* parent) : SmallWindowView(parent) { resize(size); }

    void setType(int t) override { type = t; }
    // Appends, so repeated modes and their order stay visible; the other setters keep only the
    // latest value, setValue() the latest per name.
    void changeMode(int m) override { modes << m; }
    void onEncoderItemSelected(bool selected) override { encoderSelected = selected; }
    // The parameter hides the field of the same name, hence this->.
    void setStyleSheetForItem(bool selected) override { this->selected = selected; }
    void setValue(const QString& name, int value) override { values.insert(name, value); }
    void setupLayoutProcessor(LayoutProcessor* p) override { processor = p; }
    void setBackgroundImage(const QPixmap& pixmap) override { background = pixmap; }
    void setBackgroundImage(QSharedPointer<QMovie> m) override { movie = m; }

    int type = BoardTile;
    QList<int> modes;
    bool encoderSelected = false;
    bool selected = false;
    QHash<QString, int> values;
    LayoutProcessor* processor = nullptr;
    QPixmap background;
    QSharedPointer<QMovie> movie;
};

// Makes every preview a recording one while it lives.
class RecordingSmallWindows
{
public:
    RecordingSmallWindows()
    {
        m_previous = SmallWindowView::setFactory(
            [](const QSize& size, QWidget* parent) { return new RecordingSmallWindow(size, parent); });
    }
    // Puts back the factory that was in force before, so nested instances must end in reverse
    // order.
    ~RecordingSmallWindows() { SmallWindowView::setFactory(m_previous); }

    // Null when the view is null or is not a recorder.
    static RecordingSmallWindow* of(SmallWindowView* view) { return dynamic_cast<RecordingSmallWindow*>(view); }

private:
    SmallWindowView::Factory m_previous;
};
