#pragma once

class QString;
class QWidget;
class ToastDialogImpl;

// The one way a drop or a click the program refuses is told: a short notice over the middle of
// the window the user acts in, closing by itself. It is shown, never run in a loop of its own: the
// handler that refused returns at once, the window keeps taking input and a refused drag ends at
// once. A later refusal in the same window takes the place of the notice shown.
namespace RefusalNotice {
inline constexpr int kShownMs = 4000;
inline constexpr char kObjectName[] = "refusal_notice";

// Shows text over where's window; the notice deletes itself when it closes.
ToastDialogImpl* say(QWidget* where, const QString& text);
}  // namespace RefusalNotice
