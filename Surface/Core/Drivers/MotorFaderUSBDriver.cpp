/*
 * Holds the wanted positions and calibration of one bank's faders and decides which of them the
 * board is to move. The per-fader controllers pass reads and writes on to the bank driver, where a
 * written position raises a move flag; USBSetup copies the raised flags into the sent flags when a
 * kick is due. Fader calibration swaps in its own positions and flags between
 * EnterFaderCalibration and ExitFaderCalibration, gathering one point at a time. Records and touch
 * thresholds are written straight into non-volatile storage, while the PWM settings go through a
 * text file. Values reported by the board arrive in atomics.
 */
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>

#include <cstdio>
#include <cstring>

using namespace nMotorFaders;

namespace
{
constexpr UBYTE kUSBPriority = 32;
constexpr UBYTE kKickPeriod = 1;
constexpr float kFirstVersionWithHardwareID = 1.4f;
// How the USB manager lists the two banks' drivers.
constexpr eUSBDriverIdentifier kLeftBankIdentifier = eUSBDriverIdentifier(25);
constexpr eUSBDriverIdentifier kRightBankIdentifier = eUSBDriverIdentifier(26);

// Where each calibration point's raw position lies in a record, and the fixed
// scale byte after it (0: none).
struct sPointPlace
{
    UBYTE mRawByte;
    UBYTE mScaleByte;
    UBYTE mScale;
};
// Indexed by calibration point. Point 2 puts its raw position in byte 3 and the scale 124 in byte
// 4; the two end points have a raw byte only, so five points fill the 8 bytes.
constexpr sPointPlace kPointPlaces[5] = {{0, 0, 0}, {1, 2, 196}, {3, 4, 124}, {5, 6, 62}, {7, 0, 0}};
} // namespace

void sMoveFlags::Set(UBYTE fader, bool value)
{
    // Fader 10 is bit 2 of byte 1, mask 0x04.
    const UBYTE bit = UBYTE(1u << (fader % 8));
    mBytes[fader / 8] = value ? UBYTE(mBytes[fader / 8] | bit) : UBYTE(mBytes[fader / 8] & ~bit);
}

sMotorFadersNonVolStorageData::sMotorFadersNonVolStorageData(cNonVolatileStorageManager& storage)
{
    mStartSentinel = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
    mCalibration = storage.AllocateBBSRAM(kMaximumFaders * kRecordSize);
    mTouchCalibration = storage.AllocateBBSRAM(kMaximumFaders);
    mEndSentinel = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
    if (mStartSentinel == nullptr || mCalibration == nullptr || mTouchCalibration == nullptr ||
        mEndSentinel == nullptr)
    {
        DEBUG_ERR_TRACE("No storage for the motor fader calibration");
        return;
    }
    // Matching sentinels mean the records were filled before and are kept. Otherwise the defaults
    // go in first and the sentinels last, so the sentinels vouch for records that are already
    // there.
    if (!storage.AreSentinelsCorrect(mStartSentinel, kStartSentinel, mEndSentinel, kEndSentinel,
                                     "Motor Fader Calibration"))
    {
        WriteDefaults();
        const UWORD start = kStartSentinel;
        const UWORD end = kEndSentinel;
        memcpy(mStartSentinel, &start, sizeof(start));
        memcpy(mEndSentinel, &end, sizeof(end));
        mDefaultsSet = true;
    }
}

void sMotorFadersNonVolStorageData::WriteDefaults()
{
    if (mCalibration == nullptr || mTouchCalibration == nullptr)
    {
        return;
    }
    for (UBYTE fader = 0; fader < kMaximumFaders; ++fader)
    {
        memcpy(mCalibration + fader * kRecordSize, kDefaultRecord.data(), kRecordSize);
        mTouchCalibration[fader] = kDefaultTouchCalibration;
    }
}

// ---------------------------------------------------------------- one fader

cMotorFaderDriver::cMotorFaderDriver(const char* name, UWORD minimum, UWORD maximum, cMotorFaderUSBDriver* driver,
                                     UBYTE fader)
    : cContinuousControllerDriver(name, minimum, maximum, true), mDriver(driver), mFader(fader)
{
}

UBYTE cMotorFaderDriver::ReadControllerTouched()
{
    return mDriver->GetMotorFaderIsTouched(mFader) ? 1 : 0;
}

