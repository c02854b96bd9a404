#include "openaccessibilitywidget.h"

#include "OpenAccessibilityPrefs.h"
#include "openaccessibilitywidgetform.h"

OpenAccessibilityWidget::OpenAccessibilityWidget(QWidget* parent)
    : QWidget(parent), m_ui(new Ui_OpenAccessibilityWidget)
{
    m_ui->setupUi(this);
    m_prefs = new OpenAccessibilityPrefs(this);
    // Asked once: the notice does not follow a permission granted later.
    const bool trusted = m_prefs->checkAccessibilityEnable();
    m_ui->btnOpenSysSetting->setStyleSheet(QStringLiteral(
        "QPushButton{ background-color: transparent; color: #E6E6E6; padding: 3px 10px; border: 1px solid #57575A; }"));
    connect(m_ui->btnOpenSysSetting, &QPushButton::clicked, m_prefs, &OpenAccessibilityPrefs::slotOpenAccessibilityPrefs);
    setVisible(!trusted);
}

OpenAccessibilityWidget::~OpenAccessibilityWidget()
{
    delete m_ui;
}

void OpenAccessibilityWidget::alignTitleWidth(int width)
{
    m_ui->label->setMinimumWidth(width);
}

void OpenAccessibilityWidget::updateUI()
{
    const QMargins margins = m_ui->verticalLayout->contentsMargins();
    m_ui->verticalLayout->setContentsMargins(0, margins.top(), margins.right(), margins.bottom());
    m_ui->label->setFixedWidth(0);
    m_ui->horizontalLayout_2->setSpacing(0);
}
