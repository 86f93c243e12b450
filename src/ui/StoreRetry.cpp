/*
 * Gives the store a callback that arms a single-shot timer owned by the context, so a retry still
 * pending when the context is destroyed is dropped.
 */
#include "StoreRetry.h"

#include <QObject>
#include <QTimer>

#include "FileStore.h"

namespace corvalen {

void RetryFromEventLoop(FileStore& store, QObject& context) {
    store.SetRetry([&store, &context](std::chrono::milliseconds pause) {
        QTimer::singleShot(pause, &context, [&store] { store.Retry(); });
    });
}

}  // namespace corvalen
