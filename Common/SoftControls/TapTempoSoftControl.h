#pragma once

// A tap-tempo key (code 11): the time between two presses becomes the global
// tap time of "FX Global Tap Tempo", or the left or right delay of the tap
// delay loaded in one FX unit; its LED shows the matching tap meter. Follows
// the unit's program and remakes its links for each new one. Intervals are
// measured on a monotonic clock. Owned by the key's owner; syscall thread.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/TapTempoRules.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"

#include <cstdint>

class cTapTempoSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kNumberOfParameters = 10;
    static constexpr UWORD kGlobalMsMin = 5;
    static constexpr UWORD kGlobalMsMax = 2700;
    static constexpr UBYTE kLeftMeterPoint = 31;
    static constexpr UBYTE kRightMeterPoint = 32;
    static constexpr UBYTE kGlobalMeterPoint = 47;

    cTapTempoSoftControl(const char* name, const cTapTempoSoftSetting* setting, UWORD index, bool isLED,
                         cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

    void SetUnitType(SLONG type);
    void CreateRemoveLEDAssignments(UBYTE remove);
    void CreateRemoveSwitchAssignments(UBYTE remove);
    void CreateRemoveLinkedAssignment(UBYTE remove);
    void CreateRemoveLockedToGlobalAssignment(UBYTE remove);
    void CreateRemoveBPMModeAssignment(UBYTE remove);
    void FXUnitMeterMessage(const cJVNetMessage& message, bool left);
    void GlobalMeterMessage(const cJVNetMessage& message);
    bool IsLeftSideParam() const { return mLeftSide || mLinked || mTempoMode; }
    void SendDelayMessage(UWORD ms);

    SLONG GetProgramType() const { return mProgramType; }

protected:
    // Milliseconds on a clock that never steps back; tests replace it.
    virtual int64_t MonotonicMs() const;

private:
    void RemakeSwitchLinks(UBYTE remove);
    void ReceiveSwitch(const cJVNetMessage& message, bool (*rule)(SLONG, UWORD), bool& flag);
    bool UsesGlobalRange() const { return mGlobalMode || mLockedToGlobal; }
    UWORD MeterParameter(UBYTE point, UBYTE unit) const;

    cSoftControlAssignmentHelpers* mHelpers;
    bool mGlobalMode;
    UBYTE mFXUnit;
    bool mLeftSide;
    char mGlobalTapTempoName[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    char mFXUnitName[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    SLONG mProgramType = 0;
    bool mLinked = false;
    bool mLockedToGlobal = false;
    bool mTempoMode = false;
    bool mFirstTapSeen = false;
    int64_t mLastTapMs = 0;
};
