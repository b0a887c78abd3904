#pragma once

// The MIDI strip grid ("MIDI"): a row per MIDI strip that is a left-hand
// side, in banks of twelve strip numbers ("MIDI 1-12"), named after the strip
// and following its name, and the two columns "MIDI" and "Name & Colour".
// GUI thread only; owned by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cMIDISafesModel : public cSafesModelImpl<nSafeTypes::eMIDIColumn, nSafeTypes::eMIDIRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

    struct cMIDIStripRow
    {
        static cSceneSafeNode* Construct(tNodeManager& nodes, cChannelProxy* proxy);
    };

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
