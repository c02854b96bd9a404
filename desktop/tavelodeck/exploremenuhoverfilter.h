#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class IconRightMenuItem;

// Keeps the hovered look of the explore menu's rows in step with the cursor: on every mouse
// move, leave and show of a row or the menu, the first enabled row under the cursor is the
// hovered one and every other row is not. Events always go on to their target.
class ExploreMenuHoverFilter : public QObject
{
    Q_OBJECT
public:
    ExploreMenuHoverFilter(const QList<IconRightMenuItem *> &rows, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<IconRightMenuItem>> m_rows;
};
