#pragma once

// The front panel of the stereo beat delay: six rotaries, the link, scatter, lock-to-global, BPM/ms
// and note-mode switches, seven tap buttons (left, left-linked, right and BPM of the delay's own
// times, and three of the global tap tempo), the left, linked and right note selectors as notes
// and as fractions, two tap LEDs and the mode labels. Which taps, selectors and labels show
// follows the BPM/ms, lock-to-global, link and note-mode switches (ControlsState, queued after
// each switch change). A tap button's clock (cFXTapTimer) turns the time between its presses into
// a delay time. GUI thread; the drivers are made and deleted under the message-poll lock by their
// wrappers, which are Qt children of their controls.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXTapTimer.h"

#include <array>

class cFXTapNoteWidget;
class cImageWidget;
class cJVCCFormat;
class cMeterWidget;
class cMeterWidgetDriverWrapper;
class cRotaryWidget;
class cUserControlSwitch;
class cValueWidget;

class cStereoBeatDelayControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    // The program's parameter indices.
    static constexpr UBYTE LEFT_DELAY_PARAM = 0;
    static constexpr UBYTE RIGHT_DELAY_PARAM = 1;
    static constexpr UBYTE SCATTER_MODE_PARAM = 2;
    static constexpr UBYTE FEEDBACK_PARAM = 3;
    static constexpr UBYTE DElAY_WIDTH_PARAM = 4;
    static constexpr UBYTE INPUT_HPF_PARAM = 5;
    static constexpr UBYTE INPUT_LPF_PARAM = 6;
    static constexpr UBYTE FREQUENCY_PARAM = 7;
    static constexpr UBYTE SLOPE_PARAM = 8;
    static constexpr UBYTE LINK_PARAM = 9;
    static constexpr UBYTE GLOBAL_LOCK_PARAM = 10;
    static constexpr UBYTE LEFT_NOTE_PARAM = 11;
    static constexpr UBYTE RIGHT_NOTE_PARAM = 12;
    static constexpr UBYTE BPM_MS_MODE_PARAM = 13;
    static constexpr UBYTE NOTE_MODE_PARAM = 14;
    static constexpr UBYTE NUMBER_OF_TAP_METER_STEPS = 1;
    // The one step of both tap LEDs: the delay's tap-meter threshold.
    static const SWORD TAP_METER_STEP[NUMBER_OF_TAP_METER_STEPS];

    enum eTap : int
    {
        LEFT_TAP,
        LEFT_LINKED_TAP,
        RIGHT_TAP,
        BPM_TAP,
        GLOBAL_LEFT_TAP,
        GLOBAL_RIGHT_TAP,
        GLOBAL_BPM_TAP,
        NUMBER_OF_TAPS
    };
    enum eRotary : int
    {
        INPUT_HPF_ROTARY,
        INPUT_LPF_ROTARY,
        WIDTH_ROTARY,
        FREQUENCY_ROTARY,
        SLOPE_ROTARY,
        FEEDBACK_ROTARY,
        NUMBER_OF_ROTARIES
    };
    enum eSwitch : int
    {
        LINK_SWITCH,
        SCATTER_SWITCH,
        GLOBAL_LOCK_SWITCH,
        BPM_MS_SWITCH,
        NOTE_MODE_SWITCH,
        NUMBER_OF_SWITCHES
    };
    enum eNote : int
    {
        LEFT_FRACTION,
        LINKED_FRACTION,
        RIGHT_FRACTION,
        LEFT_NOTE_WIDGET,
        LINKED_NOTE_WIDGET,
        RIGHT_NOTE_WIDGET,
        NUMBER_OF_NOTE_WIDGETS
    };
    enum eLabel : int
    {
        LABEL_L,
        LABEL_R,
        LABEL_L_TAP,
        LABEL_R_TAP,
        LABEL_TAP,
        LABEL_FRACTION,
        LABEL_NOTE,
        NUMBER_OF_LABELS
    };

    cStereoBeatDelayControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cStereoBeatDelayControlUnit() override;

    void ResetControlUnit() override {}

    cValueWidget* GetTap(eTap tap) const { return mTaps[size_t(tap)]; }
    cUserControlDriverWrapper* GetTapDriver(eTap tap) const { return mTapDrivers[size_t(tap)]; }
    cRotaryWidget* GetRotary(eRotary rotary) const { return mRotaries[size_t(rotary)]; }
    cUserControlSwitch* GetSwitch(eSwitch which) const { return mSwitches[size_t(which)]; }
    cFXTapNoteWidget* GetNoteWidget(eNote note) const { return mNotes[size_t(note)]; }
    cImageWidget* GetLabel(eLabel label) const { return mLabels[size_t(label)]; }
    cMeterWidget* GetTapMeter(bool right) const { return mMeters[right ? 1 : 0]; }
    // Whether the tap's clock holds a previous press.
    bool HasPreviousPress(eTap tap) const { return mTapTimers[size_t(tap)].IsArmed(); }

public slots:
    void LayoutComponents();
    void ControlsState();
    void LeftTapPressed(long time);
    void LeftLinkedTapPressed(long time);
    void RightTapPressed(long time);
    void BPMTapPressed(long time);
    void GlobalLeftTapPressed(long time);
    void GlobalRightTapPressed(long time);
    void GlobalBPMTapPressed(long time);
    void LeftTapConnectionChanged(bool connected);
    void LeftLinkedTapConnectionChanged(bool connected);
    void RightTapConnectionChanged(bool connected);
    void BPMTapConnectionChanged(bool connected);
    void GlobalLeftTapConnectionChanged(bool connected);
    void GlobalRightTapConnectionChanged(bool connected);
    void GlobalBPMTapConnectionChanged(bool connected);
    void BPMChanged();

private:
    void CreateComponents();
    void CreateTaps();
    void CreateNotesLabelsAndMeters();
    void CreateMeter(int side);
    void CreateControls();
    void CreateTapControls();
    void TapPressed(eTap tap, qint64 time);
    // The accepted interval range of a tap, in ms, looked up at every tap.
    void TapRange(eTap tap, UWORD& minimum, UWORD& maximum) const;

    std::array<cRotaryWidget*, NUMBER_OF_ROTARIES> mRotaries{};
    std::array<cUserControlSwitch*, NUMBER_OF_SWITCHES> mSwitches{};
    std::array<cValueWidget*, NUMBER_OF_TAPS> mTaps{};
    std::array<cUserControlDriverWrapper*, NUMBER_OF_TAPS> mTapDrivers{};
    std::array<cFXTapNoteWidget*, NUMBER_OF_NOTE_WIDGETS> mNotes{};
    std::array<cImageWidget*, NUMBER_OF_LABELS> mLabels{};
    std::array<cMeterWidget*, 2> mMeters{};
    std::array<cFXTapTimer, NUMBER_OF_TAPS> mTapTimers{};
};
