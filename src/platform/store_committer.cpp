/*
 * Passes the frame's end and checkpoint calls straight to the store.
 */
#include "platform/store_committer.h"

#include "platform/store.h"

namespace kes {

void StoreCommitter::FrameEnd() { store_.Commit(); }

void StoreCommitter::Checkpoint() { store_.Checkpoint(); }

}  // namespace kes
