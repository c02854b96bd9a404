#pragma once

#include "tikoraappdata.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRect>

class QPushButton;
class SearchBox;
class SearchResultList;

// The frameless city picker: the user types part of a place name and picks a city, announced by
// selectedCity. Its owner (the weather editor) keeps it and shows it again on later clicks, and
// closes it when the editor leaves the screen. Escape closes it as its close button does.
class SearchWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit SearchWindow(QWidget* parent = nullptr);

    SearchBox* searchBox() const { return m_searchBox; }
    SearchResultList* resultList() const { return m_resultList; }
    QPushButton* closeButton() const { return m_closeButton; }

    // Shows, raises and activates the window beside the field it picks for: to its right, or
    // below or above it where the screen has no room there, all of it on the field's screen, and
    // clear of the areas in `keepClear` (global coordinates, the most important first) wherever
    // the screen allows: the window stays open after a pick, and the owner's inputs and its answer
    // to a Save must not be hidden under it. Once the user has dragged the window it opens where
    // they left it, kept on the screen. Its search box has the focus, its earlier search
    // selected, so that typing starts a new one.
    void openBeside(QWidget* field, const QList<QRect>& keepClear = {});
    // Where the window opens for a field at `field` (global coordinates) on a screen whose free
    // area is `available`: clear of the field and the areas in `keepClear` where it can be,
    // else where it hides the least of them.
    static QRect placeBeside(const QRect& field, const QSize& size, const QRect& available,
                             const QList<QRect>& keepClear = {});

signals:
    void selectedCity(const CityData& city);

public slots:
    void clearSelection();
    void onSearchTextModified(const QString& text);
    void onItemClicked(const CityData& city);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPushButton* m_closeButton = nullptr;
    SearchBox* m_searchBox = nullptr;
    SearchResultList* m_resultList = nullptr;
    bool m_dragging = false;
    bool m_movedByUser = false;
    QPoint m_dragOffset;
};
