/*
 * Installs SIG_IGN for SIGXFSZ through std::signal, a process-wide setting.
 */
#include "system/file_size_signal.h"

#include <csignal>

namespace moravel {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace moravel
