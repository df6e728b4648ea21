// The typing rule of the dialogs' number boxes (page setup's margins, the
// text-to-table dialog's start and width boxes): they hold digits only.
#pragma once

class QEvent;
class QLineEdit;

namespace moravel::app {

// Sets `box` up as a digit-only box: no input-method composition.
void makeDigitBox(QLineEdit& box);

// For a box's event filter: true when `event` is to be dropped. Digits are
// taken while `digitsWanted` (the box's own rule), any other typed character
// never, input-method text only when it is all digits; Backspace, Delete
// and the keys that type nothing (caret keys, shortcuts) edit and move as
// usual; Enter is dropped, so it neither types nor presses the dialog's
// default button.
bool digitBoxDrops(const QEvent& event, bool digitsWanted);

}  // namespace moravel::app