UWORD cMotorFaderDriver::ReadControllerValue()
{
    return mDriver->GetMotorFaderScaleValue(mFader);
}

void cMotorFaderDriver::WriteControllerValue(UWORD value)
{
    // Clamped before it is narrowed to a byte: 300 would otherwise turn into 44.
    mDriver->SetMotorFaderScaleValue(mFader, UBYTE(ClampValue(value)));
}

bool cMotorFaderDriver::WriteControllerTouched(UBYTE touched)
{
    return mDriver->SetTouchedByMessage(mFader, touched != 0);
}

// ---------------------------------------------------------------- the bank

cMotorFaderUSBDriver::cMotorFaderUSBDriver(cSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                                           sMotorFadersNonVolStorageData data, eBank bank,
                                           const QString& pwmFileFormat)
    : cUSBDriverBase(manager), mData(data)
{
    if (manager != nullptr)
    {
        // Text that is no number after the prefix is removed gives 0, as does a missing manager;
        // the hardware ID then counts as unknown until GetHardwareID is called.
        mFirmwareVersion = QString(manager->GetBoardVersion()).remove("Version ").toFloat();
    }
    mHardwareIDKnown = mFirmwareVersion >= kFirstVersionWithHardwareID;
    // Without a matching row in the bank table the fader count stays 0, and InBank then refuses
    // every fader.
    if (discovery != nullptr && bank >= 0 && bank < 2 && bank < discovery->GetNumberOfBanks())
    {
        const cSurfaceHardwareDiscoveryBase::sBankTableRow& row = discovery->GetBankTable()[bank];
        mFaderCount = row.mNumberOfStrips <= kMaximumFaders ? row.mNumberOfStrips : kMaximumFaders;
        mFirstFaderNumber = row.mFirstStrip;
    }
    if (mData.mDefaultsSet)
    {
        mData.mDefaultsSet = false;
        mData.WriteDefaults();
    }
    // Before C++20 a default-constructed atomic has no defined value, so each reading is set to
    // untouched here.
    for (std::atomic<UBYTE>& touch : mTouchValues)
    {
        touch.store(0);
    }
    char name[64];
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        // Names count from 1 across the surface: with a first strip of 24, the bank's fader 0
        // becomes "Control Surface Motor Fader 25".
        snprintf(name, sizeof(name), "Control Surface Motor Fader %02d", mFirstFaderNumber + fader + 1);
        mFaderDrivers.push_back(std::make_unique<cMotorFaderDriver>(name, 0, 255, this, fader));
        mSavedRecords[fader] = kDefaultRecord;
    }
    const QString format = pwmFileFormat.isEmpty() ? cFileLocations::FaderPWMSettingsFilePath() : pwmFileFormat;
    mPWMFile.setFileName(format.arg(mFirstFaderNumber));
    ReadPWMSettingsFromFile();
    mTouchCalibrationPending = true;
    // Registered last, when the fader drivers, saved records and PWM settings are in place.
    AddDriver(kUSBPriority, kKickPeriod,
              bank == RIGHT_BANK ? kRightBankIdentifier : kLeftBankIdentifier);
}

cMotorFaderUSBDriver::~cMotorFaderUSBDriver()
{
    // Deregistered before the fader drivers are destroyed, the reverse of the constructor's order.
    RemoveDriver();
    mFaderDrivers.clear();
}

cMotorFaderDriver* cMotorFaderUSBDriver::GetFaderDriver(UBYTE fader) const
{
    return fader < mFaderDrivers.size() ? mFaderDrivers[fader].get() : nullptr;
}

UBYTE cMotorFaderUSBDriver::GetMotorFaderScaleValue(UBYTE fader) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return InBank(fader) ? mScaleValues[fader] : 0;
}

void cMotorFaderUSBDriver::SetMotorFaderScaleValue(UBYTE fader, UBYTE value)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (!InBank(fader))
    {
        return;
    }
    // The move flag goes up even when the value is the same as before; DriveAllToScaleValues
    // relies on this to have positions sent again. Dropping the sent flag marks the new value as
    // not yet part of an exchange.
    mScaleValues[fader] = value;
    mMoveFlags.Set(fader, true);
    mMoveSentFlags.Set(fader, false);
}

