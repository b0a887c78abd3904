#pragma once

// One fader bank's motorised faders behind a fader board: the positions to
// hold, the touch readings, the per-fader position calibration and touch
// threshold (kept in non-volatile storage), the motor PWM settings (a small
// text file per bank), the board's status word and the flags that tell the
// board which faders to move; one continuous controller per fader, "Control
// Surface Motor Fader %02d". The surface makes and owns one per bank under the
// message-poll lock. The faders' net objects (syscall thread), the fader
// calibration manager and the board exchange reach the shared state through
// the locked operations; one recursive lock, taken last of all.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/Types.h"

#include <QFile>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class cMotorFaderUSBDriver;
class cNonVolatileStorageManager;
class cUSBManager;

enum eFaderCalibrationPoint : SLONG
{
    FADER_CALIBRATION_POINT_0 = 0,
    FADER_CALIBRATION_POINT_1 = 1,
    FADER_CALIBRATION_POINT_2 = 2,
    FADER_CALIBRATION_POINT_3 = 3,
    FADER_CALIBRATION_POINT_4 = 4,
};

namespace nMotorFaders
{
constexpr UBYTE kMaximumFaders = 12;
constexpr UBYTE kRecordSize = 8;
constexpr UWORD kStartSentinel = 50;
constexpr UWORD kEndSentinel = 145;
constexpr UBYTE kDefaultTouchCalibration = 30;
// Stored touch threshold = normalised value + this.
constexpr UBYTE kTouchOffset = 10;
constexpr UBYTE kMaximumNormalisedTouch = 245;
constexpr UWORD kDefaultPWM = 450;
// The identity record: raw positions equal the scale values 255, 196, 124, 62, 0.
constexpr std::array<UBYTE, kRecordSize> kDefaultRecord = {255, 196, 196, 124, 124, 62, 62, 0};
using tRecord = std::array<UBYTE, kRecordSize>;
} // namespace nMotorFaders

// A bank's calibration in non-volatile storage, in this order: start sentinel,
// 12 records of 8 bytes, 12 touch thresholds, end sentinel. Copied by value:
// it points into the storage, which outlives it.
struct sMotorFadersNonVolStorageData
{
    explicit sMotorFadersNonVolStorageData(cNonVolatileStorageManager& storage);

    void WriteDefaults();

    UWORD* mStartSentinel = nullptr;
    UBYTE* mCalibration = nullptr;
    UBYTE* mTouchCalibration = nullptr;
    UWORD* mEndSentinel = nullptr;
    bool mDefaultsSet = false;
};

// A set of 16 fader flags, bit i for fader i.
struct sMoveFlags
{
    UBYTE mBytes[2] = {0, 0};

    bool Get(UBYTE fader) const { return (mBytes[fader / 8] >> (fader % 8)) & 1u; }
    void Set(UBYTE fader, bool value);
    void SetAll() { mBytes[0] = mBytes[1] = 0xFF; }
    void Clear() { mBytes[0] = mBytes[1] = 0; }
};

// One fader as a JVNet continuous controller (0 to 255, the minimum means off).
class cMotorFaderDriver : public cContinuousControllerDriver
{
public:
    cMotorFaderDriver(const char* name, UWORD minimum, UWORD maximum, cMotorFaderUSBDriver* driver, UBYTE fader);

    UBYTE ReadControllerTouched() override;
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    // Without a fader board the on-screen fader's touch stands for the finger's (SetTouchedByMessage).
    bool WriteControllerTouched(UBYTE touched) override;

private:
    cMotorFaderUSBDriver* mDriver;
    UBYTE mFader;
};

class cMotorFaderUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UWORD kLostSupplyStatus = 0xFFFF;

    // pwmFileFormat holds "%1" for the bank's first fader number; empty: the file locations' one.
    cMotorFaderUSBDriver(cSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                         sMotorFadersNonVolStorageData data, eBank bank, const QString& pwmFileFormat = QString());
    ~cMotorFaderUSBDriver() override;

    UBYTE GetMotorFaderScaleValue(UBYTE fader) const;
    void SetMotorFaderScaleValue(UBYTE fader, UBYTE value);
    bool GetMotorFaderIsTouched(UBYTE fader) const;
    // A touch by message, as the editor's on-screen fader sends it: taken only while no board is
    // there, whose sensor alone says what a finger does; false (nothing changed) with a board or
    // for a fader outside the bank. Syscall thread.
    bool SetTouchedByMessage(UBYTE fader, bool touched);
    void SetMotorFaderMoveFlag(UBYTE fader, bool value);
    bool GetMotorFaderMoveFlag(UBYTE fader) const;
    void SetMotorFaderCalibrationMoveFlag(UBYTE fader, bool value);
    bool GetMotorFaderCalibrationMoveFlag(UBYTE fader) const;
    void SetMotorFaderMoveSentFlag(UBYTE fader, bool value);
    bool GetMotorFaderMoveSentFlag(UBYTE fader) const;
    bool GetMotorFaderMotionFlag(UBYTE fader, const sMoveFlags* flags) const;
    void SetMotorFaderCalibrationScaleValue(UBYTE fader, UBYTE value);
    UBYTE GetMotorFaderCalibrationScaleValue(UBYTE fader) const;

    void EnterFaderCalibration();
    void Calibrate(eFaderCalibrationPoint point);
    void SetFaderCalibrationPoint(eFaderCalibrationPoint point, UBYTE fader, UBYTE value);
    void CancelFaderCalibration();
    void ExitFaderCalibration();
    nMotorFaders::tRecord GetCalibrationRecord(UBYTE fader) const;

    // With a board the motors calibrate until the board reports them done (PIDCalibrationDone) or
    // the calibration is left; without one there is nothing to calibrate and it ends at once.
    void StartPIDCalibration();
    void ExitPIDCalibration();

    // False, with a trace, when the file cannot be read; the values are then the defaults.
    bool ReadPWMSettingsFromFile();
    bool WritePWMSettingsToFile();
    UWORD GetPWMSetting(UBYTE index) const { return index < mPWMSettings.size() ? mPWMSettings[index] : 0; }

    void StartTouchCalibration(UBYTE fader, bool start);
    void ExitTouchCalibration();
    // False, with a trace and nothing changed, for a value whose stored form would not fit a byte.
    bool SetTouchCalibration(UBYTE fader, UBYTE value);
    bool SetNormalisedTouchCalibration(UBYTE fader, UBYTE value);
    UBYTE GetTouchCalibration(UBYTE fader) const;
    UBYTE GetNormalisedTouchCalibration(UBYTE fader) const;
    bool GetTouchCalibrationPending() const { return mTouchCalibrationPending; }

    void SetSurfaceLock(bool locked);
    bool GetCommunicationDisabled() const { return mCommunicationDisabled; }
    bool CheckFaderStatus();

    bool USBSetup() override;
    void USBReturn() override {}
    void GetHardwareID() { mHardwareIDKnown = true; }
    void WriteFaderCalibration(UBYTE) {}
    void SetPWMThresh() {}

    // The board's side of the exchange: its status word, touch readings, reported flags and the end
    // of its motor calibration. A board is there once its manager has a device open or it has reported.
    void SetStatusWord(UWORD status);
    void SetTouchValue(UBYTE fader, UBYTE value);
    void SetHardwareFlags(UBYTE flags);
    void PIDCalibrationDone();
    bool HasBoard() const;

    UBYTE GetHardwareFlags() const { return mHardwareFlags; }
    bool IsHardwareIDKnown() const { return mHardwareIDKnown; }
    float GetFirmwareVersion() const { return mFirmwareVersion; }
    UBYTE GetFaderCount() const { return mFaderCount; }
    UBYTE GetFirstFaderNumber() const { return mFirstFaderNumber; }
    bool IsFaderCalibrationMode() const { return mFaderCalibrationMode; }
    bool IsPIDCalibrationMode() const { return mPIDCalibrationMode; }
    cMotorFaderDriver* GetFaderDriver(UBYTE fader) const;
    QString GetPWMSettingsFilePath() const { return mPWMFile.fileName(); }

private:
    bool InBank(UBYTE fader) const { return fader < mFaderCount; }
    void DriveAllToScaleValues();
    void StorePoint(UBYTE fader, eFaderCalibrationPoint point, UBYTE value);
    UBYTE* Record(UBYTE fader) const;
    void WriteRecordDefaults();
    bool StoreTouch(UBYTE fader, UBYTE stored);
    bool ParsePWMLines(const QByteArray& text);

    float mFirmwareVersion = 0.0f;
    std::atomic<UBYTE> mHardwareFlags{0};
    bool mHardwareIDKnown = false;
    mutable std::recursive_mutex mLock;
    UBYTE mFaderCount = 0;
    UBYTE mFirstFaderNumber = 24;
    std::vector<std::unique_ptr<cMotorFaderDriver>> mFaderDrivers;
    std::atomic<UWORD> mStatusWord{0};
    std::array<std::atomic<UBYTE>, nMotorFaders::kMaximumFaders> mTouchValues;
    std::array<UBYTE, nMotorFaders::kMaximumFaders> mScaleValues{};
    std::array<UBYTE, nMotorFaders::kMaximumFaders> mCalibrationScaleValues{};
    sMoveFlags mMoveFlags;
    sMoveFlags mCalibrationMoveFlags;
    sMoveFlags mMoveSentFlags;
    sMotorFadersNonVolStorageData mData;
    QFile mPWMFile;
    std::array<UWORD, 2 * nMotorFaders::kMaximumFaders> mPWMSettings{};
    std::array<nMotorFaders::tRecord, nMotorFaders::kMaximumFaders> mSavedRecords{};
    bool mFaderCalibrationMode = false;
    // Read by the board exchange and the calibration manager without the lock.
    std::atomic<bool> mPIDCalibrationMode{false};
    std::atomic<bool> mBoardReported{false};
    bool mTouchSenseEnabled = true;
    std::atomic<bool> mTouchCalibrationPending{false};
    std::atomic<bool> mCommunicationDisabled{false};
};
