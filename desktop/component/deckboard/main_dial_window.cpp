/*
 * Ties the window to its generated form, which it owns, and drops the element selection before the
 * base class handles a press.
 */
#include "main_dial_window.h"

#include "elementmanager.h"
#include "ui_main_dial_window.h"

main_dial_window::main_dial_window(QWidget* parent) : QMainWindow(parent), m_ui(new Ui_main_dial_window)
{
    m_ui->setupUi(this);
}

main_dial_window::~main_dial_window()
{
    delete m_ui;
}

void main_dial_window::mousePressEvent(QMouseEvent* event)
{
    ElementManager::getInstance()->clearSelected();
    QMainWindow::mousePressEvent(event);
}
