// The program ended by the desktop rather than the player: the session
// manager asking the program to save before the session ends, or a SIGTERM
// (the session's end, a shutdown, a task manager) or SIGHUP.
#pragma once

#include <functional>

class QApplication;

namespace corvalen {

// Runs `ending` on the event loop when the session ends; for a signal, then
// ends the event loop as well.
void WhenSessionEnds(QApplication& app, std::function<void()> ending);

}  // namespace corvalen