bool cMotorFaderUSBDriver::GetMotorFaderIsTouched(UBYTE fader) const
{
    if (!mTouchSenseEnabled || !InBank(fader) || mFaderCalibrationMode)
    {
        return false;
    }
    // Bit 7 means a finger is on the fader, but 255 is left out although it has that bit: 0x80 to
    // 0xFE read as touched. The reading is loaded once so that both tests see the same value.
    const UBYTE touch = mTouchValues[fader].load();
    return touch != 255 && (touch & 0x80) != 0;
}

bool cMotorFaderUSBDriver::SetTouchedByMessage(UBYTE fader, bool touched)
{
    if (!InBank(fader) || HasBoard())
    {
        return false;
    }
    // A reading with bit 7 set, as the board sends for a finger on the fader; the board is not marked
    // as reported.
    mTouchValues[fader].store(touched ? 0x80 : 0x00);
    return true;
}

void cMotorFaderUSBDriver::SetTouchValue(UBYTE fader, UBYTE value)
{
    // Bounded by the array, not by the bank: a reading beyond the bank is stored, but
    // GetMotorFaderIsTouched does not return it. Any accepted reading also marks the board as
    // present, after which SetTouchedByMessage refuses touches.
    if (fader < kMaximumFaders)
    {
        mTouchValues[fader].store(value);
        mBoardReported.store(true);
    }
}

void cMotorFaderUSBDriver::SetStatusWord(UWORD status)
{
    mStatusWord.store(status);
    mBoardReported.store(true);
}

void cMotorFaderUSBDriver::SetHardwareFlags(UBYTE flags)
{
    mHardwareFlags.store(flags);
    mBoardReported.store(true);
}

bool cMotorFaderUSBDriver::HasBoard() const
{
    // Nothing in this class sets mBoardReported back to false, so one report is enough to count as
    // a board for the rest of the driver's life, even with no device open.
    return mBoardReported.load() || (GetManager() != nullptr && GetManager()->GetDeviceFile() != nullptr);
}

void cMotorFaderUSBDriver::SetMotorFaderMoveFlag(UBYTE fader, bool value)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (InBank(fader))
    {
        mMoveFlags.Set(fader, value);
        // Raising the flag asks for a new send, so the sent flag drops; lowering it leaves the
        // sent flag as it was.
        if (value)
        {
            mMoveSentFlags.Set(fader, false);
        }
    }
}

bool cMotorFaderUSBDriver::GetMotorFaderMoveFlag(UBYTE fader) const
{
    return InBank(fader) && mMoveFlags.Get(fader);
}

void cMotorFaderUSBDriver::SetMotorFaderCalibrationMoveFlag(UBYTE fader, bool value)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (InBank(fader))
    {
        mCalibrationMoveFlags.Set(fader, value);
    }
}

bool cMotorFaderUSBDriver::GetMotorFaderCalibrationMoveFlag(UBYTE fader) const
{
    return InBank(fader) && mCalibrationMoveFlags.Get(fader);
}

void cMotorFaderUSBDriver::SetMotorFaderMoveSentFlag(UBYTE fader, bool value)
{
    if (InBank(fader))
    {
        mMoveSentFlags.Set(fader, value);
    }
}

bool cMotorFaderUSBDriver::GetMotorFaderMoveSentFlag(UBYTE fader) const
{
    return InBank(fader) && mMoveSentFlags.Get(fader);
}

bool cMotorFaderUSBDriver::GetMotorFaderMotionFlag(UBYTE fader, const sMoveFlags* flags) const
{
    // Works on whichever flag set the caller passes, so the limit is the 16 flags that a set holds
    // and not the bank's size.
    return flags != nullptr && fader < 16 && flags->Get(fader);
}

void cMotorFaderUSBDriver::SetMotorFaderCalibrationScaleValue(UBYTE fader, UBYTE value)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (InBank(fader))
    {
        // Kept apart from mScaleValues, so the normal positions survive a calibration. The flag
        // raised here is picked up by USBSetup only while fader calibration mode is on.
        mCalibrationScaleValues[fader] = value;
        mCalibrationMoveFlags.Set(fader, true);
    }
}

UBYTE cMotorFaderUSBDriver::GetMotorFaderCalibrationScaleValue(UBYTE fader) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return InBank(fader) ? mCalibrationScaleValues[fader] : 0;
}

