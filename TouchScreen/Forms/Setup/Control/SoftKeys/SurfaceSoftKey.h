#pragma once

// A soft key of the surface: one of its 24 user keys, whose switch and LED settings live in the
// touch screen's soft-control client, which keeps its own copy, sends it to the surface and
// announces the change. Named "Soft 1" to "Soft 24". GUI thread; owned by the soft-key page back
// end; the client is the UI manager holder's and outlives the key.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"

#include <memory>

class cUISoftControlManager;

class cSurfaceSoftKey : public cSoftKey
{
    Q_OBJECT
public:
    cSurfaceSoftKey(UWORD index, cUISoftControlManager& manager, QObject* parent);
    ~cSurfaceSoftKey() override;

    UWORD GetIndex() const { return mIndex; }

    const cSoftSetting* ReadSoftSetting() override;
    void WriteSoftSwitchSetting(cSoftSetting* setting) override;
    void WriteSoftLEDSetting(cSoftSetting* setting) override;
    void WriteSoftSwitchAndLEDSetting(cSoftSetting* setting) override;

private:
    const UWORD mIndex;
    cUISoftControlManager& mManager;
    // The client hands out copies; the last one read is kept here for the caller to look at.
    std::unique_ptr<cSoftSetting> mRead;
};
