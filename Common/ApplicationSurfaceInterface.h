#pragma once

// What the application is told by the surface discovery object: the end of the
// surface's initial enquiry, the surface's own application state, its PAFL
// number and why a connection failed. Implemented by the application; called
// on the syscall thread (the PAFL number also from the thread that sets it),
// so an implementation hands anything for the GUI on through queued signals.
// Not owned by the discovery object, and it must outlive the object.
#include "JVNet/Core/Types.h"

class cSurfaceDiscoveryObjectBase;

// The surface application's state as the surface reports it.
enum eSurfaceApplicationState : int
{
    SAS_INITIALISING = 0,
    SAS_CONNECTING_TO_STAGEBOX = 1,
    SAS_SURFACE_HARDWARE_FAILURE = 2,
    SAS_CONNECTED_OK = 3,
    SAS_CONNECTION_FAILED = 4,
    SAS_CONNECTION_CANCELED = 5,
    SAS_LOST_COMMS = 6,
    SAS_SAFE_SHUTDOWN = 7,
};

// Why the surface's own connection to its stage box failed (with SAS_CONNECTION_FAILED).
enum eSurfaceConnectionFailedSubTypes : int
{
    SCFST_INVALID_STATE = 0,
    SCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED = 1,
    SCFST_STAGEBOX_HARDWARE_FAILURE = 2,
    SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH = 3,
    SCFST_STAGEBOX_UNIT_TYPE_INVALID = 4,
};

class cApplicationSurfaceInterface
{
public:
    virtual ~cApplicationSurfaceInterface() = default;

    virtual void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase* discovery) = 0;
    virtual void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase* discovery) = 0;
    virtual void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase* discovery) = 0;
    virtual void SurfaceInitialEnquiryComplete() = 0;
    virtual void SurfacesConnectionState(eSurfaceApplicationState state,
                                         eSurfaceConnectionFailedSubTypes subType) = 0;
    virtual void SurfacePAFLNumberChanged(UBYTE paflNumber) = 0;
};
