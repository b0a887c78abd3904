/*
 * Declares both halves of each link between a surface position and what it shows, for rotaries,
 * switches, faders and channel identity, with the state structs passed across. What is shown
 * implements an interface, and a binding stands for one position and joins or leaves through
 * SetController. A state is optional: no value means there is nothing of that kind, which differs
 * from a value of 0. Each binding's destructor takes it off the list, and each interface's
 * destructor calls ControllerGone on the bindings still there. The dummy controllers at the end
 * fill three of the four interfaces for positions with nothing to show.
 */
#pragma once

// The four listener interfaces through which the bank controls reach whatever
// they currently show (a strip, a band control or a placeholder), and the
// bindings that sit at each control position. A controller keeps the list of
// bindings showing it and fans each change out to them; the binding a change
// came from only updates its display. Syscall thread only, no lock: the
// banks and strips are net objects receiving messages there.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/Surface/ChannelRotaryType.h"
#include "Common/Surface/RotaryMode.h"
#include "JVNet/Core/Types.h"

#include <optional>
#include <vector>

// Named only, since this header does no more than hold or pass pointers to them. The four bindings
// are named as well because the interfaces, which take them as arguments, come first.
class cBankFader;
class cBankRotaries;
class cBankSwitcher;
class cBankSwitches;
class cDisplayADriver;
class cStripListenerChannel;
class cStripListenerFader;
class cStripListenerRotary;
class cStripListenerSwitches;

// Which value a fader shows: the strip's own level or its send to the selected mix.
enum eFaderType : SLONG
{
    CHANNEL_FADER = 0,
    SENDS_ON_FADER = 1,
};

// Rows run from 0 to 5. Connect asks for each of them, so a controller must answer for all six,
// giving no value for a row it lacks.
constexpr UBYTE kNumberOfRotaryRows = 6;
// The band a fader controller reports when it is no graphic-EQ band.
constexpr UBYTE kNoGEQBand = 28;

struct sFaderState
{
    // Limits and value are unsigned 16-bit numbers, 0 to 65535. Nothing here forces the value into
    // the limits, so the controller has to supply one that fits.
    UWORD mLow = 0;
    UWORD mHigh = 0xFFFF;
    UWORD mValue = 0;
    // The bottom of the range means off.
    bool mLevelType = false;
    // The value is a level, placed on the fader through the fader law.
    bool mFaderLaw = true;
};

struct sRotaryState
{
    // These defaults are also what is drawn for a row with no state, so changing one changes how
    // an empty position looks.
    UWORD mMinimum = 0;
    UWORD mMaximum = 0xFFFF;
    UWORD mValue = 0;
    bool mLevelType = false;
    // The bank adjusts by scaled deltas; no strip here sets it.
    bool mDeltaMode = false;
    // Off and none by default, which leaves an absent rotary dark and without a type on the
    // display.
    eRGBLEDColours mColour = RGB_LED_OFF;
    nChannelLCD::eChannelRotaryType mDisplayType = nChannelLCD::ROTARY_TYPE_NONE;
};

// The fader positions a reset move jumps to: moved up, moved down.
struct sResetValues
{
    UWORD mUp = 0;
    UWORD mDown = 0;
};

// Having no value is a real answer and not an error. UpdateActiveFader chooses between sends and
// channel level purely by whether a value is present, so a fader standing at 0 must still be
// reported as a state.
typedef std::optional<sFaderState> tFaderState;
typedef std::optional<sRotaryState> tRotaryState;
typedef std::optional<sResetValues> tResetValues;

// The implementer holds the values, while this base holds only the list of bindings and the
// fan-out. After changing a value the implementer calls the matching Update method, naming the
// binding that caused the change, or null if none did.
class cStripListenerRotaryInterface
{
public:
    virtual ~cStripListenerRotaryInterface();

