/*
 * Gives each band and crossover its own argument-free slot and parameter number, on top of a base
 * class that works by index. The slots keep no state: each passes a fixed band or crossover index,
 * and for presses the kind of control as well, to one inherited method that does the work.
 * Behaviour is therefore changed in the base class, while the index in a slot's body alone decides
 * which band it reaches.
 */
#pragma once

// The four-band compressor's front panel (bands LF, LM, HM and HF, numbered 0 to 3): the shared
// multiband panel with three crossovers, and the band slots by their bands' names.
#include "Common/TouchScreen/FXUnits/MultiBCompressorControlUnit.h"

class cMultiBCompressorFourControlUnit : public cMultiBCompressorControlUnit
{
    Q_OBJECT
public:
    static constexpr int NUMBER_OF_MBC4_BANDS = 4;
    // Each number is the base class's group start plus the band index, written out, so a change to
    // either set needs the same change in the other. Band 2's gain, for example, is GAIN_PARAM 8 +
    // 2 = 10.
    static constexpr UBYTE THRESHOLD_BAND_0_PARAM = 0, THRESHOLD_BAND_1_PARAM = 1, THRESHOLD_BAND_2_PARAM = 2,
                           THRESHOLD_BAND_3_PARAM = 3;
    static constexpr UBYTE BAND_IN_BAND_0_PARAM = 4, BAND_IN_BAND_1_PARAM = 5, BAND_IN_BAND_2_PARAM = 6,
                           BAND_IN_BAND_3_PARAM = 7;
    static constexpr UBYTE GAIN_BAND_0_PARAM = 8, GAIN_BAND_1_PARAM = 9, GAIN_BAND_2_PARAM = 10,
                           GAIN_BAND_3_PARAM = 11;
    static constexpr UBYTE RATIO_BAND_0_PARAM = 12, RATIO_BAND_1_PARAM = 13, RATIO_BAND_2_PARAM = 14,
                           RATIO_BAND_3_PARAM = 15;
    // Counted by crossover, not by band: four bands have three boundaries, giving 20 to 22. The
    // next number, 23, is already the base class's SLOPE_PARAM.
    static constexpr UBYTE FREQUENCY_0_PARAM = 20, FREQUENCY_1_PARAM = 21, FREQUENCY_2_PARAM = 22;
    static constexpr UBYTE ATTACK_BAND_0_PARAM = 28, ATTACK_BAND_1_PARAM = 29, ATTACK_BAND_2_PARAM = 30,
                           ATTACK_BAND_3_PARAM = 31;
    static constexpr UBYTE RELEASE_BAND_0_PARAM = 32, RELEASE_BAND_1_PARAM = 33, RELEASE_BAND_2_PARAM = 34,
                           RELEASE_BAND_3_PARAM = 35;

    cMultiBCompressorFourControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cMultiBCompressorFourControlUnit() override;

public slots:
    // The index passed here also picks the band's entry in the layout table, so the order LF, LM,
    // HM, HF must match the order of its boxes and positions.
    void LFBandSelected() { BandSelected(0); }
    void LMBandSelected() { BandSelected(1); }
    void HMBandSelected() { BandSelected(2); }
    void HFBandSelected() { BandSelected(3); }
    void BlockBand0() { BlockBand(0); }
    void BlockBand1() { BlockBand(1); }
    void BlockBand2() { BlockBand(2); }
    void BlockBand3() { BlockBand(3); }
    void Band0ThresholdChanged() { ThresholdChanged(0); }
    void Band1ThresholdChanged() { ThresholdChanged(1); }
    void Band2ThresholdChanged() { ThresholdChanged(2); }
    void Band3ThresholdChanged() { ThresholdChanged(3); }
    // Despite the Band prefix, the index is a crossover's, 0 to 2. The base class keeps kMaxBands
    // - 1 = 3 frequency controls, so index 3 would lie past the end.
    void Band0FrequencyChanged() { FrequencyChanged(0); }
    void Band1FrequencyChanged() { FrequencyChanged(1); }
    void Band2FrequencyChanged() { FrequencyChanged(2); }
    void Band0GainChanged() { GainChanged(0); }
    void Band1GainChanged() { GainChanged(1); }
    void Band2GainChanged() { GainChanged(2); }
    void Band3GainChanged() { GainChanged(3); }
    void Band0RatioChanged() { RatioChanged(0); }
    void Band1RatioChanged() { RatioChanged(1); }
    void Band2RatioChanged() { RatioChanged(2); }
    void Band3RatioChanged() { RatioChanged(3); }
    // The press slots pass the kind of control and its band together, because the base class
    // tracks one active control for the whole panel, not one per band.
    void Band0AttackPressed() { SetActiveControl(MBC_ACTIVE_ATTACK, 0); }
    void Band1AttackPressed() { SetActiveControl(MBC_ACTIVE_ATTACK, 1); }
    void Band2AttackPressed() { SetActiveControl(MBC_ACTIVE_ATTACK, 2); }
    void Band3AttackPressed() { SetActiveControl(MBC_ACTIVE_ATTACK, 3); }
    void Band0ReleasePressed() { SetActiveControl(MBC_ACTIVE_RELEASE, 0); }
    void Band1ReleasePressed() { SetActiveControl(MBC_ACTIVE_RELEASE, 1); }
    void Band2ReleasePressed() { SetActiveControl(MBC_ACTIVE_RELEASE, 2); }
    void Band3ReleasePressed() { SetActiveControl(MBC_ACTIVE_RELEASE, 3); }
    void Band0GainPressed() { SetActiveControl(MBC_ACTIVE_GAIN, 0); }
    void Band1GainPressed() { SetActiveControl(MBC_ACTIVE_GAIN, 1); }
    void Band2GainPressed() { SetActiveControl(MBC_ACTIVE_GAIN, 2); }
    void Band3GainPressed() { SetActiveControl(MBC_ACTIVE_GAIN, 3); }
    void Band0ThresholdPressed() { SetActiveControl(MBC_ACTIVE_THRESHOLD, 0); }
    void Band1ThresholdPressed() { SetActiveControl(MBC_ACTIVE_THRESHOLD, 1); }
    void Band2ThresholdPressed() { SetActiveControl(MBC_ACTIVE_THRESHOLD, 2); }
    void Band3ThresholdPressed() { SetActiveControl(MBC_ACTIVE_THRESHOLD, 3); }
    void Band0RatioPressed() { SetActiveControl(MBC_ACTIVE_RATIO, 0); }
    void Band1RatioPressed() { SetActiveControl(MBC_ACTIVE_RATIO, 1); }
    void Band2RatioPressed() { SetActiveControl(MBC_ACTIVE_RATIO, 2); }
    void Band3RatioPressed() { SetActiveControl(MBC_ACTIVE_RATIO, 3); }
};
