#pragma once

// The front panel of the bucket-brigade delay: six rotaries, seven switches,
// seven tap buttons (left, left-linked, right and BPM of the delay's own times,
// and three of the global tap tempo), the left, linked and right note selectors
// as notes and as fractions, two tap LEDs and the mode labels. Which taps,
// selectors and labels show follows the BPM/ms, lock-to-global, link and
// note-mode switches (ControlsState, queued after each switch change). A tap
// button measures the time between its presses and posts it as a delay time
// when it lies in range, a little too long counting as the longest. GUI thread;
// the drivers are made and deleted under the message-poll lock by their
// wrappers, which are Qt children of their controls.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXTapTimer.h"

#include <QtGlobal>

#include <array>

class cFX4FigureValueWidget;
class cFXTapNoteWidget;
class cImageWidget;
class cJVCCFormat;
class cMeterWidget;
class cMeterWidgetDriverWrapper;
class cRotaryWidget;
class cUserControlSwitch;
class cValueWidget;
class cValueWidgetBase;

class cBucketBrigadeControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    // The program's parameter slots.
    enum eParameter : UWORD
    {
        LEFT_DELAY = 0,
        RIGHT_DELAY = 1,
        REGENERATION = 2,
        WIDTH = 3,
        LINK = 4,
        INPUT_LOW_CUT = 5,
        INPUT_HIGH_CUT = 6,
        HIGH_DAMPING = 7,
        LOW_DAMPING = 8,
        DISTORTION = 10,
        LEFT_EQ_MODE = 11,
        RIGHT_EQ_MODE = 12,
        BPM_MS_MODE = 13,
        LEFT_NOTE = 14,
        RIGHT_NOTE = 15,
        LOCK_GLOBAL = 16,
        NOTE_MODE = 17,
    };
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
        INPUT_LOW_CUT_ROTARY,
        INPUT_HIGH_CUT_ROTARY,
        WIDTH_ROTARY,
        LOW_DAMPING_ROTARY,
        HIGH_DAMPING_ROTARY,
        REGENERATION_ROTARY,
        NUMBER_OF_ROTARIES
    };
    enum eSwitch : int
    {
        LOCK_GLOBAL_SWITCH,
        NOTE_MODE_SWITCH,
        BPM_MS_SWITCH,
        LEFT_EQ_SWITCH,
        RIGHT_EQ_SWITCH,
        LINK_SWITCH,
        DISTORTION_SWITCH,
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
        LABEL_MS_LEFT,
        LABEL_MS_RIGHT,
        LABEL_BPM,
        LABEL_FRACTION,
        LABEL_NOTE,
        NUMBER_OF_LABELS
    };
    static constexpr UBYTE NUMBER_OF_TAP_METER_STEPS = 1;
    static const GAIN TAP_METER_STEP;

    cBucketBrigadeControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cBucketBrigadeControlUnit() override;

    void ResetControlUnit() override {}

    cValueWidgetBase* GetTap(eTap tap) const { return mTaps[size_t(tap)]; }
    cUserControlDriverWrapper* GetTapDriver(eTap tap) const { return mTapDrivers[size_t(tap)]; }
    cRotaryWidget* GetRotary(eRotary rotary) const { return mRotaries[size_t(rotary)]; }
    cUserControlSwitch* GetSwitch(eSwitch which) const { return mSwitches[size_t(which)]; }
    cFXTapNoteWidget* GetNoteWidget(eNote note) const { return mNotes[size_t(note)]; }
    cImageWidget* GetLabel(eLabel label) const { return mLabels[size_t(label)]; }
    cMeterWidget* GetTapMeter(bool right) const { return mMeters[right ? 1 : 0]; }
    cMeterWidgetDriverWrapper* GetTapMeterDriver(bool right) const { return mMeterDrivers[right ? 1 : 0]; }
    // Whether the tap's record holds a previous press.
    bool HasPreviousPress(eTap tap) const { return mTapTimes[size_t(tap)].IsArmed(); }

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
    void CreateGlobalTapControls();
    void TapPressed(eTap tap, qint64 time);
    void TapConnectionChanged(eTap tap, bool connected);
    // The accepted interval range of a tap, in ms.
    void TapRange(eTap tap, UWORD& minimum, UWORD& maximum) const;
    void ShowOnly(QWidget* shown, QWidget* hidden);

    std::array<cRotaryWidget*, NUMBER_OF_ROTARIES> mRotaries{};
    std::array<cUserControlSwitch*, NUMBER_OF_SWITCHES> mSwitches{};
    std::array<cValueWidgetBase*, NUMBER_OF_TAPS> mTaps{};
    std::array<cUserControlDriverWrapper*, NUMBER_OF_TAPS> mTapDrivers{};
    std::array<cFXTapNoteWidget*, NUMBER_OF_NOTE_WIDGETS> mNotes{};
    std::array<cImageWidget*, NUMBER_OF_LABELS> mLabels{};
    std::array<cMeterWidget*, 2> mMeters{};
    std::array<cMeterWidgetDriverWrapper*, 2> mMeterDrivers{};
    std::array<cFXTapTimer, NUMBER_OF_TAPS> mTapTimes{};
};
