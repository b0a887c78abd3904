#pragma once

// The vocal shifter's front panel: per side a semitone and a cents rotary, an octave switch and a
// momentary flatten button that returns the side's shift to none, plus a width rotary and a link
// switch. While linked, the right half shows mirrors of the left controls, which show the left
// drivers' values, move with the left controls and move them. GUI thread: values the drivers bring
// on the syscall thread reach the mirrors and the link's rows by automatic (there: queued)
// connections. Made and deleted by the rack form; widgets are its children, each driver wrapper its
// control's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

class cRotaryValueWidget;
class cRotaryWidget;
class cSwitchWidget;
class cUserControlSwitch;

class cVocalShifterControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UBYTE LEFT_CENT_PARAM = 0;
    static constexpr UBYTE LEFT_SEMI_PARAM = 1;
    static constexpr UBYTE LEFT_OCT_PARAM = 2;
    static constexpr UBYTE RIGHT_CENT_PARAM = 3;
    static constexpr UBYTE RIGHT_SEMI_PARAM = 4;
    static constexpr UBYTE RIGHT_OCT_PARAM = 5;
    static constexpr UBYTE WIDTH_PARAM = 6;
    static constexpr UBYTE LINK_PARAM = 7;
    // The centre of the three shift parameters' ranges: no shift.
    static constexpr UWORD NO_SHIFT = 0x8000;

    cVocalShifterControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cVocalShifterControlUnit() override;

    // A program of the same effect keeps the panel as it is.
    void ResetControlUnit() override {}

    enum eSide
    {
        LEFT,
        RIGHT,
        MIRROR,
    };
    cRotaryValueWidget* GetSemitoneRotary(eSide side) const { return mSemitone[side]; }
    cRotaryValueWidget* GetCentsRotary(eSide side) const { return mCents[side]; }
    cUserControlSwitch* GetOctaveSwitch(eSide side) const { return mOctave[side]; }
    cSwitchWidget* GetFlattenButton(eSide side) const { return mFlatten[side]; }
    cRotaryWidget* GetWidthRotary() const { return mWidth; }
    cUserControlSwitch* GetLinkSwitch() const { return mLink; }
    // The driver of FX parameter 0 to 7; null beyond.
    cUserControlDriverWrapper* GetDriver(int param) const;

public slots:
    void LayoutComponents();
    // A flatten button's state: pressed flattens, released does nothing.
    void FlattenLeft(UBYTE state);
    void FlattenRight(UBYTE state);
    void LinkPressed();

private:
    void CreateComponents();
    void CreateControls();
    void Flatten(eSide side);
    // A mirror and its original follow each other by the other's current value, and the move that
    // follows does not go back: a queued value, by then stale, would undo a newer one.
    void Follow(cRotaryValueWidget* from, cRotaryValueWidget* to);
    void Follow(cUserControlSwitch* from, cUserControlSwitch* to);

    static constexpr int kSides = 3;
    cRotaryValueWidget* mSemitone[kSides] = {};
    cRotaryValueWidget* mCents[kSides] = {};
    cUserControlSwitch* mOctave[kSides] = {};
    cSwitchWidget* mFlatten[kSides] = {};
    cRotaryWidget* mWidth = nullptr;
    cUserControlSwitch* mLink = nullptr;
    cUserControlDriverWrapper* mDrivers[LINK_PARAM + 1] = {};
    bool mFollowing = false;
};
