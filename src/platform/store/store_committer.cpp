/*
 * Ends a frame with one store call, either a commit or a checkpoint.
 */
#include "platform/store/store_committer.h"

#include "platform/store/store.h"

namespace kes {

void StoreCommitter::FrameEnd() {
    if (checkpointRequested_) {
        // Repeated requests within a frame collapse into one checkpoint.
        checkpointRequested_ = false;
        store_.Checkpoint();  // commits first
        return;
    }
    store_.Commit();
}

void StoreCommitter::Checkpoint() {
    store_.Checkpoint();
}

}  // namespace kes