void cMotorFaderUSBDriver::DriveAllToScaleValues()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        // Takes the lock a second time on the same thread, which is why the mutex must be
        // recursive.
        SetMotorFaderScaleValue(fader, mScaleValues[fader]);
    }
}

// ---------------------------------------------------------------- calibration

UBYTE* cMotorFaderUSBDriver::Record(UBYTE fader) const
{
    // Fader 3's record starts at byte 24. The index is not checked here, so callers must keep it
    // within the bank; they must also expect null when storage could not be allocated.
    return mData.mCalibration != nullptr ? mData.mCalibration + fader * kRecordSize : nullptr;
}

nMotorFaders::tRecord cMotorFaderUSBDriver::GetCalibrationRecord(UBYTE fader) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Stays all zeros for a fader outside the bank or without storage, which differs from the
    // default record.
    tRecord record{};
    if (InBank(fader) && Record(fader) != nullptr)
    {
        memcpy(record.data(), Record(fader), kRecordSize);
    }
    return record;
}

void cMotorFaderUSBDriver::EnterFaderCalibration()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mFaderCalibrationMode = true;
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        UBYTE* const record = Record(fader);
        if (record == nullptr)
        {
            continue;
        }
        // The old record is saved for CancelFaderCalibration and for the targets of the later
        // points. Call this once per calibration: a second call would save the half-gathered
        // record over the original.
        memcpy(mSavedRecords[fader].data(), record, kRecordSize);
        memcpy(record, kDefaultRecord.data(), kRecordSize);
        // Byte 0 is point 0's raw position, so each fader first moves to where that point was
        // calibrated last time.
        SetMotorFaderCalibrationScaleValue(fader, mSavedRecords[fader][0]);
    }
}

void cMotorFaderUSBDriver::StorePoint(UBYTE fader, eFaderCalibrationPoint point, UBYTE value)
{
    UBYTE* const record = Record(fader);
    if (record == nullptr || point < 0 || point > FADER_CALIBRATION_POINT_4)
    {
        return;
    }
    const sPointPlace& place = kPointPlaces[point];
    // With point 1 and value 200, byte 1 becomes 200 and byte 2 becomes 196. The end points, 0 and
    // 4, write their raw byte alone.
    record[place.mRawByte] = value;
    if (place.mScaleByte != 0)
    {
        record[place.mScaleByte] = place.mScale;
    }
}

void cMotorFaderUSBDriver::Calibrate(eFaderCalibrationPoint point)
{
    // The enum's base type can carry numbers outside its named points, and the point is used as a
    // table index.
    if (point < 0 || point > FADER_CALIBRATION_POINT_4)
    {
        DEBUG_ERR_TRACE("Fader calibration point %d out of range", int(point));
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        // The position reached by now, whether driven there or adjusted since through
        // SetMotorFaderCalibrationScaleValue, becomes this point's raw value.
        StorePoint(fader, point, mCalibrationScaleValues[fader]);
    }
    // The last point has no successor: point + 1 would index past the end of kPointPlaces.
    if (point == FADER_CALIBRATION_POINT_4)
    {
        return;
    }
    // The next target comes from the saved record, because the stored one now holds defaults for
    // points not yet gathered. After point 1 the faders move to saved byte 3, the old raw position
    // of point 2.
    const UBYTE next = kPointPlaces[point + 1].mRawByte;
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        SetMotorFaderCalibrationScaleValue(fader, mSavedRecords[fader][next]);
    }
}

void cMotorFaderUSBDriver::SetFaderCalibrationPoint(eFaderCalibrationPoint point, UBYTE fader, UBYTE value)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (InBank(fader))
    {
        StorePoint(fader, point, value);
    }
}

void cMotorFaderUSBDriver::CancelFaderCalibration()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (UBYTE fader = 0; fader < mFaderCount; ++fader)
    {
        // Valid only after EnterFaderCalibration: before that the saved records are the
        // constructor's defaults and would replace the stored calibration. Calibration mode stays
        // on until ExitFaderCalibration.
        if (UBYTE* const record = Record(fader))
        {
            memcpy(record, mSavedRecords[fader].data(), kRecordSize);
        }
    }
}

