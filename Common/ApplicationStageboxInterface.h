#pragma once

// What the application is told by the stage-box discovery object: the end of
// the initial enquiry, configuration changes and why a connection failed.
// Implemented by the application; called on the syscall thread, so an
// implementation hands anything for the GUI on through queued signals. The
// discovery object does not own it, and it must outlive the object.
#include "JVNet/Core/Types.h"

class cStageBoxDiscoveryObjectBase;

class cApplicationStageboxInterface
{
public:
    virtual ~cApplicationStageboxInterface() = default;

    virtual void NewMixerConfiguration(bool showRecall, bool changed) = 0;
    virtual void NewInputConfiguration() = 0;
    virtual void StageBoxInitialEnquiryComplete() = 0;
    virtual void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase* discovery) = 0;
    virtual void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase* discovery) = 0;
    virtual void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase* discovery) = 0;
};
