#pragma once

// "FX Global Tap Tempo": the one tap-delay time that every FX slot locked to
// the global tempo follows (parameter 0, in milliseconds, 5 to 2700) and its
// switch (parameter 1), both kept in non-volatile storage, with their 3-byte
// status for scenes. The time also goes to the monitor processor, which
// meters the global tap. Created by the audio core under the message-poll
// lock and owned by it; syscall thread only; no lock. The storage and the
// monitor processor must outlive it.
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
    static constexpr UWORD kStatusLength = 3;
    // Where the monitor processor takes the global time, as milliseconds x 0x3000.
    static constexpr UWORD kDSPCommandAddress = 82;
    static constexpr ULONG kMsToMeterWord = 0x3000;

    enum eParameter : UWORD
    {
        P_GLOBAL_MS = 0x1000,
        P_SWITCH = 0x1001,
    };

    cFXGlobalTapTempo(cFPGAMonitorProc* monitorProcessor, const char* name, cNonVolatileStorageManager& storage);
    ~cFXGlobalTapTempo() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetGlobalMs() const { return mStored.Get<STORED_MS>().Read(); }
    bool GetSwitch() const { return mStored.Get<STORED_SWITCH>() != 0; }

    void SetMeterCoeff();
    // The time from a tempo (23 to 12000 beats per minute) as a quarter note.
    void SetGlobalMsFromBPM(UWORD bpm);
    // MIDI timing clock does not move the global time.
    void SetGlobalBPMFromMIDI(UWORD bpm);

    // A scene recall leaves the tempo alone while set.
    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    bool GetRecallFilter() const { return mRecallFilter; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChangedSinceTracking() const { return mChangedSinceTracking; }

private:
    enum eStoredPiece : size_t
    {
        STORED_MS = 0,
        STORED_SWITCH = 1,
    };

    void SetGlobalMs(cJVNetMessage& message);
    void SetSwitch(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void ReplyStatus(const cJVNetMessage& request, bool ok, bool withStatus);
    // Stores the time, sends it to the monitor processor and tells every subscriber.
    void StoreAndInform(UWORD ms);
    void InformEveryone(UWORD method);

    cFPGAMonitorProc* mMonitorProcessor;
    // The switch is kept as a byte: storage may hold any value there.
    cGuardedStorageBlock<sUnalignedValue<UWORD>, UBYTE> mStored;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChangedSinceTracking = false;
};
