// Commits the saved-settings store once per frame, as the last step of the
// frame: every write a frame made lands in one transaction, so a purchase is
// never half saved and a crash loses at most the frame in progress. The WAL
// checkpoint is never run here (it costs more than a frame); the application
// calls Checkpoint() when the player leaves a round, on focus loss and at exit.
#pragma once

#include "platform/scene/scene.h"

namespace kes {

class Store;

class StoreCommitter : public SceneSystem {
public:
    explicit StoreCommitter(Store& store) : store_(store) {}
    void FrameEnd() override;
    // Folds the write-ahead log into the main file (off the frame only).
    void Checkpoint();
    // Asks for a checkpoint after this frame's commit: for moments that are a pause for the
    // player anyway (leaving a round), where one longer frame goes unnoticed.
    void RequestCheckpoint() { checkpointRequested_ = true; }

private:
    Store& store_;
    bool checkpointRequested_ = false;
};

}  // namespace kes
