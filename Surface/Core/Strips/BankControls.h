#pragma once

// The least of a fader bank's control objects that the strips reach through
// their bindings: the strip display, the bank faders, rotaries and switches
// (net objects that carry positions, ranges and LEDs to the surface's
// control drivers by name) and the bank switcher's spill entry. Created and
// destroyed by their bank under the message-poll lock; messages and binding
// calls arrive on the syscall thread; no lock of their own.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/Strips/StripListeners.h"

#include <memory>
#include <string>
#include <vector>

class cBankSwitcherManager;
class cSurfaceChannels;

// The faders of one bank: positions to and from "Control Surface Motor Fader %02d".
class cBankFader : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 24;
    static constexpr UWORD FIRST_POSITION_PARAMETER = 0x1000;
    static constexpr UWORD FIRST_RANGE_PARAMETER = 0x100C;
    static constexpr UWORD kNoPosition = 0xFFFF;

    // displays: numberOfFaders pointers (the array or any entry may be null); surfaceChannels may be null.
    cBankFader(const char* name, eBank bank, cStripListenerFaderInterface* controller, cDisplayADriver** displays,
               UBYTE numberOfFaders, UBYTE firstFader, UBYTE numberOfLayers, cSurfaceChannels* surfaceChannels);
    ~cBankFader() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetController(UBYTE fader, cStripListenerFaderInterface* controller);
    void InitialEnquiryComplete() { CreateAssignments(); }
    void CreateAssignments();
    void UpdateFaderValue(UBYTE fader, UWORD position, bool force);
    void UpdateFaderRange(UBYTE fader, UWORD minimum, UWORD maximum, bool flag);
    void HideSendsOnFadersChanged(bool hide);
    void ResetButtonPressed(bool held) { mResetHeld = held; }
    UWORD GetCurrentFaderValue(UBYTE fader) const;
    cStripListenerFader* GetBinding(UBYTE fader) const;
    eBank GetBank() const { return mBank; }
    UBYTE GetNumberOfLayers() const { return mNumberOfLayers; }
    cSurfaceChannels* GetSurfaceChannels() const { return mSurfaceChannels; }

private:
    void SurfaceFader(const cJVNetMessage& message);

    eBank mBank;
    UBYTE mNumberOfFaders;
    UBYTE mFirstFader;
    UBYTE mNumberOfLayers;
    cSurfaceChannels* mSurfaceChannels;
    std::vector<UWORD> mPositions;
    std::vector<std::unique_ptr<cStripListenerFader>> mBindings;
    bool mResetHeld = false;
};

// The channel rotaries of one bank: six rows a rotary, one shown at a time.
class cBankRotaries : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 168;
    static constexpr UBYTE kLaidOutRotaries = 12;
    static constexpr UWORD FIRST_VALUE_PARAMETER = 0x1000;
    static constexpr UWORD FIRST_DELTA_PARAMETER = 0x1000 + 72;
    static constexpr UWORD FIRST_RANGE_PARAMETER = 0x1000 + 84;
    static constexpr UWORD FIRST_COLOUR_PARAMETER = 0x1000 + 156;

    cBankRotaries(const char* name, cDisplayADriver** displays, UBYTE numberOfRotaries, UBYTE firstRotary,
                  UBYTE numberOfLayers, cSurfaceChannels* surfaceChannels, cStripListenerRotaryInterface* controller);
    ~cBankRotaries() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetController(UBYTE rotary, cStripListenerRotaryInterface* controller);
    void ActiveRotaryChange(UBYTE row);
    void InitialEnquiryComplete() { CreateAssignments(); }
    void CreateAssignments();
    void UpdateRotaryValue(UBYTE rotary, UBYTE row, UWORD value);
    void UpdateRotaryRange(UBYTE rotary, UBYTE row, UWORD minimum, UWORD maximum, bool levelType);
    void UpdateRotaryColour(UBYTE rotary, UBYTE row, eRGBLEDColours colour);
    UBYTE GetActiveRotary() const { return mActiveRow; }
    cStripListenerRotary* GetBinding(UBYTE rotary) const;
    UBYTE GetNumberOfLayers() const { return mNumberOfLayers; }
    cSurfaceChannels* GetSurfaceChannels() const { return mSurfaceChannels; }

private:
    void SurfaceRotaryDelta(const cJVNetMessage& message);
    UWORD& Cached(UBYTE rotary, UBYTE row) { return mCache[rotary * kNumberOfRotaryRows + row]; }

    UBYTE mNumberOfRotaries;
    UBYTE mFirstRotary;
    UBYTE mNumberOfLayers;
    cSurfaceChannels* mSurfaceChannels;
    std::vector<std::unique_ptr<cStripListenerRotary>> mBindings;
    UBYTE mActiveRow = 0;
    std::vector<UWORD> mCache;
};

class cBankSwitcher;

// The per-strip keys and LEDs of one bank ("%s Switches" after its bank switcher).
class cBankSwitches : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 100;
    static constexpr UBYTE kLaidOutPositions = 12;
    static constexpr UWORD FIRST_MUTE_PARAMETER = 0x1000 + 4;
    static constexpr UWORD FIRST_PAFL_PARAMETER = 0x1000 + 16;
    static constexpr UWORD FIRST_MIX_PARAMETER = 0x1000 + 28;
    static constexpr UWORD FIRST_MIX_ASSIGN_PARAMETER = 0x1000 + 40;
    static constexpr UWORD FIRST_DCA_MUTE_PARAMETER = 0x1000 + 64;
    static constexpr UWORD FIRST_MIX_LED_PARAMETER = 0x1000 + 88;

    cBankSwitches(const char* name, cStripListenerSwitchesInterface* controller, cDisplayADriver** displays,
                  UBYTE numberOfPositions, cBankSwitcher* switcher);
    ~cBankSwitches() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Scanned each tick with nothing to do on it.
    void ActionTick() override {}

    void SetController(UBYTE position, cStripListenerSwitchesInterface* controller);
    void UpdateMainMute(UBYTE position, bool on) { InformLED(FIRST_MUTE_PARAMETER, position, on); }
    void UpdatePAFL(UBYTE position, bool on) { InformLED(FIRST_PAFL_PARAMETER, position, on); }
    void UpdateDCAMute(UBYTE position, bool on) { InformLED(FIRST_DCA_MUTE_PARAMETER, position, on); }
    void UpdateMixLED(UBYTE position, bool on) { InformLED(FIRST_MIX_LED_PARAMETER, position, on); }
    cStripListenerSwitches* GetBinding(UBYTE position) const;

private:
    void InformLED(UWORD first, UBYTE position, bool on);
    bool Press(UWORD method, UWORD first, cStripListenerSwitches*& binding) const;

    std::vector<std::unique_ptr<cStripListenerSwitches>> mBindings;
};
