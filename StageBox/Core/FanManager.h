#pragma once

// The processing board's fan manager: it watches the three fans for stalls
// (parameter 0x1000: fan index and stalled flag) and holds each fan's speed
// curve and the temperature thresholds of the board's variant. The engine box
// of this version creates none; its control loop is still to come. Created and
// deleted by its owner under the message-poll lock; syscall thread only; no
// lock. The USB manager must outlive it.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/StageBoxFanUSBDriver.h"

#include <memory>

class cFDSPFxBoardDriver;
class cUSBManager;

class cFanManager : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD FAN_STALLED = PARAMETER_BASE + 0; // UBYTE fan index, UBYTE stalled
    static constexpr int kNumberOfFans = cStageBoxFanUSBDriver::kNumberOfFans;
    static constexpr int kNumberOfSpeedSteps = 15;
    static constexpr int kNumberOfThresholds = 10;
    static constexpr UWORD kFirstThreshold = 58;
    // Fans go to this PWM value when the manager goes.
    static constexpr UBYTE kPWMAtShutdown = 50;
    // The variant whose first fan is not fitted.
    static constexpr char kVariantWithoutFirstFan = '0';

    cFanManager(const char* name, cUSBManager* usb, cFDSPFxBoardDriver* fxBoardDriver, char variant);
    ~cFanManager() override;

    void ActionTick() override {}
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Reports each fan that stopped or turns again, once per change; false.
    bool StallCheck();
    void InformOtherObjectsOfStalled(int index);
    // Percent of full duty as a PWM byte: the fraction is dropped and the low 8 bits kept.
    static UBYTE DutyToPWM(double percent);

    UBYTE GetSpeedCurve(int fan, int step) const { return mSpeedCurves[fan][step]; }
    UBYTE GetThreshold(int index) const { return mThresholds[index]; }
    bool IsFanPresent(int fan) const { return mFanPresent[fan]; }
    bool IsStalled(int fan) const { return mStalled[fan]; }
    cStageBoxFanUSBDriver& GetFanDriver() const { return *mFanDriver; }

private:
    void BuildTables(char variant);

    [[maybe_unused]] cUSBManager* mUSB;
    std::unique_ptr<cStageBoxFanUSBDriver> mFanDriver;
    [[maybe_unused]] cFDSPFxBoardDriver* mFXBoardDriver;
    UBYTE mSpeedCurves[kNumberOfFans][kNumberOfSpeedSteps] = {};
    UBYTE mThresholds[kNumberOfThresholds] = {};
    [[maybe_unused]] float mTemperature = 0;
    [[maybe_unused]] UBYTE mFanSteps[kNumberOfFans] = {};
    [[maybe_unused]] UWORD mThreshold = kFirstThreshold;
    bool mFanPresent[kNumberOfFans] = {};
    bool mStalled[kNumberOfFans] = {};
};
