#pragma once

class QApplication;

namespace startup
{
// The program's start: entry window, central data module (the first-run window when the configuration file is
// missing), then the message loop. Answers the loop's exit code.
int run(QApplication &app);

// Registers every window class of the program by name.
void registraJanelas();
} // namespace startup
