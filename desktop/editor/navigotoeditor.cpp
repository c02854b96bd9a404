#include "navigotoeditor.h"

#include "editorform.h"
#include "itembeanprofile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
const char* const kComboStyle = "QComboBox { min-height: 32px; max-height: 32px; background: rgb(24, 25, 27); "
                                "border: none; border-radius: 4px; color: #E6E6E6; }";
} // namespace

NaviGotoEditor::NaviGotoEditor(int pageCount, QWidget* parent) : BaseEditor(parent), m_pageCount(pageCount)
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("NaviGotoEditorClass"));
    form->setWindowTitle(QStringLiteral("NaviGotoEditor"));
    form->setStyleSheet(QString::fromLatin1(kComboStyle));
    auto* grid = new QGridLayout(form);
    grid->setSpacing(6);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(12, 0, 12, 0);
    m_label = new QLabel(tr("页码："), form);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pageTo = new QComboBox(form);
    m_pageTo->setObjectName(QStringLiteral("page_to"));
    m_pageTo->setFixedHeight(32);
    auto* spacer = new QWidget(form);
    spacer->setObjectName(QStringLiteral("widget"));
    auto* path = new QLabel(form);
    path->setObjectName(QStringLiteral("path"));
    path->setWordWrap(false);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_pageTo, 0, 2);
    grid->addWidget(spacer, 0, 3);
    grid->addWidget(path, 1, 2);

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
    if (page >= 0 && page < m_pageTo->count()) {
        m_pageTo->setCurrentIndex(page);
        return;
    }
    // A target beyond the profile's pages (or of a profile that lost pages) stays stored; the
    // list shows no page until the user picks one.
    qCInfo(lcActionEditors) << "go-to-page editor: page" << page << "is not among the" << m_pageTo->count()
                            << "pages; the stored target is kept";
    const QSignalBlocker blocker(m_pageTo);
    m_pageTo->setCurrentIndex(-1);
}

int NaviGotoEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignLabels({m_label}, width);
}

void NaviGotoEditor::OnCurrentPage(int index)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item || index < 0)
        return;
    item->updateActionParam<int>(QStringLiteral("Page"), index, true);
}
