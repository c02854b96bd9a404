#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QSplitter;
class QStackedWidget;
class QWidget;

// Shares the device column's height between the device pages and the selected control's
// settings below them. The settings keep room for their heading and first row of fields; the
// pages take the rest, up to what the shown page needs, and where that is less than the page
// needs they scroll, as they scroll sideways where the window is narrower than the shown page
// takes. So the splitter's parts never ask for more than the splitter has, and none
// of them is laid over another, whatever the model shown (a Q310X's strip makes its board taller)
// and whatever the order in which the window's size and the model came.
class DeviceAreaFit : public QObject
{
public:
    // The settings' least height: their heading and the first row of fields under it.
    static constexpr int kSettingsLeast = 90;
    // The pages' least height, where the splitter is lower than anything sensible.
    static constexpr int kPagesLeast = 80;

    // `above` is the fixed row over the pages in the device side (the profile strip), `view` the
    // scroll area holding `pages`, `settings` the splitter's part under the device side.
    DeviceAreaFit(QSplitter *splitter, QWidget *above, QScrollArea *view, QStackedWidget *pages, QWidget *settings);

    // Gives the pages and the view their heights for the splitter's height and the shown page.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QSplitter> m_splitter;
    QPointer<QWidget> m_above;
    QPointer<QScrollArea> m_view;
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_settings;
};