    // Connect calls this for each row and SetActiveRotary for one, so it must be answerable
    // whenever a binding joins or changes row.
    virtual tRotaryState GetRotaryState(UBYTE row) const = 0;
    // The origin is the binding that was turned. Handing it on to UpdateRotaryValue keeps that
    // position's bank control from being written back.
    virtual void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) = 0;
    virtual void NewRotaryMode(UBYTE row) = 0;
    virtual void UpdateRotaryState(cStripListenerRotary* origin, UBYTE row, tRotaryState state);
    virtual void UpdateRotaryValue(cStripListenerRotary* origin, UBYTE row, UWORD value);
    virtual void UpdateRotaryColour(cStripListenerRotary* origin, UBYTE row, eRGBLEDColours colour);

    // Meant to be reached through the binding's SetController and destructor. Called directly,
    // Connect and Disconnect would leave the binding's mController out of step with this list.
    void Connect(cStripListenerRotary* binding);
    void Disconnect(cStripListenerRotary* binding);
    size_t GetNumberOfRotaryBindings() const { return mRotaryBindings.size(); }

private:
    // Not owned. An entry is a binding whose mController points here, and it stays until the
    // binding leaves or either side is destroyed.
    std::vector<cStripListenerRotary*> mRotaryBindings;
};

// Flags are read through the getters when a binding joins and pushed through the Update methods
// when they change. Those methods take no origin, so a controller can refuse a press by sending
// the old state again: the pressed position is refreshed too.
class cStripListenerSwitchesInterface
{
public:
    virtual ~cStripListenerSwitchesInterface();

    virtual bool IsMuted() const = 0;
    virtual bool IsPAFLd() const = 0;
    virtual bool IsMutedByDCA() const = 0;
    virtual bool GetMixLEDOn() const = 0;
    virtual bool IsStereo() const = 0;
    virtual bool GetOnIcon() const = 0;
    virtual bool GetPreIcon() const = 0;
    virtual bool GetInDCAGroup() const = 0;
    virtual bool GetAMMInputActive() const = 0;
    virtual bool GetSafeIcon() const = 0;
    // A request, not a state. The binding draws nothing when it passes a press on, so the surface
    // changes only once the controller calls UpdateMuted or its like.
    virtual void SurfaceMute(bool on, cStripListenerSwitches* origin) = 0;
    virtual void SurfacePAFL(bool on, cStripListenerSwitches* origin) = 0;
    virtual void SurfaceMix(bool on, cStripListenerSwitches* origin) = 0;
    virtual void SurfaceMixAssign(cStripListenerSwitches* origin) = 0;

    void UpdateMuted(bool on);
    void UpdatePAFLd(bool on);
    void UpdateMutedByDCA(bool on);
    void UpdateMixLEDOn(bool on);
    void UpdateStereo(bool on);
    void UpdateOnIcon(bool on);
    void UpdatePreIcon(bool on);
    void UpdateInDCAGroup(bool on);
    void UpdateAMMInputActive(bool on);
    void UpdateSafeIcon(bool on);
    void SpillDCA(cStripListenerSwitches* binding, sChannelStripKey key, UBYTE dca);

    void Connect(cStripListenerSwitches* binding);
    void Disconnect(cStripListenerSwitches* binding);
    size_t GetNumberOfSwitchesBindings() const { return mSwitchesBindings.size(); }

private:
    // Defined in the source file, which holds its callers, so it cannot be instantiated from an
    // inline method in this header.
    template <typename tOperation> void ForEachSwitches(tOperation operation);
    std::vector<cStripListenerSwitches*> mSwitchesBindings;
};

// Offers up to two faders for one position, the channel level and the send. The binding, not the
// controller, decides which is shown, so a controller reports changes to both and lets the binding
// drop the other.
class cStripListenerFaderInterface
{
public:
    virtual ~cStripListenerFaderInterface();

    // A value for SENDS_ON_FADER takes over the position unless the binding hides sends. The
    // binding asks again during UpdateFaderState, so this answer has to agree with the state
    // passed there.
    virtual tFaderState GetFaderState(eFaderType type) const = 0;
    // Only a controller that stands for a graphic-EQ band needs to override this. The band is sent
    // to a binding when it connects.
    virtual UBYTE GetGEQBand() const { return kNoGEQBand; }
    // The type is the one the moved position is showing. Value and raw arrive just as the binding
    // received them.
    virtual void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) = 0;
    virtual void NoSendsOnFadersChanged(eFaderType type) = 0;
    virtual tResetValues ResetValues() const = 0;

    // For a fader that appears, goes away or changes range. UpdateFaderValue is enough when only
    // the value moves, but it does not make the binding choose its active fader again.
    void UpdateFaderState(cStripListenerFader* origin, eFaderType type, tFaderState state);
    void UpdateFaderValue(cStripListenerFader* origin, eFaderType type, UWORD value, bool useFaderLaw);

    void Connect(cStripListenerFader* binding);
    void Disconnect(cStripListenerFader* binding);
    size_t GetNumberOfFaderBindings() const { return mFaderBindings.size(); }

