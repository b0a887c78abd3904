#pragma once

// The application's side of a stage-box connection in a stand-in test: it only notes that the
// initial enquiry is complete. Called on the syscall thread.
#include "Common/ApplicationStageboxInterface.h"

#include <atomic>

class cQuietStageBoxReports : public cApplicationStageboxInterface
{
public:
    void NewMixerConfiguration(bool, bool) override {}
    void NewInputConfiguration() override {}
    void StageBoxInitialEnquiryComplete() override { mComplete = true; }
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*) override {}

    std::atomic<bool> mComplete{false};
};
