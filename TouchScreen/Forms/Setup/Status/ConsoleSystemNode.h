#pragma once

// The top node of the status tree: the console itself, with its audio-sync
// lock, the jumpers set on its engine board and its stalled fans, fed by the
// engine's "PLL Locked Source" and "Fan Manager" (the latter not offline, where
// there are no fans). Threads as its base: the entry point posts, the GUI
// thread changes rows. Made by the status back end under the message-poll lock.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "TouchScreen/Forms/Setup/Status/NonKQSystemNode.h"

class cConsoleSystemNode : public cNonKQSystemNode
{
    Q_OBJECT
public:
    static constexpr UWORD PARAM_AUDIO_SYNC_LOCKED = 0x1005;
    static constexpr UWORD PARAM_FAN_STALLED = 0x1007;
    static constexpr int kNumberOfFans = 3;

    cConsoleSystemNode(const char* netObjectName, eUnitType unitType, QObject* parent);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SetEditorOffline(bool offline) override;
    // Queues (or, with remove, undoes) the links from the engine's reporters.
    void CreateStatusAssignments(UBYTE remove);

    cStatus* GetAudioSyncStatus() const { return mAudioSync; }
    cStatus* GetFanStatus(int index) const { return index >= 0 && index < kNumberOfFans ? mFans[index] : nullptr; }

private:
    cStatus* const mAudioSync;
    cStatus* mFans[kNumberOfFans] = {};
};
