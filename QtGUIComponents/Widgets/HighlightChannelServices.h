#pragma once

// What the copy/paste/reset and listen highlight widgets ask of the touch
// screen's managers, which live in the layer above: the channel selected on a
// screen, channels by strip key and what they carry, the current user's
// permissions for targets and listen points, and the listen manager's current
// source. The touch screen installs one implementation at start; without one
// no channel is selected and no channel has anything. GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "StageBox/Core/MonitorManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

class cChannel;
class cControlData;

class cHighlightChannelServices
{
public:
    // The channel queries the targets and listen points depend on.
    enum eChannelFeature
    {
        // A channel type that can carry a preamp, fed from an I/O socket (parent type 3) with one.
        SOCKET_PREAMP,
        INPUT_OR_MIX,
        STEREO_IMAGE,
        PREAMP_MODEL,
        HPF,
        LPF,
        GATE,
        PEQ,
        COMP,
        FX_UNIT_PEQ,
        VALID_DYNAMICS_INSERT_A,
        VALID_DYNAMICS_INSERT_B,
    };

    // The listen manager's last source, channel strip and dynamics unit.
    struct sListenSource
    {
        nMonitor::eSourcePoint mPoint = nMonitor::SOURCE_POINT_NONE;
        sChannelStripKey mChannel;
        UBYTE mDynamicsUnit = 0;
    };

    virtual ~cHighlightChannelServices() = default;

    virtual cChannel* GetSelectedChannel(const cControlData& screen) const = 0;
    virtual cChannel* GetChannel(const sChannelStripKey& key) const = 0;
    virtual sChannelStripKey GetStripKey(const cChannel* channel) const = 0;
    virtual bool ChannelHas(const cChannel* channel, eChannelFeature feature) const = 0;
    virtual bool UserHasPermissionForTarget(cChannel* channel, nCopyPasteReset::eTarget target) const = 0;
    virtual bool UserHasPermissionsForSourcePoint(cChannel* channel, nMonitor::eSourcePoint point) const = 0;
    virtual sListenSource GetCurrentListenSource() const = 0;

    // Not owned; null to remove.
    static void SetInstance(cHighlightChannelServices* services);
    static cHighlightChannelServices* Instance();
};
