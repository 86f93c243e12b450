// The event loop's part in the settings store: a save that found the file
// locked by another copy of the program is tried again from a timer, so that
// the window never waits for the lock.
#pragma once

class QObject;

namespace corvalen {

class FileStore;

// From now on, each retry the store asks for runs on this thread's event loop
// after the pause it names, for as long as `context` lives.
void RetryFromEventLoop(FileStore& store, QObject& context);

}  // namespace corvalen
