#pragma once

// "Playback Manager": the engine's owner of the audio files played from and
// recorded to (tracks, recordings and the USB drive's folder), their track
// lists and disk usage, and the playback and record slots. So far it keeps
// the play-list mode in non-volatile storage; the folders, requests and slots
// come with USB playback. Created by the engine box under the message-poll
// lock and owned by it; messages and ticks reach it on the syscall thread; no
// lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;

class cPlaybackManager : public cNetObject
{
public:
    static constexpr const char* kName = "Playback Manager";
    static constexpr UWORD kNumberOfParameters = 14;
    static constexpr UWORD SENTINEL_BEGINNING = 44795;
    static constexpr UWORD SENTINEL_END = 39197;
    // "Play Single".
    static constexpr UBYTE kDefaultPlaylistMode = 0;

    explicit cPlaybackManager(cNonVolatileStorageManager& storage);
    ~cPlaybackManager() override;

    // Playing and recording come with USB playback: nothing to do per tick yet.
    void ActionTick() override;

    UBYTE GetPlaylistMode() const { return *mStoredMode; }

private:
    cGuardedStorageBlock<UBYTE> mStoredMode;
};
