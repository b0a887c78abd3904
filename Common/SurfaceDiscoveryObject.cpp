/*
 * Passes each report of the discovery base on to the application's interface, on the thread that
 * makes the report. Without an application the reports are dropped, while the base goes on keeping
 * its own state.
 */
#include "Common/SurfaceDiscoveryObject.h"

#include "Common/ApplicationSurfaceInterface.h"

// mApplication is set only after the base constructor has run, which may already have started the
// enquiry; the poll lock held by Connect() keeps messages out until then.
cSurfaceDiscoveryObject::cSurfaceDiscoveryObject(const char* objectName, const char* hostName,
                                                 eEnableLocalObjects localObjects, unsigned maximumFinds,
                                                 bool startAtOnce, cApplicationSurfaceInterface* application)
    : cSurfaceDiscoveryObjectBase(objectName, hostName, localObjects, maximumFinds, startAtOnce),
      mApplication(application)
{
}

cSurfaceDiscoveryObject::~cSurfaceDiscoveryObject() = default;

void cSurfaceDiscoveryObject::SendUnitTypeInvalidMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->SurfaceUnitTypeInvalid(this);
    }
}

void cSurfaceDiscoveryObject::SendConnectionTimeoutMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->SurfaceConnectionTimeout(this);
    }
}

void cSurfaceDiscoveryObject::SendVersionMismatchMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->SurfaceVersionMissmatch(this);
    }
}

void cSurfaceDiscoveryObject::SurfacesConnectionState(eSurfaceApplicationState state,
                                                      eSurfaceConnectionFailedSubTypes subType)
{
    if (mApplication != nullptr)
    {
        mApplication->SurfacesConnectionState(state, subType);
    }
}

void cSurfaceDiscoveryObject::SendInitialEnquiryCompleteMessage()
{
    if (mApplication != nullptr)
    {
        mApplication->SurfaceInitialEnquiryComplete();
    }
}

// Reached both when the surface reports a number and when SetPAFLNumber() sets one, so the
// application also hears of its own changes.
void cSurfaceDiscoveryObject::SendPAFLNumberChangedMessage(UBYTE paflNumber)
{
    if (mApplication != nullptr)
    {
        mApplication->SurfacePAFLNumberChanged(paflNumber);
    }
}
