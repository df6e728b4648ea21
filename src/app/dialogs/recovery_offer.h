// The offer of a recovery copy left by a run that ended without saving:
// when it was written, its size, and what to do with it.
#pragma once

#include <QString>

#include "commands/recovery_keeper.h"

namespace moravel::app {

// The offer's text (the file, the time and the size).
QString recoveryOfferText(const RecoveryOffer& offer);
// Asks the user in a message box over the window; Esc or the close box is
// "later".
RecoveryChoice askRecovery(Workbench& w, const RecoveryOffer& offer);

}  // namespace moravel::app
