#include "dailindicator.h"

#include "dialresources.h"
#include "ui_dailindicator.h"

dailIndicator::dailIndicator(QWidget* parent) : MaskWidget(parent), m_ui(new Ui_dailIndicator)
{
    ensureDialBoardResources();
    m_ui->setupUi(this);
    // The form sized the layer before its first resize event; the mask follows the children now.
    updateMask();
}

dailIndicator::~dailIndicator()
{
    delete m_ui;
}
