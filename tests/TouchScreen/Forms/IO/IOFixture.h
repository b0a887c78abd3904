#pragma once

// The in-process engine with the UI manager holder beside it, running a mixer configuration with
// groups, auxes, matrices and two PAFL buses, and channels that a test may pair as stereo: the
// real channel, FX-unit, PAFL and socket models the patch matrices' rows and regions read. GUI
// thread; the engine runs on the syscall thread.
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/EventLoopWait.h"

class cIOFixture : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mMixer = Configuration(2, 2, 2, 2, 1, 1, 1, 1, nMixerConfig::eMainMixMode(0));
        mMixer.mNumberOfPAFLs = 2;
        mMixer.UpdateCache();
        ChannelsFollow(mMixer);
        mSockets = mHolder->GetSocketManager();
        mPAFLs = mHolder->GetPAFLManager();
        ASSERT_NE(mSockets, nullptr);
        ASSERT_NE(mPAFLs, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ValidPAFLs() == 4; }));
    }

    // Input pairs given as stereo, the rest mono; the channels take it as the holder hands it on.
    void PairInputs(std::initializer_list<int> pairs)
    {
        sInputConfigurationSettings inputs;
        for (int pair : pairs)
        {
            inputs.mIsStereo[pair] = true;
        }
        mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), inputs);
        Settle();
    }

    int ValidPAFLs() const
    {
        int valid = 0;
        for (UBYTE number = 0; number < cPAFLObject::kNumberOfObjects; ++number)
        {
            const cPAFLObject* const pafl = mPAFLs->GetPAFLObject(number);
            valid += pafl != nullptr && pafl->IsValid() ? 1 : 0;
        }
        return valid;
    }

    cChannel* Input(int index) const
    {
        int at = 0;
        for (cChannel* channel : mChannels->GetAllInputChannels())
        {
            if (at++ == index)
            {
                return channel;
            }
        }
        return nullptr;
    }

    sMixerConfigurationSettings mMixer;
    cSocketManager* mSockets = nullptr;
    cPAFLManager* mPAFLs = nullptr;
};
