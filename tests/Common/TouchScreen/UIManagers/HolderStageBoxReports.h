#pragma once

// What the application does with the stage box's reports in a test: the UI manager holder hears of
// each configuration, as the program's own application tells it. Called on the syscall thread.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <atomic>

// What the application does with the stage box's reports: the holder hears of them.
class cHolderReports : public cApplicationStageboxInterface
{
public:
    void NewMixerConfiguration(bool showRecall, bool changed) override
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        if ((showRecall || changed) && holder != nullptr)
        {
            cUIManagerHolder::MixerConfigurationReceived();
            holder->NewMixerConfiguration(showRecall);
        }
    }
    void NewInputConfiguration() override
    {
        if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
        {
            cUIManagerHolder::InputConfigurationReceived();
            holder->NewInputConfiguration();
        }
    }
    void StageBoxInitialEnquiryComplete() override { mEnquired = true; }
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*) override {}

    std::atomic<bool> mEnquired{false};
};
