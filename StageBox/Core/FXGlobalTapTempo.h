#pragma once

// "FX Global Tap Tempo": the one tap-delay time that every FX slot locked to
// the global tempo follows (parameter 0, in milliseconds) and its switch
// (parameter 1), both kept in non-volatile storage. So far it keeps them and
// its recall-filter flag; its messages, scenes and the time's word for the
// monitor processor come with the FX engine. Created by the audio core under
// the message-poll lock and owned by it; syscall thread only; no lock. The
// storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cFPGAMonitorProc;
class cNonVolatileStorageManager;

class cFXGlobalTapTempo : public cNetObject
{
public:
    static constexpr const char* kName = "FX Global Tap Tempo";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 16993;
    static constexpr UWORD SENTINEL_END = 25897;
    static constexpr UWORD kDefaultGlobalMs = 500;

    cFXGlobalTapTempo(cFPGAMonitorProc* monitorProcessor, const char* name, cNonVolatileStorageManager& storage);
    ~cFXGlobalTapTempo() override;

    UWORD GetGlobalMs() const { return mStored.Get<STORED_MS>().Read(); }
    bool GetSwitch() const { return mStored.Get<STORED_SWITCH>() != 0; }

    // A scene recall leaves the tempo alone while set.
    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    bool GetRecallFilter() const { return mRecallFilter; }

private:
    enum eStoredPiece : size_t
    {
        STORED_MS = 0,
        STORED_SWITCH = 1,
    };

    // Receives the global time once the FX engine writes it.
    [[maybe_unused]] cFPGAMonitorProc* mMonitorProcessor;
    // The switch is kept as a byte: storage may hold any value there.
    cGuardedStorageBlock<sUnalignedValue<UWORD>, UBYTE> mStored;
    bool mRecallFilter = false;
};
