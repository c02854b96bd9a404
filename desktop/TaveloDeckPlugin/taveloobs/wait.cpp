/*
 * Provides a translucent waiting window and a panel base class that shows, follows and hides it.
 * The panel's own show, paint and hide events drive the overlay, which takes its size and place
 * from its parent each time.
 */
#include "wait.h"

#include "ui_wait.h"

#include <QMovie>

Wait::Wait(const QString &text, QWidget *parent) : QWidget(parent), ui(new Ui::Wait)
{
    ui->setupUi(this);
    ui->label_2->setText(ui->label_2->text() + text + QStringLiteral("..."));
    if (parent)
        installEventFilter(parent);
    // These flags make the overlay a separate window although it has a parent, which is why
    // updateRect() works in global coordinates.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowOpacity(0.5);
    m_movie = new QMovie(QStringLiteral(":/resource/wait.gif"));
    ui->label->setMovie(m_movie);
    m_movie->start();
    updateRect();
}

Wait::~Wait()
{
    // The label does not take ownership of the movie, and it was created without a parent, so it
    // is released here.
    m_movie->deleteLater();
    delete ui;
}

void Wait::updateRect()
{
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    resize(owner->width() + 8, owner->height() + 8);
    const QPoint centre = owner->mapToGlobal(QPoint((owner->width() - 1) / 2, (owner->height() - 1) / 2));
    move(centre.x() - width() / 2, centre.y() - height() / 2);
}

void Wait::show()
{
    updateRect();
    QWidget *top = parentWidget();
    // Only a window carries the minimised state, so the search climbs to the topmost ancestor.
    while (top && top->parentWidget())
        top = top->parentWidget();
    if (top && top->isMinimized())
        return;
    setVisible(true);
}

PluginWidgetWait::PluginWidgetWait(const QString &text, QWidget *parent) : PluginWidgetQss(parent)
{
    m_overlay = new Wait(text, this);
}

PluginWidgetWait::~PluginWidgetWait() { delete m_overlay; }

void PluginWidgetWait::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    m_overlay->updateRect();
}

void PluginWidgetWait::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!overlaySuppressed)
        m_overlay->show();
}

void PluginWidgetWait::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Qt does not hide a child that is a window along with its parent, so it is done here.
    if (m_overlay->isVisible())
        m_overlay->hide();
}