private:
    std::vector<cStripListenerFader*> mFaderBindings;
};

// Tells a position which strip and which mix strip it stands for, and whether they peak. The keys
// are identities with no control behind them, so the origin passed to the two key updates makes no
// difference.
class cStripListenerChannelInterface
{
public:
    virtual ~cStripListenerChannelInterface();

    virtual sChannelStripKey GetChannelStrip() const = 0;
    virtual sChannelStripKey GetMixChannelStrip() const = 0;
    virtual bool IsPeakingLeft() const = 0;
    virtual bool IsPeakingRight() const = 0;
    virtual bool IsPeaking() const = 0;
    virtual void SelectMixChannel(sChannelStripKey key, UBYTE mixNumber) = 0;

    void UpdateChannelStrip(cStripListenerChannel* origin, sChannelStripKey key);
    void UpdateMixChannelStrip(cStripListenerChannel* origin, sChannelStripKey key);
    void UpdatePeakingLeft(bool on);
    void UpdatePeakingRight(bool on);

    void Connect(cStripListenerChannel* binding);
    void Disconnect(cStripListenerChannel* binding);
    size_t GetNumberOfChannelBindings() const { return mChannelBindings.size(); }

private:
    std::vector<cStripListenerChannel*> mChannelBindings;
};

// One rotary position of a bank. The display and the bank may be null (nothing is shown there).
class cStripListenerRotary
{
public:
    cStripListenerRotary(UBYTE position, cStripListenerRotaryInterface* controller, cDisplayADriver* display,
                         cBankRotaries* bank);
    virtual ~cStripListenerRotary();
    // A copy would carry mController without being in that controller's list, so it would get no
    // updates and no ControllerGone call, and would be left with a dangling pointer once the
    // controller was destroyed.
    cStripListenerRotary(const cStripListenerRotary&) = delete;
    cStripListenerRotary& operator=(const cStripListenerRotary&) = delete;

    virtual sRotaryState GetRotaryState(UBYTE row) const;
    virtual void SurfaceRotaryValue(UBYTE row, UWORD value);
    virtual void UpdateRotaryState(UBYTE row, tRotaryState state, bool displayOnly);
    virtual void UpdateRotaryValue(UBYTE row, UWORD value, bool displayOnly);
    virtual void UpdateRotaryColour(UBYTE row, eRGBLEDColours colour);

    void SetController(cStripListenerRotaryInterface* controller);
    // The controller is going away: the binding shows nothing until it is given another.
    void ControllerGone(const cStripListenerRotaryInterface* controller)
    {
        // Compared first, so that a call from a controller this binding has already left cannot
        // detach it from a newer one.
        if (mController == controller)
        {
            mController = nullptr;
        }
    }
    // Redraws at once from the controller, also when the row given is the one already active, so
    // it can serve to refresh the position.
    void SetActiveRotary(UBYTE row);
    UBYTE GetActiveRotary() const { return mActiveRow; }
    cStripListenerRotaryInterface* GetController() const { return mController; }

private:
    // Not owned, and null while detached. While it is set, this binding is in that controller's
    // list. SetController, ControllerGone and the destructor together keep the two in step.
    cStripListenerRotaryInterface* mController = nullptr;
    cDisplayADriver* mDisplay;
    cBankRotaries* mBank;
    UBYTE mPosition;
    UBYTE mActiveRow = 0;
};

// Shows one of its controller's two faders at a time. mHasActiveFader and mActiveType record
// which, and updates for the other type are dropped.
class cStripListenerFader
{
public:
    cStripListenerFader(UBYTE position, cStripListenerFaderInterface* controller, cDisplayADriver* display,
                        cBankFader* bank);
    virtual ~cStripListenerFader();
    cStripListenerFader(const cStripListenerFader&) = delete;
    cStripListenerFader& operator=(const cStripListenerFader&) = delete;

