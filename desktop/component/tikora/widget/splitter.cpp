#include "splitter.h"

Splitter::Splitter(QWidget *parent) : QSplitter(parent)
{
    setChildrenCollapsible(false);
    setOpaqueResize(true);
    setHandleWidth(1);
    setStyleSheet(QStringLiteral(
        "Splitter { background-color: transparent; }"
        "Splitter::handle { background-color: #000000; height: 1px; margin: 0px 0px;}"
        "Splitter::handle:hover { background-color: #000000; }"
        "Splitter::handle:pressed { background-color: #000000; }"));
}
