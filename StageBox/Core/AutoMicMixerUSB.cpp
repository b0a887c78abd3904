// The automatic mic mixer as a hardware driver: the transfer of changed settings from the shared copy
// and, while a device is open and an AMM has an active input, one pass of the gain computation over
// two level frames read from it. Runs on the USB manager's thread, inside its cycle.
#include "StageBox/Core/AutoMicMixer.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <iterator>

bool cAutoMicMixer::USBSetup()
{
    if (!GetKick())
    {
        return false;
    }
    ClearKick();
    {
        QMutexLocker flush(&mFlushLock);
        if (mSettingsChanged)
        {
            QMutexLocker members(&mMemberLock);
            if (mShared.mAnyAMMActive != 0 || mShared.mSendGainsUpdated != 0)
            {
                mHardware.GetDirtyMembers(mShared);
            }
            else
            {
                // The shared copy keeps its marks for a later transfer.
                mHardware.mAnyAMMActive = 0;
                mHardware.mSendGainsUpdated = 0;
            }
            mSettingsChanged = false;
        }
    }
    if (mHardware.mAnyAMMActive == 0)
    {
        if (mHardware.mSendGainsUpdated != 0)
        {
            SendGainControlMessageToFPGAOnUSB();
        }
        return false;
    }
    // The levels are read only from a device; without one the gains stay as they were last written.
    return mDeviceFile != nullptr;
}

void cAutoMicMixer::USBReturn()
{
    if (!ReadLevelFramesOnUSB())
    {
        return;
    }
    if (gMeterTodBLookup == nullptr)
    {
        DEBUG_ERR_TRACE("%s - no meter level table: levels not read", kName);
        return;
    }
    nAMMGains::ComputePass(mHardware, mDetection, *gMeterTodBLookup);
    SendGainControlMessageToFPGAOnUSB();
}

bool cAutoMicMixer::ReadLevelFramesOnUSB()
{
    for (ULONG* levels : mDetection.mRawLevels)
    {
        if (mDeviceFile == nullptr || fread(mFrame, 1, sizeof(mFrame), mDeviceFile) != sizeof(mFrame))
        {
            // A short frame carries no level we could trust: the pass is skipped whole.
            DEBUG_ERR_TRACE("%s - level frame short: pass skipped", kName);
            return false;
        }
        nAMMGains::ExtractFDSPMeterDataOnUSB(mFrame, levels, nAMM::kNumberOfInputs);
    }
    return true;
}

void cAutoMicMixer::SendGainControlMessageToFPGAOnUSB()
{
    sAMMGainWrite writes[nAMM::kNumberOfInputs];
    const UBYTE count = nAMMGains::CollectSendGainWrites(mHardware, writes);
    for (UBYTE i = 0; i < count && mInputProcessor != nullptr; ++i)
    {
        mInputProcessor->WriteCoefficientMemory(UWORD(mChannelBase[writes[i].mInput] + OUTPUT_GAIN_ADDRESS_OFFSET),
                                                writes[i].mWord);
    }
    SWORD gains[nAMM::kNumberOfInputs];
    nAMMGains::OutputGains(mHardware, mDetection, gains);
    QMutexLocker locker(&mOutputGainLock);
    std::copy(std::begin(gains), std::end(gains), mOutputGains.begin());
    mOutputGainsChanged = true;
}