    void SetController(cStripListenerFaderInterface* controller);
    // The controller is going away: the binding shows nothing until it is given another.
    void ControllerGone(const cStripListenerFaderInterface* controller)
    {
        if (mController == controller)
        {
            mController = nullptr;
        }
    }
    void SurfaceFader(UWORD value, UWORD raw);
    tResetValues ResetValues() const;
    // Takes effect at once: on a strip offering both faders, hiding sends redraws the position
    // with the channel level, and showing them again brings the send back.
    void SetHideSendsOnFaders(bool hide);
    // Makes the choice again but draws nothing. UpdateFaderState does both.
    void UpdateActiveFader();
    void UpdateFaderState(eFaderType type, tFaderState state, bool displayOnly);
    void UpdateFaderValue(eFaderType type, UWORD value, bool useFaderLaw, bool displayOnly);
    void UpdateFaderRange(eFaderType type, UWORD low, UWORD high, UWORD value, bool levelType, bool displayOnly);
    void UpdateGEQBand(UBYTE band);

    bool HasActiveFader() const { return mHasActiveFader; }
    // Means something only while HasActiveFader is true. Otherwise it is the initial CHANNEL_FADER
    // or whatever was chosen last.
    eFaderType GetActiveFaderType() const { return mActiveType; }
    cStripListenerFaderInterface* GetController() const { return mController; }

private:
    void ShowValue(UWORD value);
    void MoveBankFader(UWORD value, bool useFaderLaw);

    cStripListenerFaderInterface* mController = nullptr;
    cDisplayADriver* mDisplay;
    cBankFader* mBank;
    UBYTE mPosition;
    bool mHideSendsOnFaders = false;
    eFaderType mActiveType = CHANNEL_FADER;
    bool mHasActiveFader = false;
};

class cStripListenerSwitches
{
public:
    cStripListenerSwitches(UBYTE position, cStripListenerSwitchesInterface* controller, cDisplayADriver* display,
                           cBankSwitches* switches, cBankSwitcher* switcher);
    virtual ~cStripListenerSwitches();
    cStripListenerSwitches(const cStripListenerSwitches&) = delete;
    cStripListenerSwitches& operator=(const cStripListenerSwitches&) = delete;

    void SetController(cStripListenerSwitchesInterface* controller);
    // The controller is going away: the binding shows nothing until it is given another.
    void ControllerGone(const cStripListenerSwitchesInterface* controller)
    {
        if (mController == controller)
        {
            mController = nullptr;
        }
    }
    cStripListenerSwitchesInterface* GetController() const { return mController; }

    // A binding whose strip has gone shows nothing and takes no press.
    bool IsMuted() const { return mController != nullptr && mController->IsMuted(); }
    // The getters read the controller at the moment of the call and keep no copy, so a detached
    // binding answers false to each of them.
    bool IsPAFLd() const { return mController != nullptr && mController->IsPAFLd(); }
    bool IsMutedByDCA() const { return mController != nullptr && mController->IsMutedByDCA(); }
    bool GetMixLEDOn() const { return mController != nullptr && mController->GetMixLEDOn(); }
    bool IsStereo() const { return mController != nullptr && mController->IsStereo(); }
    bool GetOnIcon() const { return mController != nullptr && mController->GetOnIcon(); }
    bool GetPreIcon() const { return mController != nullptr && mController->GetPreIcon(); }
    bool GetInDCAGroup() const { return mController != nullptr && mController->GetInDCAGroup(); }
    bool GetAMMInputActive() const { return mController != nullptr && mController->GetAMMInputActive(); }
    bool GetSafeIcon() const { return mController != nullptr && mController->GetSafeIcon(); }
    // Passes the press on with this binding as origin and leaves the drawing to the controller's
    // answer. While detached, the press is dropped.
    void SurfaceMute(bool on) { if (mController != nullptr) { mController->SurfaceMute(on, this); } }
    void SurfacePAFL(bool on) { if (mController != nullptr) { mController->SurfacePAFL(on, this); } }
    void SurfaceMix(bool on) { if (mController != nullptr) { mController->SurfaceMix(on, this); } }
    void SurfaceMixAssign() { if (mController != nullptr) { mController->SurfaceMixAssign(this); } }

