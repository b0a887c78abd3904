#pragma once

// The smallest safes grid: one leaf cell, "RTA Control", standing for the
// surface-side safe of the real-time analyser control and twinned with the
// Other grid's cell of the same name. Its trees never change, so every
// rebuild keeps its two headers per tree and its four cells. Not shown as a
// page. GUI thread only; owned by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cMiscSafesModel : public cSafesModelImpl<nSafeTypes::eMiscColumn, nSafeTypes::eMiscRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        NodeList leaves{Nodes().GetOrCreateColumnHeader(QStringLiteral("Column 1"), QStringLiteral("Column 1"),
                                                        nSafeTypes::MISC_COLUMN, 0)};
        return Nodes().GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"),
                                                    leaves);
    }
    cSceneSafeHeader* CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        NodeList leaves{Nodes().GetOrCreateRowHeader(QStringLiteral("RTA Control"), QStringLiteral("RTA Control"),
                                                     nSafeTypes::MISC_RTA_CONTROL, 0)};
        return Nodes().GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"), leaves);
    }
};
