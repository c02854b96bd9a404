#pragma once

#include "tikoraappdata.h"

#include <QModelIndex>
#include <QWidget>

class QListView;
class WidgetCitySearchModel;

// The picker's result list over the city search model, with a panel for "no results". The model
// is made when the window is first shown.
class SearchResultList : public QWidget
{
    Q_OBJECT
public:
    explicit SearchResultList(QWidget* parent = nullptr);
    void setSearchText(const QString& text);
    void initializeModel();
    WidgetCitySearchModel* model() const { return m_model; }
    QListView* listView() const { return m_listView; }
    QWidget* emptyPanel() const { return m_emptyPanel; }

signals:
    void itemClicked(const CityData& city);

public slots:
    void clearSelection();
    void updateUI();
    void onItemClicked(const QModelIndex& index);

private:
    QListView* m_listView = nullptr;
    WidgetCitySearchModel* m_model = nullptr;
    QWidget* m_emptyPanel = nullptr;
    QString m_searchText;
    int m_lastClickedRow = -1;
};
