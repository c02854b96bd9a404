/*
 * Owns the dial's form and, on a press that reaches the board, clears the registry's selection
 * before default handling.
 */
#include "dialboard.h"

#include "elementmanager.h"
#include "ui_dialboard.h"

DialBoard::DialBoard(QWidget* parent) : QWidget(parent), m_ui(new Ui_DialBoard)
{
    m_ui->setupUi(this);
}

DialBoard::~DialBoard()
{
    delete m_ui;
}

void DialBoard::mousePressEvent(QMouseEvent* event)
{
    ElementManager::getInstance()->clearSelected();
    QWidget::mousePressEvent(event);
}
