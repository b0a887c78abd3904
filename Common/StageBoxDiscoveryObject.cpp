/*
 * Passes the events of a stage-box enquiry on to the application's interface. The base class does
 * the work and calls these overrides as answers and engine parameters arrive; each of them makes
 * one call, or does nothing when no application was given. The busy text is the exception and goes
 * nowhere.
 */
#include "Common/StageBoxDiscoveryObject.h"

#include "Common/ApplicationStageboxInterface.h"

// The application may be null. The pointer cannot be changed later, so the interface must outlive
// this object.
cStageBoxDiscoveryObject::cStageBoxDiscoveryObject(eEnableLocalObjects localObjects,
                                                   eForceLocalConnection forceLocal, const char* objectName,
                                                   const char* hostName, bool createChannelSelector,
                                                   unsigned maximumFinds, bool startAtOnce,
                                                   cApplicationStageboxInterface* application)
    : cStageBoxDiscoveryObjectBase(localObjects, forceLocal, objectName, hostName, createChannelSelector,
                                   maximumFinds, startAtOnce),
      mApplication(application)
{
}

cStageBoxDiscoveryObject::~cStageBoxDiscoveryObject() = default;

void cStageBoxDiscoveryObject::SendChangeBusyMessageMessage(char*) {}

void cStageBoxDiscoveryObject::SendUnitTypeInvalidMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->StageBoxUnitTypeInvalid(this);
    }
}

void cStageBoxDiscoveryObject::SendConnectionTimeoutMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->StageBoxConnectionTimeout(this);
    }
}

void cStageBoxDiscoveryObject::SendVersionMismatchMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->StageBoxVersionMissmatch(this);
    }
}

// The base stores the show-recall byte before calling this. changed is false when the
// configuration equals the stored one or was refused as invalid, and the application is still
// told.
void cStageBoxDiscoveryObject::SendNewMixerConfigurationMessage(bool changed)
{
    if (mApplication != nullptr)
    {
        mApplication->NewMixerConfiguration(GetShowRecallFlag(), changed);
    }
}

void cStageBoxDiscoveryObject::SendNewInputConfigurationMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->NewInputConfiguration();
    }
}

void cStageBoxDiscoveryObject::SendInitialEnquiryCompleteMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->StageBoxInitialEnquiryComplete();
    }
}
