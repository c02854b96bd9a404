#pragma once

#include "tikoraappdata.h"

#include <QMainWindow>
#include <QPoint>

class QPushButton;
class SearchBox;
class SearchResultList;

// The frameless city picker: the user types part of a place name and picks a city, announced by
// selectedCity. Its owner (the weather editor) keeps it and shows it again on later clicks.
class SearchWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit SearchWindow(QWidget* parent = nullptr);

    SearchBox* searchBox() const { return m_searchBox; }
    SearchResultList* resultList() const { return m_resultList; }
    QPushButton* closeButton() const { return m_closeButton; }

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
    QPoint m_dragOffset;
};
