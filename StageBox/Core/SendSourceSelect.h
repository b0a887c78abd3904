#pragma once

// The pick-off point in the input channels from which every input send to one
// mix bus is taken, and the one that feeds the automatic mic mixer's PAFL
// listen: a net object with two parameters, one per bus (each side of a stereo
// bus has its own). An idle select, for a bus number the configuration leaves
// unused, keeps, answers and tells its settings but never drives the hardware.
// Owned by its cSendSourceSelectDriver; created and deleted under the
// message-poll lock, otherwise syscall thread only; no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
// The pick-off points (eInputChannelSourcePoint): "Post Preamp", "Post LPF", "Post Gate", "Post Ins A Ret",
// "Post PEQ", "Post Comp", "Post Ins B Ret", "Post Delay".
#include "StageBox/Core/FPGAInputProc.h"

#include <cstddef>

class cSendSourceSelectDriver;

// The block of non-volatile storage between the guards: each point 32 bits wide.
struct sSendSourceSelectSettings
{
    SLONG mSendSourcePoint;
    SLONG mAMMPAFLSourcePoint;
};
static_assert(sizeof(sSendSourceSelectSettings) == 8, "two 32-bit points");
static_assert(offsetof(sSendSourceSelectSettings, mAMMPAFLSourcePoint) == 4, "fixed layout");

// The status of a select: version, send source point, automatic mic mixer
// PAFL source point, one byte each.
struct sSendSourceSelectStatus
{
    static constexpr UBYTE kVersion = 1;
    static constexpr UWORD kLength = 3;

    UBYTE mSendSourcePoint = INPUT_SOURCE_POST_DELAY;
    UBYTE mAMMPAFLSourcePoint = INPUT_SOURCE_POST_PREAMP;
};

// Appends the status, version first.
void WriteSendSourceSelectStatus(const sSendSourceSelectStatus& status, cJVNetMessage& message);
// Reads a status from the start of the message's data. A version above 1 or a
// status too short is traced and gives false; status is then untouched.
bool ReadSendSourceSelectStatus(const cJVNetMessage& message, sSendSourceSelectStatus& status);

class cSendSourceSelect : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 2;
    // One byte each.
    static constexpr UWORD SEND_SOURCE_POINT = PARAMETER_BASE + 0;
    static constexpr UWORD AMM_PAFL_SOURCE_POINT = PARAMETER_BASE + 1;

    static constexpr UWORD kBeginGuard = 0xA125;
    static constexpr UWORD kEndGuard = 0x3210;
    static constexpr eInputChannelSourcePoint kDefaultSendSourcePoint = INPUT_SOURCE_POST_DELAY;
    static constexpr eInputChannelSourcePoint kDefaultAMMPAFLSourcePoint = INPUT_SOURCE_POST_PREAMP;

    // Takes its storage (begin guard, both points, end guard). With the guards
    // intact the stored points are driven; otherwise the defaults are stored
    // and driven and the guards written.
    cSendSourceSelect(const char* name, cSendSourceSelectDriver* driver, cNonVolatileStorageManager& storage,
                      bool idle);
    ~cSendSourceSelect() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Sends the present point of 0x1000 or 0x1001 to a newly linked subscriber.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Answers the asker with M_REPLY_OK and the status.
    void GetStatus(const cJVNetMessage& request);
    // Stores, drives and tells each point that differs from the status; false,
    // with nothing changed, for a status that is refused.
    bool SetStatus(const cJVNetMessage& message);
    // The full status unless tracking is on and nothing changed (then M_REPLY_FAIL).
    void UpdateCurrentStore(const cJVNetMessage& request);
    // Tracking from byte 0; clears the changed flag. A message without data is refused.
    bool SetTrackingChanges(const cJVNetMessage& message);

    // Store and drive, not told.
    void SetSource(eInputChannelSourcePoint point);
    void SetAMMPAFLInputSource(eInputChannelSourcePoint point);
    // The defaults, driven, not told.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }

    // Set by the audio core from the mix and FX send recall filters: a scene
    // recall that honours safes then leaves the select alone.
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }
    bool GetRecallFilter() const { return mRecallFilter; }

    void InformObjectsOfNewSourceSelectSettings();
    void InformObjectsOfNewAMMPaflSourceSettings();

    eInputChannelSourcePoint GetSendSourcePoint() const
    {
        return eInputChannelSourcePoint(mSettings->mSendSourcePoint);
    }
    eInputChannelSourcePoint GetAMMPAFLSourcePoint() const
    {
        return eInputChannelSourcePoint(mSettings->mAMMPAFLSourcePoint);
    }
    bool IsIdle() const { return mIdle; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }

private:
    // Stores one point and hands it to the hardware unless idle.
    void StorePoint(bool ammPAFL, eInputChannelSourcePoint point);
    void Drive(bool ammPAFL);
    void ReplyStatus(const cJVNetMessage& request);

    cSendSourceSelectDriver* mDriver;
    const bool mIdle;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    cJVNetMessage mMessage;
    cGuardedStorageBlock<sSendSourceSelectSettings> mSettings;
};
