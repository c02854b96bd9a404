#include "navigotoeditor.h"

#include "editorform.h"
#include "itembeanprofile.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

NaviGotoEditor::NaviGotoEditor(int pageCount, QWidget* parent) : BaseEditor(parent), m_pageCount(pageCount)
{
    const EditorForm::ListForm form = EditorForm::addListForm(this, QStringLiteral("NaviGotoEditorClass"),
                                                              QStringLiteral("NaviGotoEditor"), tr("页码："), 2, 10);
    m_label = form.label;
    m_pageTo = form.list;

    for (int page = 1; page <= pageCount; ++page)
        m_pageTo->addItem(QString::number(page));
    connect(m_pageTo, &QComboBox::currentIndexChanged, this, &NaviGotoEditor::OnCurrentPage);
}

void NaviGotoEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    const int page = item->m_actionParam.value(QStringLiteral("Page")).toInt(0);
    // Opening writes nothing, not even the page already stored.
    const QSignalBlocker blocker(m_pageTo);
    if (page >= 0 && page < m_pageTo->count()) {
        m_pageTo->setCurrentIndex(page);
        return;
    }
    // A target beyond the profile's pages (or of a profile that lost pages) stays stored; the
    // list shows no page until the user picks one.
    qCInfo(lcEditor) << "go-to-page editor: page" << page << "is not among the" << m_pageTo->count()
                            << "pages; the stored target is kept";
    m_pageTo->setCurrentIndex(-1);
}

int NaviGotoEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignColumn(m_label, width);
}

void NaviGotoEditor::OnCurrentPage(int index)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item || index < 0)
        return;
    item->updateActionParam<int>(QStringLiteral("Page"), index, true);
}