    void UpdateMuted(bool on);
    void UpdatePAFLd(bool on);
    void UpdateMutedByDCA(bool on);
    void UpdateMixLEDOn(bool on);
    // Empty, so a stereo change draws nothing at this position, and Connect does not send the
    // flag. IsStereo reads it from the controller on demand.
    void UpdateStereo(bool) {}
    void UpdateOnIcon(bool on);
    void UpdatePreIcon(bool on);
    void UpdateInDCAGroup(bool on);
    void UpdateAMMInputActive(bool on);
    void UpdateSafeIcon(bool on);
    void SpillDCA(sChannelStripKey key, UBYTE dca);

private:
    cStripListenerSwitchesInterface* mController = nullptr;
    cDisplayADriver* mDisplay;
    cBankSwitches* mSwitches;
    // Used only to pass on SpillDCA. When it is null those requests are dropped.
    cBankSwitcher* mSwitcher;
    UBYTE mPosition;
};

// Has a display but no bank pointer: it only shows what the controller tells it and passes no
// input back.
class cStripListenerChannel
{
public:
    cStripListenerChannel(UBYTE position, cDisplayADriver* display);
    virtual ~cStripListenerChannel();
    cStripListenerChannel(const cStripListenerChannel&) = delete;
    cStripListenerChannel& operator=(const cStripListenerChannel&) = delete;

    void SetController(cStripListenerChannelInterface* controller);
    // The controller is going away: the binding shows nothing until it is given another.
    void ControllerGone(const cStripListenerChannelInterface* controller)
    {
        if (mController == controller)
        {
            mController = nullptr;
        }
    }
    cStripListenerChannelInterface* GetController() const { return mController; }
    sChannelStripKey GetChannelStrip() const;
    sChannelStripKey GetMixChannelStrip() const;
    bool IsPeaking() const;
    void UpdateChannelStrip(sChannelStripKey key);
    void UpdateMixChannelStrip(sChannelStripKey key);
    void UpdatePeakingLeft(bool on);
    void UpdatePeakingRight(bool on);
    UBYTE GetPosition() const { return mPosition; }

private:
    cStripListenerChannelInterface* mController = nullptr;
    cDisplayADriver* mDisplay;
    // Kept for GetPosition. The display updates do not use it.
    UBYTE mPosition;
};

// The placeholders a bank gives a binding that shows nothing: no channel, no links, no state.
class cDummyRotaryController : public cStripListenerRotaryInterface
{
public:
    // No value for the active row makes a binding that joins draw the default state, which clears
    // what the previous strip left there.
    tRotaryState GetRotaryState(UBYTE) const override { return std::nullopt; }
    void SurfaceRotaryValue(UBYTE, UWORD, cStripListenerRotary*) override {}
    void NewRotaryMode(UBYTE) override {}
};

class cDummySwitchesController : public cStripListenerSwitchesInterface
{
public:
    bool IsMuted() const override { return mMuted; }
    bool IsPAFLd() const override { return mPAFLd; }
    bool IsMutedByDCA() const override { return false; }
    bool GetMixLEDOn() const override { return false; }
    bool IsStereo() const override { return false; }
    bool GetOnIcon() const override { return false; }
    bool GetPreIcon() const override { return false; }
    bool GetInDCAGroup() const override { return false; }
    bool GetAMMInputActive() const override { return false; }
    bool GetSafeIcon() const override { return false; }
    // A press changes nothing: the unchanged state is shown again.
    void SurfaceMute(bool, cStripListenerSwitches*) override { UpdateMuted(mMuted); }
    // UpdatePAFLd goes to each binding sharing this placeholder, not just to the pressed one. The
    // repeat is harmless to the others, as the state they show has not changed.
    void SurfacePAFL(bool, cStripListenerSwitches*) override { UpdatePAFLd(mPAFLd); }
    void SurfaceMix(bool, cStripListenerSwitches*) override {}
    void SurfaceMixAssign(cStripListenerSwitches*) override {}

private:
    // Nothing in the class writes these two, so they stay false, and a press on an empty position
    // is answered with false.
    bool mMuted = false;
    bool mPAFLd = false;
};

class cDummyFaderController : public cStripListenerFaderInterface
{
public:
    // With no value for either type, UpdateActiveFader finds no fader. A binding that joins is put
    // to rest, and a later move of its fader is sent back to 0 by the binding itself, without
    // reaching the empty SurfaceFader below.
    tFaderState GetFaderState(eFaderType) const override { return std::nullopt; }
    void SurfaceFader(eFaderType, UWORD, UWORD, cStripListenerFader*) override {}
    void NoSendsOnFadersChanged(eFaderType) override {}
    tResetValues ResetValues() const override { return std::nullopt; }
};
