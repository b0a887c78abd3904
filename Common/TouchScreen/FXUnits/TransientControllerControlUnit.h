#pragma once

// The front panel of the stereo transient controller: two rows of pre gain, attack, sustain and
// output gain pots with a Tran/Cont switch and an In switch. The upper row is the left channel; the
// lower shows the right channel, or with the stereo link on a second set bound to the left
// channel's parameters. A row whose In is off lies under a fade that lets touches through. Eight
// LED meters, four per row, show the unit's meter slots 31 to 34 whatever the link. GUI thread; the
// drivers are made and deleted under the message-poll lock by their wrappers, which are Qt
// children of their controls. The switches' state changes arrive on the GUI thread.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class cImageWidget;
class cMeterWidgetBase;
class cRotaryWidget;
class cUserControlSwitch;

class cTransientControllerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    // The program's parameter indices.
    static constexpr UBYTE PRE_GAIN_L_PARAM = 0;
    static constexpr UBYTE ATTACK_GAIN_L_PARAM = 1;
    static constexpr UBYTE SUSTAIN_GAIN_L_PARAM = 2;
    static constexpr UBYTE POST_GAIN_L_PARAM = 3;
    static constexpr UBYTE TRAN_CONT_L_PARAM = 4;
    static constexpr UBYTE IN_L_PARAM = 5;
    static constexpr UBYTE PRE_GAIN_R_PARAM = 6;
    static constexpr UBYTE ATTACK_GAIN_R_PARAM = 7;
    static constexpr UBYTE SUSTAIN_GAIN_R_PARAM = 8;
    static constexpr UBYTE POST_GAIN_R_PARAM = 9;
    static constexpr UBYTE TRAN_CONT_R_PARAM = 10;
    static constexpr UBYTE IN_R_PARAM = 11;
    static constexpr UBYTE STEREO_LINK_PARAM = 12;
    static constexpr UBYTE NUMBER_OF_METER_STEPS = 1;
    // The one step of the red LEDs: -3 dB.
    static const SWORD METER_STEP[NUMBER_OF_METER_STEPS];

    enum eRow : int
    {
        UPPER_ROW,
        LINKED_ROW,
        RIGHT_ROW,
        NUMBER_OF_ROWS
    };
    enum ePot : int
    {
        PRE_GAIN_POT,
        ATTACK_POT,
        SUSTAIN_POT,
        OUTPUT_GAIN_POT,
        NUMBER_OF_POTS
    };
    enum eFade : int
    {
        UPPER_FADE,
        LOWER_RIGHT_FADE,
        LOWER_LINKED_FADE,
        NUMBER_OF_FADES
    };
    static constexpr int NUMBER_OF_METERS = 8;

    cTransientControllerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cTransientControllerControlUnit() override;

    void ResetControlUnit() override {}

    cRotaryWidget* GetPot(eRow row, ePot pot) const { return mRows[size_t(row)].mPots[size_t(pot)]; }
    cUserControlSwitch* GetTranContSwitch(eRow row) const { return mRows[size_t(row)].mTranCont; }
    cUserControlSwitch* GetInSwitch(eRow row) const { return mRows[size_t(row)].mIn; }
    cUserControlSwitch* GetLinkSwitch() const { return mLinkSwitch; }
    cImageWidget* GetFade(eFade fade) const { return mFades[size_t(fade)]; }
    // Meter n (1 to 8) as the panel numbers them.
    cMeterWidgetBase* GetMeter(int number) const;

public slots:
    void LayoutComponents();
    void LinkSwitch();
    void LeftInChanged();
    void RightInChanged();
    void LinkLeftInChanged();

private:
    struct sRow
    {
        std::array<cRotaryWidget*, NUMBER_OF_POTS> mPots{};
        cUserControlSwitch* mTranCont = nullptr;
        cUserControlSwitch* mIn = nullptr;
    };

    void CreateComponents();
    void CreateRow(sRow& row);
    void CreateMeters();
    void CreateControls();
    void BindRow(const sRow& row, UBYTE firstParameter, bool linked);
    // The driver of FX parameter index on control, named "ParamControl number" and, for the linked
    // row, " Linked" after it.
    void MakeDriver(UBYTE index, cUserControl* control, bool linked);
    void ShowRow(const sRow& row, bool shown);
    bool IsOn(const cUserControlSwitch* which) const;
    bool IsLinked() const { return IsOn(mLinkSwitch); }
    // A fade hidden while its row's In is on.
    void FadeFollows(eFade fade, const cUserControlSwitch* in);

    std::array<sRow, NUMBER_OF_ROWS> mRows{};
    cUserControlSwitch* mLinkSwitch = nullptr;
    std::array<cMeterWidgetBase*, NUMBER_OF_METERS> mMeters{};
    std::array<cImageWidget*, NUMBER_OF_FADES> mFades{};
};
