#pragma once

class QLabel;
class QString;

// The title of a board label (the dial's and the Q310X strip's): shown whole over as many lines as
// the text label holds, and cut at the end with an ellipsis only where even those lines cannot hold
// it; the tool tip then gives the whole title.
namespace LabelTitle {
void show(QLabel* label, const QString& title);
}  // namespace LabelTitle
