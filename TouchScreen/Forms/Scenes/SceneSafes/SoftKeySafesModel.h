#pragma once

// The soft-key grid ("SoftKeys"): a row per surface soft key, "Soft 1" to
// "Soft 24", under the one column "SoftKeys". It depends on nothing. GUI
// thread only; owned by the safes-model manager's list.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

class cSoftKeySafesModel : public cSafesModelImpl<nSafeTypes::eSoftKeyColumn, nSafeTypes::eSoftKeyRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
    static constexpr UBYTE kNumberOfSoftKeys = 24;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                    const cSurfaceHardwareDiscoveryBase* hardware) override;
    cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                 const cSurfaceHardwareDiscoveryBase* hardware) override;
};
