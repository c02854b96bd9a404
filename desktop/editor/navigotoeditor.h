#pragma once

#include "baseeditor.h"

class QComboBox;
class QLabel;

// Editor of the action that shows another page of the current profile: a list of the page
// numbers, fixed for the life of the editor.
class NaviGotoEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit NaviGotoEditor(int pageCount, QWidget* parent = nullptr);

    int pageCount() const { return m_pageCount; }
    void UpdateInfos() override;
    int AlignTitleWidth(int width) override;

public slots:
    void OnCurrentPage(int index);

private:
    int m_pageCount = 0;
    QLabel* m_label = nullptr;
    QComboBox* m_pageTo = nullptr;
};
