#pragma once

// The surface's read-only copy of the engine's follow-pan list, net object
// "Surface Follow Pan Settings": filled by a one-way link from the engine's
// "Follow Pan Settings" 0x1000, made by the bank switcher manager, which
// reads it to tell whether a stereo bus follows the main pans. Syscall
// thread only; no lock. Its owner unregisters it by deleting it.
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/Types.h"

class cSurfaceFollowPanSettings : public cFollowPanSettingsBase
{
public:
    static constexpr const char* kName = "Surface Follow Pan Settings";
    static constexpr UWORD kSettingsParameter = 0x1000;

    cSurfaceFollowPanSettings();
    ~cSurfaceFollowPanSettings() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // Whether the bus of that strip type and number follows; false for a bus not in the list.
    bool IsFollowPanOn(eChannelStripType type, UBYTE number) const;
    const containerType& GetSettings() const { return mSettings; }

private:
    containerType mSettings;
};
