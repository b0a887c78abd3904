/*
 * Supplies what sets one solo-in-place archiver apart from the next and hands it to the status
 * archiver base. The target picks a table row holding the archiver's own object name, the mixer to
 * seek and the file name; the two method numbers are the same for each known target. Nothing else
 * happens here.
 */
#include "Surface/Core/ShowManagement/SIPSettingsArchiverRestorer.h"

#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Trace.h"

namespace
{
struct sTargetNames
{
    const char* mOwnName;
    const char* mMixer;
    const char* mFileName;
};

// Rows are indexed by the target's value, so their order must follow the enum:
// FX_RETURN_SIP_TARGET is 2 and picks the third row. A new target needs its row at the matching
// position.
constexpr sTargetNames kTargets[] = {
    {"Input SIP Archiver Restorer", "Input Mixer", "InputSIPSettings.dat"},
    {"Mix SIP Archiver Restorer", "Mix Mixer", "MixSIPSettings.dat"},
    {"FX Return SIP Archiver Restorer", "FX Return Mixer", "FXSIPSettings.dat"},
};
constexpr SLONG kNumberOfTargets = SLONG(sizeof(kTargets) / sizeof(kTargets[0]));

// The signed parameter lets a negative target be caught before it indexes the table.
bool IsKnown(SLONG target)
{
    if (target >= 0 && target < kNumberOfTargets)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Unhandled target! %d", int(target));
    return false;
}

QString DiscoveryPrefix()
{
    // Without a discovery object the prefix is empty, and the mixer is sought by its bare name.
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    return discovery != nullptr ? QString(discovery->GetHostPrefix()) : QString();
}
} // namespace

// The temporary byte array outlives the delegated constructor call, which copies the prefix into a
// QString.
cSIPSettingsArchiverRestorer::cSIPSettingsArchiverRestorer(eSIPArchiverRestorerTarget target)
    : cSIPSettingsArchiverRestorer(target, DiscoveryPrefix().toLocal8Bit().constData())
{
}

cSIPSettingsArchiverRestorer::cSIPSettingsArchiverRestorer(eSIPArchiverRestorerTarget target, const char* prefix)
    : cStatusArchiverRestorer(GetOurNetObjectName(target), QString(prefix) + GetTargetNetObjectName(target),
                              sFile{"cSIPSettingsArchiverRestorer", SIP_SETTINGS_SUBDIRECTORY, GetFileName(target),
                                    kFileVersion},
                              GetStatusParam(target), SetStatusParam(target)),
      mTarget(target)
{
}

const char* cSIPSettingsArchiverRestorer::GetOurNetObjectName(eSIPArchiverRestorerTarget target)
{
    return IsKnown(target) ? kTargets[target].mOwnName : "Invalid";
}

const char* cSIPSettingsArchiverRestorer::GetTargetNetObjectName(eSIPArchiverRestorerTarget target)
{
    return IsKnown(target) ? kTargets[target].mMixer : "Invalid";
}

const char* cSIPSettingsArchiverRestorer::GetFileName(eSIPArchiverRestorerTarget target)
{
    return IsKnown(target) ? kTargets[target].mFileName : "Invalid";
}

UWORD cSIPSettingsArchiverRestorer::GetStatusParam(eSIPArchiverRestorerTarget target)
{
    return IsKnown(target) ? M_GET_SIP_STATUS : UWORD(0);
}

UWORD cSIPSettingsArchiverRestorer::SetStatusParam(eSIPArchiverRestorerTarget target)
{
    return IsKnown(target) ? M_SET_SIP_STATUS : UWORD(0);
}
