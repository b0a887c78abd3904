#pragma once

// Turns the metering sources' raw meter frames into one parameter per meter
// point, with ballistics and held peaks, for strips, touch-screen meters and
// histograms to subscribe to; it also sends on the RTA control's processed
// RTA and sonogram data (parameters 9 and 10 in, 0x18E4 and 0x18E5 out). So
// far it keeps its ballistics (in non-volatile storage when it has one),
// makes its links and sends the RTA data on; decoding the meter frames, the
// peak indicators and the selected-channel meters come with the metering
// chain. Always used through cTouchScreenMeteringRepeater. Created under the
// message-poll lock by the audio core (or the online application) and owned
// by it; syscall thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <memory>

class cNonVolatileStorageManager;

class cMeteringRepeater : public cNetObject
{
public:
    // The frames of the metering sources arrive on FIRST_FRAME + 0 to 8, from their parameters 1 to 9.
    static constexpr UWORD FIRST_FRAME = PARAMETER_BASE + 0x0;
    static constexpr UWORD kNumberOfFrames = 9;
    static constexpr UWORD kSourcesFirstFrame = PARAMETER_BASE + 0x1;
    static constexpr UWORD PROCESSED_RTA = PARAMETER_BASE + 0x9;
    static constexpr UWORD PROCESSED_SONOGRAM = PARAMETER_BASE + 0xA;
    static constexpr UWORD PROCESSED_RTA_OUT = PARAMETER_BASE + 0x8E4;
    static constexpr UWORD PROCESSED_SONOGRAM_OUT = PARAMETER_BASE + 0x8E5;
    // From the two surface channel selectors; the selector is added.
    static constexpr UWORD CHANNEL_SELECT = PARAMETER_BASE + 0x902;
    static constexpr UWORD kChannelSelectorSelection = PARAMETER_BASE + 0xDA; // on each selector
    static constexpr const char* kChannelSelectorNameFormat = "Control Surface Channel Selector %02d";

    static constexpr SWORD kDefaultRiseStep = 10240;
    static constexpr SWORD kDefaultFallStep = -384;
    static constexpr UWORD kDefaultPeakHoldCount = 25;
    static constexpr UWORD SENTINEL_BEGINNING = 0x6D31;
    static constexpr UWORD SENTINEL_END = 0x9E47;
    // The whole status (method 11 answers it, method 10 sets it, method 12 returns to the defaults):
    // the version, then the rise step, fall step and peak hold count, 16 bits each, big-endian.
    static constexpr UWORD kStatusLength = 7;
    static constexpr UBYTE kStatusVersion = 1;
    // A frame is dropped when the router holds more messages than this.
    static constexpr ULONG kMaximumWaitingForAnyFrame = 25000;

    // storage may be null: the ballistics then live in memory with their defaults.
    cMeteringRepeater(const char* name, cNonVolatileStorageManager* storage, UWORD numberOfParameters);
    ~cMeteringRepeater() override;

    // The processed RTA and sonogram data; the rest as a net object does.
    void EntrypointMessage(cJVNetMessage& message) override;

    // Links the surface channel selectors (one on a half-size console) both ways with their
    // selection sent at once, and the source's nine frames one-way. Any thread.
    void CreateAssignments(const char* sourceName, UBYTE remove, bool datagram, eUnitType unitType);
    // Links the RTA control's processed data one-way. Any thread.
    void CreateRTAAssignments(const char* sourceName, UBYTE remove, bool datagram);

    // Unless the system is overloaded: the received data once more, on the out parameter.
    void RepeatMeteringCombinedProcessedRTA(cJVNetMessage& message);
    void RepeatMeteringCombinedProcessedSonogram(cJVNetMessage& message);

    SWORD GetRiseStep() const;
    SWORD GetFallStep() const;
    UWORD GetPeakHoldCount() const;
    ULONG GetSkippedFrames() const { return mSkippedFrames; }

private:
    enum eStoredPiece : size_t
    {
        STORED_RISE = 0,
        STORED_FALL = 1,
        STORED_HOLD = 2,
    };

    using tStoredBallistics =
        cGuardedStorageBlock<sUnalignedValue<SWORD>, sUnalignedValue<SWORD>, sUnalignedValue<UWORD>>;
    struct sBallistics
    {
        SWORD mRiseStep = kDefaultRiseStep;
        SWORD mFallStep = kDefaultFallStep;
        UWORD mPeakHoldCount = kDefaultPeakHoldCount;
    };

    void LoadDefaults();
    void SetBallistics(SWORD riseStep, SWORD fallStep, UWORD peakHoldCount);
    void SendStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    bool IsOverloaded();
    void RepeatOn(cJVNetMessage& message, UWORD method);
    bool QueueLink(const char* sourcePath, UWORD sourceParameter, UWORD destinationParameter, bool sync, bool remove,
                   bool datagram, bool bothWays) const;

    // With a storage manager the ballistics are kept there, else in mInMemory.
    std::unique_ptr<tStoredBallistics> mStored;
    sBallistics mInMemory;
    bool mOverloaded = false;
    ULONG mSkippedFrames = 0;
};