void cMotorFaderUSBDriver::ExitFaderCalibration()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // From here USBSetup takes the normal move flags again and touches are reported again; the
    // flags raised next send every fader back to its held position.
    mFaderCalibrationMode = false;
    DriveAllToScaleValues();
}

void cMotorFaderUSBDriver::StartPIDCalibration()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // No board, no motors to calibrate: the status check must not wait for a report that never comes.
    mPIDCalibrationMode = HasBoard();
}

void cMotorFaderUSBDriver::PIDCalibrationDone()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Finishing a calibration is itself a report, so it proves that a board is there.
    mBoardReported.store(true);
    mPIDCalibrationMode = false;
}

void cMotorFaderUSBDriver::ExitPIDCalibration()
{
    {
        std::lock_guard<std::recursive_mutex> guard(mLock);
        // The calibration is over: the exchange drives the faders again.
        mPIDCalibrationMode = false;
        DriveAllToScaleValues();
        // Also lifts a stop set earlier by SetSurfaceLock or CheckFaderStatus. The move flags are
        // up by now, so the next exchange has every fader to send.
        mCommunicationDisabled = false;
    }
    // File I/O: outside the lock.
    WritePWMSettingsToFile();
}

// ---------------------------------------------------------------- PWM file

bool cMotorFaderUSBDriver::ParsePWMLines(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    bool whole = true;
    for (UBYTE fader = 0; fader < kMaximumFaders; ++fader)
    {
        const QList<QByteArray> parts = fader < lines.size() ? lines[fader].split(',') : QList<QByteArray>();
        bool firstOk = false;
        bool secondOk = false;
        // toUShort clears its flag for text that is no number, for negative numbers and for those
        // above 65535.
        const UWORD first = parts.size() >= 2 ? parts.first().trimmed().toUShort(&firstOk) : 0;
        const UWORD second = parts.size() >= 2 ? parts.last().trimmed().toUShort(&secondOk) : 0;
        if (!firstOk || !secondOk)
        {
            // A line that is not two numbers keeps that fader's defaults.
            whole = false;
            continue;
        }
        mPWMSettings[fader] = first;
        mPWMSettings[kMaximumFaders + fader] = second;
    }
    return whole;
}

bool cMotorFaderUSBDriver::ReadPWMSettingsFromFile()
{
    // Defaults go in before the file is touched, so every failure below still leaves usable
    // settings.
    mPWMSettings.fill(kDefaultPWM);
    // Opening for reading and writing creates a missing file. That file is then empty, and the
    // branch for empty text fills it with the defaults.
    const bool opened = mPWMFile.open(QIODevice::ReadWrite | QIODevice::Text);
    if (!opened || !mPWMFile.exists())
    {
        mPWMFile.close();
        DEBUG_ERR_TRACE("Could not open file %s", mPWMFile.fileName().toLocal8Bit().constData());
        return false;
    }
    const QByteArray text = mPWMFile.readAll();
    mPWMFile.close();
    if (text.isEmpty())
    {
        return WritePWMSettingsToFile();
    }
    // Undamaged lines have already been taken over at this point, and the file is left as it is.
    if (!ParsePWMLines(text))
    {
        DEBUG_ERR_TRACE("Fader PWM settings in %s are damaged: the damaged lines keep their defaults",
                        mPWMFile.fileName().toLocal8Bit().constData());
        return false;
    }
    return true;
}

bool cMotorFaderUSBDriver::WritePWMSettingsToFile()
{
    // This mode does not empty the file on opening; the resize below does, just before the new
    // text is written.
    if (!mPWMFile.open(QIODevice::ReadWrite | QIODevice::Text) || !mPWMFile.exists())
    {
        mPWMFile.close();
        return false;
    }
    QByteArray text;
    for (UBYTE fader = 0; fader < kMaximumFaders; ++fader)
    {
        text += QByteArray::number(mPWMSettings[fader]) + ',' +
                QByteArray::number(mPWMSettings[kMaximumFaders + fader]) + '\n';
    }
    // The flush brings a failed write to light while it can still be returned, since close gives
    // no result. The chain stops at the first step that fails.
    const bool written = mPWMFile.resize(0) && mPWMFile.write(text) == text.size() && mPWMFile.flush();
    mPWMFile.close();
    if (!written)
    {
        DEBUG_ERR_TRACE("Could not write file %s", mPWMFile.fileName().toLocal8Bit().constData());
    }
    return written;
}

