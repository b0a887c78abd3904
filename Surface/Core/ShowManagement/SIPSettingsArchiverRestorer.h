#pragma once

// The solo-in-place flags of one engine mixer in a show: "SIPSettings/
// <file>", the mixer's SIP status (version byte, one flag per channel) as a
// status file of version 1, asked for with method 256 and restored with 257.
// The show file manager makes one per target; their files lie side by side.
// Syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cSIPSettingsArchiverRestorer : public cStatusArchiverRestorer
{
public:
    enum eSIPArchiverRestorerTarget : SLONG
    {
        INPUT_SIP_TARGET = 0,
        MIX_SIP_TARGET = 1,
        FX_RETURN_SIP_TARGET = 2,
    };

    static constexpr const char* SIP_SETTINGS_SUBDIRECTORY = "SIPSettings";
    static constexpr UBYTE kFileVersion = 1;
    static constexpr UWORD M_GET_SIP_STATUS = 256;
    static constexpr UWORD M_SET_SIP_STATUS = 257;

    // The mixer is sought with the stage-box discovery object's name prefix.
    explicit cSIPSettingsArchiverRestorer(eSIPArchiverRestorerTarget target);
    // prefix: the engine's name prefix, given rather than taken from the discovery object.
    cSIPSettingsArchiverRestorer(eSIPArchiverRestorerTarget target, const char* prefix);

    // For a target outside 0..2: traced, "Invalid" or 0.
    static const char* GetOurNetObjectName(eSIPArchiverRestorerTarget target);
    static const char* GetTargetNetObjectName(eSIPArchiverRestorerTarget target);
    static const char* GetFileName(eSIPArchiverRestorerTarget target);
    static UWORD GetStatusParam(eSIPArchiverRestorerTarget target);
    static UWORD SetStatusParam(eSIPArchiverRestorerTarget target);

    eSIPArchiverRestorerTarget GetTarget() const { return mTarget; }

protected:
    QString SeekFailureText() const override
    {
        return QStringLiteral("cSIPSettingsArchiverRestorer::Seek Failed / Incomplete.");
    }

private:
    const eSIPArchiverRestorerTarget mTarget;
};
