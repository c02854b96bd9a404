#include "diallabel.h"

#include "ui_diallabel.h"

diallabel::diallabel(QWidget* parent) : MaskWidget(parent), m_ui(new Ui_diallabel)
{
    m_ui->setupUi(this);
    // The form sized the layer before its first resize event; the mask follows the children now.
    updateMask();
}

diallabel::~diallabel()
{
    delete m_ui;
}