// ---------------------------------------------------------------- touch

void cMotorFaderUSBDriver::StartTouchCalibration(UBYTE, bool)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
}

void cMotorFaderUSBDriver::ExitTouchCalibration()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    DriveAllToScaleValues();
    mTouchCalibrationPending = true;
}

bool cMotorFaderUSBDriver::StoreTouch(UBYTE fader, UBYTE stored)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Without storage nothing is kept, and the caller learns it from the false result.
    if (mData.mTouchCalibration == nullptr)
    {
        return false;
    }
    if (InBank(fader))
    {
        mData.mTouchCalibration[fader] = stored;
    }
    else
    {
        // Beyond the bank: every fader.
        memset(mData.mTouchCalibration, stored, mFaderCount);
    }
    mTouchCalibrationPending = true;
    return true;
}

bool cMotorFaderUSBDriver::SetNormalisedTouchCalibration(UBYTE fader, UBYTE value)
{
    if (value > kMaximumNormalisedTouch)
    {
        // Stored with its offset it would wrap round to a tiny threshold.
        DEBUG_ERR_TRACE("Touch calibration %d refused: the highest is %d", value, kMaximumNormalisedTouch);
        return false;
    }
    // Normalised 20 is stored as 30, the default threshold; 245 becomes 255, the highest a byte
    // holds.
    return StoreTouch(fader, UBYTE(value + kTouchOffset));
}

bool cMotorFaderUSBDriver::SetTouchCalibration(UBYTE fader, UBYTE value)
{
    // This value is taken in its stored form, without the offset, so 1 to 255 are accepted.
    if (value == 0)
    {
        DEBUG_ERR_TRACE("Touch calibration 0 refused");
        return false;
    }
    return StoreTouch(fader, value);
}

UBYTE cMotorFaderUSBDriver::GetTouchCalibration(UBYTE fader) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mData.mTouchCalibration == nullptr)
    {
        return kDefaultTouchCalibration;
    }
    // Outside the bank fader 0 answers, which fits StoreTouch: a threshold written to every fader
    // reads back through the same out-of-range index.
    return mData.mTouchCalibration[InBank(fader) ? fader : 0];
}

UBYTE cMotorFaderUSBDriver::GetNormalisedTouchCalibration(UBYTE fader) const
{
    return UBYTE(GetTouchCalibration(fader) - kTouchOffset);
}

// ---------------------------------------------------------------- lock, status, exchange

void cMotorFaderUSBDriver::SetSurfaceLock(bool locked)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mCommunicationDisabled = locked;
    if (!locked)
    {
        // Every fader is sent again.
        mMoveFlags.SetAll();
    }
}

bool cMotorFaderUSBDriver::CheckFaderStatus()
{
    const UWORD status = mStatusWord.load();
    // Must come before the bit test: this value has every bit set and would otherwise be traced as
    // a short on each fader.
    if (status == kLostSupplyStatus)
    {
        DEBUG_ERR_TRACE("Fader Board has lost 24V supply. Disabling Fader Board communication");
        mCommunicationDisabled = true;
        return false;
    }
    if (status >= 2)
    {
        for (UBYTE fader = 0; fader < mFaderCount; ++fader)
        {
            // Bit i stands for fader i of this bank, traced from 1: status 0x000C names faders 3
            // and 4. A short is only traced, and communication goes on.
            if ((status >> fader) & 1u)
            {
                DEBUG_ERR_TRACE("Fader %i is shorted out", fader + 1);
            }
        }
    }
    return true;
}

bool cMotorFaderUSBDriver::USBSetup()
{
    // A kick that comes while communication is disabled is not cleared here, so it is still
    // pending when communication returns.
    if (!GetKick() || mCommunicationDisabled)
    {
        return false;
    }
    ClearKick();
    // During motor calibration the kick is used up, but no positions are marked as sent.
    if (mPIDCalibrationMode)
    {
        return true;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // A snapshot of the faders in this exchange. A position written later drops its fader's sent
    // flag again, which tells it apart from the one that was included.
    mMoveSentFlags = mFaderCalibrationMode ? mCalibrationMoveFlags : mMoveFlags;
    return true;
}
