#pragma once

// A fader bank's control objects between the surface's physical controls and
// the strips the bank shows: the bank faders, rotaries and switches, net
// objects that turn the controls' messages into calls on the position's
// binding and carry positions, ranges and LEDs back to the control drivers
// by name. Created and destroyed by their bank under the message-poll lock;
// messages and binding calls arrive on the syscall thread; no lock of their
// own.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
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
    // Sends a fader to the reset position its controller gives for a move down (a flat GEQ band).
    void ResetGEQFader(UBYTE fader);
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
    // A slot's value from a control, handed to the binding without passing the message on.
    void SurfaceRotary(const cJVNetMessage& message);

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
    void StepDelta(UBYTE rotary, SBYTE delta, const sRotaryState& state);
    void ScaledDelta(UBYTE rotary, SBYTE delta, const sRotaryState& state);
    UWORD& Cached(UBYTE rotary, UBYTE row) { return mCache[rotary * kNumberOfRotaryRows + row]; }

    UBYTE mNumberOfRotaries;
    UBYTE mFirstRotary;
    UBYTE mNumberOfLayers;
    cSurfaceChannels* mSurfaceChannels;
    std::vector<std::unique_ptr<cStripListenerRotary>> mBindings;
    UBYTE mActiveRow = 0;
    std::vector<UWORD> mCache;
    // What a scaled turn left over, per rotary.
    std::vector<SWORD> mRemainders;
};

class cBankSwitcher;

// The per-strip keys and LEDs of one bank ("%s Switches" after its bank
// switcher): mute, PAFL, mix and mix-assign presses go to the position's
// binding within the user's permissions, with the PAFL link rules and the
// assign, copy, paste and reset keys applied here.
class cBankSwitches : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 100;
    static constexpr UBYTE kLaidOutPositions = 12;
    static constexpr UWORD ASSIGN_HELD_PARAMETER = 0x1000;
    // In: the copy key; out: the strip key of a mix press made while copy, paste or reset is held.
    static constexpr UWORD COPY_HELD_PARAMETER = 0x1001;
    static constexpr UWORD PASTE_HELD_PARAMETER = 0x1002;
    static constexpr UWORD RESET_HELD_PARAMETER = 0x1003;
    static constexpr UWORD FIRST_MUTE_PARAMETER = 0x1000 + 4;
    static constexpr UWORD FIRST_PAFL_PARAMETER = 0x1000 + 16;
    static constexpr UWORD FIRST_MIX_PARAMETER = 0x1000 + 28;
    static constexpr UWORD FIRST_MIX_ASSIGN_PARAMETER = 0x1000 + 40;
    static constexpr UWORD FIRST_ON_ICON_PARAMETER = 0x1000 + 52;
    static constexpr UWORD FIRST_DCA_MUTE_PARAMETER = 0x1000 + 64;
    static constexpr UWORD FIRST_IN_DCA_GROUP_PARAMETER = 0x1000 + 76;
    static constexpr UWORD FIRST_IGNORED_PARAMETER = 0x1000 + 79;
    static constexpr UWORD LAST_IGNORED_PARAMETER = 0x1000 + 84;
    static constexpr UWORD FIRST_MIX_LED_PARAMETER = 0x1000 + 88;

    // manager and switcher may be null (no permissions, no channel selection); controller is the
    // placeholder every position starts on; displays: numberOfPositions pointers (the array or any entry
    // may be null).
    cBankSwitches(const char* name, cBankSwitcherManager* manager, eBank bank, cBankSwitcher* switcher,
                  cStripListenerSwitchesInterface* controller, cDisplayADriver** displays, UBYTE numberOfPositions,
                  UBYTE firstPosition, UBYTE numberOfLayers);
    ~cBankSwitches() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Scanned each tick with nothing to do on it.
    void ActionTick() override {}

    void InitialEnquiryComplete() { CreateAssignments(); }
    void CreateAssignments();
    void SetController(UBYTE position, cStripListenerSwitchesInterface* controller);
    void SetPAFLLinks(bool toSelect, bool inputToMix, bool mixToMix);
    void UpdateMainMute(UBYTE position, bool on) { InformLED(FIRST_MUTE_PARAMETER, position, on); }
    void UpdatePAFL(UBYTE position, bool on) { InformLED(FIRST_PAFL_PARAMETER, position, on); }
    void UpdateDCAMute(UBYTE position, bool on) { InformLED(FIRST_DCA_MUTE_PARAMETER, position, on); }
    void UpdateMixLED(UBYTE position, bool on) { InformLED(FIRST_MIX_LED_PARAMETER, position, on); }
    cStripListenerSwitches* GetBinding(UBYTE position) const;
    eBank GetBank() const { return mBank; }
    UBYTE GetFirstPosition() const { return mFirstPosition; }
    UBYTE GetNumberOfLayers() const { return mNumberOfLayers; }
    bool IsAssignHeld() const { return mAssignHeld; }
    bool IsCopyHeld() const { return mCopyHeld; }
    bool IsPasteHeld() const { return mPasteHeld; }
    bool IsResetHeld() const { return mResetHeld; }

private:
    // The key and mix number of the strip shown at a position (none on a placeholder).
    struct sShownStrip
    {
        sChannelStripKey mKey;
        UBYTE mMixNumber = 0;
    };
    enum ePress : UBYTE
    {
        PRESS_MUTE,
        PRESS_PAFL,
        PRESS_MIX,
        PRESS_MIX_ASSIGN,
        NUMBER_OF_PRESSES,
    };

    void ReceiveModifier(const cJVNetMessage& message);
    bool ReceivePress(const cJVNetMessage& message);
    void SurfacePAFL(UBYTE position, bool pressed);
    void SurfaceMix(UBYTE position, bool pressed);
    void SurfaceMixAssign(UBYTE position);
    void LinkPAFLToSelect(const sShownStrip& strip, bool pressed);
    void LinkPAFLToMix(UBYTE position, const sShownStrip& strip, bool pressed);
    sShownStrip ShownStrip(UBYTE position) const;
    bool Permitted(nPermissions::eUserPermissions permission) const;
    void Blocked() const;
    bool ValueOf(UWORD method, UBYTE& value) const;
    void InformLED(UWORD first, UBYTE position, bool on);

    cBankSwitcherManager* mManager;
    eBank mBank;
    cBankSwitcher* mSwitcher;
    UBYTE mFirstPosition;
    UBYTE mNumberOfLayers;
    bool mPAFLToSelect = false;
    bool mInputPAFLToMix = false;
    bool mMixPAFLToMix = false;
    bool mAssignHeld = false;
    bool mCopyHeld = false;
    bool mPasteHeld = false;
    bool mResetHeld = false;
    std::vector<std::unique_ptr<cStripListenerSwitches>> mBindings;
};
