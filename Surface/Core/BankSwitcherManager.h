#pragma once

// The surface's bank switcher manager as far as the touch screen reaches it
// yet: the net object "Bank Switcher Manager" with the PAFL number (0x1012,
// linked both ways by the surface discovery object) and the show-peak-band
// flag (0x1007, default on); each keeps the last value it was given and
// hands it to a new subscriber. The banks and layers come with the surface
// model. It keeps the surface's copy of the engine's follow-pan list,
// "Surface Follow Pan Settings", linked from the engine's "Follow Pan
// Settings". Created and deleted by its surface under the message-poll lock;
// messages reach it on the syscall thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/SurfaceFollowPanSettings.h"

#include <memory>

class cBankSwitcherManager : public cNetObject
{
public:
    static constexpr const char* kName = "Bank Switcher Manager";
    static constexpr UWORD SHOW_PEAK_BAND_PARAMETER = 0x1007;
    static constexpr UWORD PAFL_NUMBER_PARAMETER = 0x1012;
    static constexpr UWORD kNumberOfParameters = PAFL_NUMBER_PARAMETER - 0x1000 + 1;

    // enginePrefix: put in front of the engine's object names.
    explicit cBankSwitcherManager(const char* enginePrefix = "");
    ~cBankSwitcherManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetShowPeakBand() const { return mShowPeakBand; }
    const cSurfaceFollowPanSettings& GetFollowPanSettings() const { return *mFollowPanSettings; }

private:
    bool ValueOf(UWORD method, UBYTE& value) const;

    UBYTE mPAFLNumber = 0;
    bool mShowPeakBand = true;
    std::unique_ptr<cSurfaceFollowPanSettings> mFollowPanSettings;
};
