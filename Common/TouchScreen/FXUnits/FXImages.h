#pragma once

// The FX pages' picture catalogue. The unit border, the unit button's two faces and the 22 unit
// icons are there when the catalogue is made (on the GUI thread, by the holder's image-cache
// rebuild or the QML image provider; decoded once for all the live catalogues) and never change
// after, so any thread may copy them: Qt's image-loading thread reads the icons through
// GetFXUnitLogo while the GUI thread paints. Everything else is loaded on first use and kept for
// the catalogue's life, on the GUI thread only (that cache fills without a lock). Getters hand out
// copies (QImage shares the pixels); image sets are owned by the catalogue and outlive the panels
// that hold them. The UI manager holder makes the screens' one on first request and drops it when
// the screen's scale changes.
//
// Placeholder art sizes (scripts/fx-unit-button-art.py): button faces 130 x 144, icons 80 x 46,
// border 1136 x 400, fader knobs 52 x 29.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

class cSwitchImages;
class cVUMeterLookup;
struct sAffinePotImages;
struct sFXDimensionImageSets;
struct sFXDynamicEQImageSets;
struct sLEDImages;
struct sFXBucketBrigadeImageSets;
struct sFXBeatDelayImageSets;
struct sFXTransientImageSets;
struct sFXGatedVerbImageSets;
struct sFXMultiBCompImageSets;
struct sFXReverbPitchImageSets;
class cFXTapNoteWidgetImages;
struct sMeterWidgetImages;
struct sMultiLEDImages;
struct sPulsingLEDImages;
struct sValueWidgetImages;
struct sVUMeterImages;

// The echo VU meter's frame lookup, built during static initialisation.
extern cVUMeterLookup ECHO_VU_METER_LOOKUP;

class cFXImages
{
public:
    // The design size every panel background is drawn at.
    static constexpr int kBackgroundWidth = 1118;
    static constexpr int kBackgroundHeight = 382;
    static constexpr const char* kNullFXUnitBackground = ":/FXImages/Null/NullFXUnitBackground.png";

    static constexpr int kNumberOfLogos = 22;
    // The sizes the placeholder art is drawn at.
    static constexpr int kLogoWidth = 80;
    static constexpr int kLogoHeight = 46;
    static constexpr int kButtonWidth = 130;
    static constexpr int kButtonHeight = 144;
    static constexpr int kBorderWidth = 1136;
    static constexpr int kBorderHeight = 400;
    static constexpr int kFaderKnobWidth = 52;
    static constexpr int kFaderKnobHeight = 29;

    cFXImages();

    // The holder's catalogue; while there is no holder, one kept for the program's life. GUI thread.
    static cFXImages& Current();

    // Any thread.
    QImage GetFXUnitBorder() const { return mBorder; }
    // An unknown type is traced ("Unandled EFXUnitType: %d") and answered with the empty rack's
    // icon. Any thread.
    QImage GetFXUnitLogo(eFXUnitType type) const;
    // The icon file an effect type shows; the empty rack's for an unknown type. Any thread.
    static const char* GetFXUnitLogoPath(eFXUnitType type);

    // The unit button's faces and the unit icons; any thread. The numbers are the icon files'.
    QImage GetFXUnitButtonOff() const { return mButtonOff; }
    QImage GetFXUnitButtonOn() const { return mButtonOn; }
    QImage GetFXUnitIcon_00_EmptyRack() const { return mLogos[0]; }
    QImage GetFXUnitIcon_02_SMR() const { return mLogos[1]; }
    QImage GetFXUnitIcon_06_Flange() const { return mLogos[2]; }
    QImage GetFXUnitIcon_07_Chorus() const { return mLogos[3]; }
    QImage GetFXUnitIcon_08_ADT() const { return mLogos[4]; }
    QImage GetFXUnitIcon_09_SymphonicChorus() const { return mLogos[5]; }
    QImage GetFXUnitIcon_10_SubHarmonic() const { return mLogos[6]; }
    QImage GetFXUnitIcon_11_GatedVerb() const { return mLogos[7]; }
    QImage GetFXUnitIcon_12_Phaser() const { return mLogos[8]; }
    QImage GetFXUnitIcon_13_DeEsser() const { return mLogos[9]; }
    QImage GetFXUnitIcon_14_VocalShifter() const { return mLogos[10]; }
    QImage GetFXUnitIcon_15_PitchDoubler() const { return mLogos[11]; }
    QImage GetFXUnitIcon_16_RotarySpeaker() const { return mLogos[12]; }
    QImage GetFXUnitIcon_17_DynEQ4() const { return mLogos[13]; }
    QImage GetFXUnitIcon_18_MultiBD4() const { return mLogos[14]; }
    QImage GetFXUnitIcon_19_MultiBD3() const { return mLogos[15]; }
    QImage GetFXUnitIcon_20_TransientController() const { return mLogos[16]; }
    QImage GetFXUnitIcon_21_BBDelay() const { return mLogos[17]; }
    QImage GetFXUnitIcon_22_StereoBeatDelay() const { return mLogos[18]; }
    QImage GetFXUnitIcon_23_Echo() const { return mLogos[19]; }
    QImage GetFXUnitIcon_24_DimensionChorus() const { return mLogos[20]; }
    QImage GetFXUnitIcon_27_SDRAMTest() const { return mLogos[21]; }

    // The back panel's pictures: the system-FX (and unassigned) view and the insert view. Types
    // without pictures of their own (the empty rack, the SDRAM test, any other) get the empty
    // rack's background in both views.
    QImage GetBackpanelSystemFXBackground(eFXUnitType type);
    QImage GetBackpanelInsertFXBackground(eFXUnitType type);
    // A front panel's picture; the empty rack's for a type without one here.
    QImage GetFXUnitBackground(eFXUnitType type);
    QImage GetNullFXUnitBackground();
    // The empty rack's back panels: the front picture again.
    QImage GetNullBackpanelSystemFXBackground() { return GetNullFXUnitBackground(); }
    QImage GetNullBackpanelInsertFXBackground() { return GetNullFXUnitBackground(); }
    QImage GetNullBackpanelExpandedIOBackground() { return GetNullFXUnitBackground(); }

    // Each effect's two back-panel pictures by name, as the effects' own panels ask for them.
#define FX_BACK_PANEL_GETTERS(name, type)                                                             \
    QImage Get##name##BackpanelSystemFXBackground() { return GetBackpanelSystemFXBackground(type); } \
    QImage Get##name##BackpanelInsertFXBackground() { return GetBackpanelInsertFXBackground(type); }
    FX_BACK_PANEL_GETTERS(ModulatorSymph, FX_UNIT_SYMPHONIC)
    FX_BACK_PANEL_GETTERS(ModulatorDoubler, FX_UNIT_DOUBLER)
    FX_BACK_PANEL_GETTERS(ModulatorChorus, FX_UNIT_CHORUS)
    FX_BACK_PANEL_GETTERS(ModulatorFlanger, FX_UNIT_FLANGER)
    FX_BACK_PANEL_GETTERS(VUD1, FX_UNIT_SMR)
    FX_BACK_PANEL_GETTERS(SubHarmonic, FX_UNIT_SUB_HARMONIC_SYNTH)
    FX_BACK_PANEL_GETTERS(GatedVerb, FX_UNIT_GATED_VERB)
    FX_BACK_PANEL_GETTERS(ModulatorPhaser, FX_UNIT_PHASER)
    FX_BACK_PANEL_GETTERS(VocalShift, FX_UNIT_VOCAL_SHIFT)
    FX_BACK_PANEL_GETTERS(PitchDoubler, FX_UNIT_PITCH_DOUBLER)
    FX_BACK_PANEL_GETTERS(RotarySpeaker, FX_UNIT_ROTATOR)
    FX_BACK_PANEL_GETTERS(DeEsser, FX_UNIT_DE_ESSER)
    FX_BACK_PANEL_GETTERS(MultiBCompThree, FX_UNIT_MULTI_BAND_COMP_THREE)
    FX_BACK_PANEL_GETTERS(MultiBCompFour, FX_UNIT_MULTI_BAND_COMP_FOUR)
    FX_BACK_PANEL_GETTERS(DynamicEQ, FX_UNIT_DYNAMIC_EQ4)
    FX_BACK_PANEL_GETTERS(Transient, FX_UNIT_TRANSIENT)
    FX_BACK_PANEL_GETTERS(BeatDelay, FX_UNIT_STEREO_TAP_DELAY)
    FX_BACK_PANEL_GETTERS(BucketBrigade, FX_UNIT_BUCKET_BRIGADE)
    FX_BACK_PANEL_GETTERS(Echo, FX_UNIT_ECHO)
    FX_BACK_PANEL_GETTERS(Dimension, FX_UNIT_DIMENSION)
#undef FX_BACK_PANEL_GETTERS

    // The resource paths behind the getters; null where the type has none of its own.
    static const char* GetBackpanelPath(eFXUnitType type, bool insert);
    static const char* GetFXUnitBackgroundPath(eFXUnitType type);

    // The dynamic-EQ panel's pictures and image sets, made on first use and kept for the
    // catalogue's life (the sets' pointers stay valid as long); GUI thread.
    QImage GetDynamicEQFXUnitBackground();
    sValueWidgetImages* GetDynamicEQTFTControlImages();
    sValueWidgetImages* GetDynamicEQSmallTFTControlImages();
    sValueWidgetImages* GetDynamicEQSquareTFTControlImages();
    cSwitchImages* GetDynamicEQGreySwitch();
    cSwitchImages* GetDynamicEQGreyGreenSwitch();
    cSwitchImages* GetDynamicEQGreyRedSwitch();
    cSwitchImages* GetDynamicEQInSwitch();
    cSwitchImages* GetDynamicEQReleaseSwitch();
    cSwitchImages* GetDynamicEQAboveBelowSwitch();
    sAffinePotImages* GetDynamicEQTFTControlAffinePot();
    QImage GetDynamicEQPanelFade();
    QImage GetDynamicEQPotMarks();
    QImage GetDynamicEQLargeGraphBackground();

    // The dimension panel's: two-state button sets (unlit, lit), the insert/send switch and the
    // LED meter's pictures; made on first use and kept, GUI thread.
    QImage GetDimensionFXUnitBackground();
    cSwitchImages* GetDimensionOffSwitch();
    cSwitchImages* GetDimensionSwitch1();
    cSwitchImages* GetDimensionSwitch2();
    cSwitchImages* GetDimensionSwitch3();
    cSwitchImages* GetDimensionSwitch4();
    cSwitchImages* GetDimensionSwitchE();
    cSwitchImages* GetDimensionInsertSendSwitch();
    sMeterWidgetImages* GetDimensionMeterImages();

    // The modulation, sub-harmonic, rotary-speaker and memory-test panels' pictures and image sets
    // (FXEffectPanelImages.cpp): sets are made on first use and kept for the catalogue's life; the
    // panels hold pointers to them, so a panel goes before its catalogue. GUI thread.
    QImage GetModulatorFlangerFXUnitBackground();
    QImage GetModulatorPhaserFXUnitBackground();
    QImage GetModulatorSymphFXUnitBackground();
    QImage GetSubHarmonicFXUnitBackground();
    QImage GetRotarySpeakerFXUnitBackground();
    QImage GetSDRAMTestFXUnitBackground();
    QImage GetRotarySpeakerSeperationActiveImage();
    sAffinePotImages* GetModulatorFlangerAffinePot();
    sAffinePotImages* GetModulatorPhaserAffinePot();
    sAffinePotImages* GetModulatorPhaser180AffinePot();
    sAffinePotImages* GetModulatorPhaser150AffinePot();
    sAffinePotImages* GetModulatorSymphAffinePot();
    sAffinePotImages* GetRotarySpeakerAffinePot();
    cSwitchImages* GetModulatorFlangerSwitch();
    cSwitchImages* GetModulatorPhaserSwitch();
    cSwitchImages* GetSubHarmonicSwitch();
    cSwitchImages* GetRotarySpeakerOnOffSwitch();
    cSwitchImages* GetRotarySpeakerCurrentSwitch();
    cSwitchImages* GetRotarySpeakerThreeStateSwitch();
    sLEDImages* GetModulatorFlangerRedLED();
    sLEDImages* GetModulatorFlangerGreenLED();
    sLEDImages* GetModulatorFlangerYellowLED();
    sLEDImages* GetModulatorFlangerRedGreenLED();
    sPulsingLEDImages* GetModulatorPhaserLED();
    sPulsingLEDImages* GetRotarySpeakerLED();
    sMeterWidgetImages* GetSubHarmonicMeterImages();
    sMultiLEDImages* GetSDRAMTestStateMeterImages();
    sMultiLEDImages* GetSDRAMTestResultMeterImages();

    // The control image sets of the de-esser, chorus, doubler and echo panels, built on first use
    // and kept for the catalogue's life (FXImagesDeEsserEcho.cpp); the panels keep the pointers
    // and never delete them. GUI thread.
    QImage GetDeEsserFXUnitBackground();
    sMeterWidgetImages* GetDeEsserMeterImages();
    cSwitchImages* GetDeEsserSwitch();
    cSwitchImages* GetDeEsserFilterSwitch();
    cSwitchImages* GetDeEsserListenSwitch();
    sAffinePotImages* GetDeEsserRedAffinePot();
    sAffinePotImages* GetDeEsserGreenAffinePot();
    sAffinePotImages* GetDeEsserBlackAffinePot();
    QImage GetModulatorChorusFXUnitBackground();
    sAffinePotImages* GetModulatorChorusBigAffinePot();
    sAffinePotImages* GetModulatorChorusSmallAffinePot();
    cSwitchImages* GetChorusVerticalSwitch();
    cSwitchImages* GetChorusHorizontalSwitch();
    QImage GetModulatorDoublerFXUnitBackground();
    sAffinePotImages* GetModulatorDoublerRedAffinePot();
    sAffinePotImages* GetModulatorDoublerBlueAffinePot();
    cSwitchImages* GetDoublerHorizontalSwitch();
    QImage GetEchoFXUnitBackground();
    sAffinePotImages* GetEchoAffinePot();
    sAffinePotImages* GetEchoLargeAffinePot();
    cSwitchImages* GetEchoNoiseSwitch();
    sMeterWidgetImages* GetEchoLEDMeterImages();
    QImage GetEchoVUCompoundBackground();
    sVUMeterImages* GetEchoVUImages();
    static constexpr int kEchoVUPictures = 63;

private:
    // A pot set by its pictures and knob turn: steps, start angle, insets and step angle.
    struct sPotSpec
    {
        const char* mOff;
        const char* mOn;
        const char* mDisabled;
        const char* mKnob;
        UWORD mSteps;
        SWORD mStart;
        SWORD mInsetX;
        SWORD mInsetY;
        SWORD mStepAngle;
    };
    sAffinePotImages* KeptPot(const sPotSpec& spec);
    // A switch of one picture per state, used up and down (and disabled, from the up one).
    cSwitchImages* KeptSwitch(std::initializer_list<const char*> states);
    sMeterWidgetImages* KeptMeterImages(const char* off, const char* on);

    std::map<std::string, std::unique_ptr<sAffinePotImages>> mPots;
    std::map<std::string, std::unique_ptr<cSwitchImages>> mSwitches;
    std::map<std::string, std::unique_ptr<sMeterWidgetImages>> mMeterImages;
    std::unique_ptr<sVUMeterImages> mEchoVUImages;

public:
    ~cFXImages();
    cFXImages(const cFXImages&) = delete;
    cFXImages& operator=(const cFXImages&) = delete;
    // The bucket-brigade delay panel's: pots, tap screens, switches, tap LEDs, label pictures and
    // the note and fraction sets; made on first use and kept, GUI thread.
    QImage GetBucketBrigadeFXUnitBackground();
    sAffinePotImages* GetBucketBrigadeSmallTFTControlAffinePot();
    sAffinePotImages* GetBucketBrigadeLargeTFTControlAffinePot();
    sValueWidgetImages* GetBucketBrigadeTapImages();
    cSwitchImages* GetBucketBrigadeSquareSwitch();
    cSwitchImages* GetBucketBrigadeVerticalTwoSwitch();
    cSwitchImages* GetBucketBrigadeVerticalThreeSwitch();
    sMeterWidgetImages* GetBucketBrigadeMeterImages();
    QImage GetBucketBrigadeLabel_L();
    QImage GetBucketBrigadeLabel_R();
    QImage GetBucketBrigadeLabel_L_TAP();
    QImage GetBucketBrigadeLabel_R_TAP();
    QImage GetBucketBrigadeLabel_TAP();
    QImage GetBucketBrigadeLabel_ms();
    QImage GetBucketBrigadeLabel_BPM();
    QImage GetBucketBrigadeLabel_Fraction();
    QImage GetBucketBrigadeLabel_Note();
    cFXTapNoteWidgetImages* GetBucketBrigadeFractionImages();
    cFXTapNoteWidgetImages* GetBucketBrigadeNoteImages();

    // The gated reverb panel's: its two pots (pointer and grating knob) and its three-position
    // switch with an LED lit per state; made on first use and kept, GUI thread.
    QImage GetGatedVerbFXUnitBackground();
    sAffinePotImages* GetGatedVerbAffinePot();
    sAffinePotImages* GetGatedVerb360AffinePot();
    cSwitchImages* GetGatedVerbSwitch();

private:
    sFXDynamicEQImageSets& DynamicEQSets();
    sFXDimensionImageSets& DimensionSets();
    cSwitchImages* DimensionSwitch(int which, const char* off, const char* on);
    struct sEffectPanelSets;
    sEffectPanelSets& EffectPanelSets();

    sFXBucketBrigadeImageSets& BucketBrigadeSets();
    QImage BucketBrigadePicture(const char* name);
    cFXTapNoteWidgetImages* BucketBrigadeNotes(bool fractions);
    sFXGatedVerbImageSets& GatedVerbSets();
    // A missing picture is traced once and answered with a null image.
    QImage Load(const char* path);
    // A panel's background: as Load, premultiplied.
    QImage LoadBackground(const char* path);

    QHash<QString, QImage> mImages;
    // The border, button faces and icons below are shallow copies of one decoded set that every
    // live catalogue shares (the QML provider's and the screens'); held here so that a catalogue
    // made while another lives gets the same pixels.
    std::shared_ptr<const void> mFixedPictures;
    QImage mBorder;
    QImage mButtonOff;
    QImage mButtonOn;
    // In the icons' order, the effect type's order.
    std::array<QImage, kNumberOfLogos> mLogos;
    // Shared, so that the sets' type need not be known where a catalogue goes.
    std::shared_ptr<sFXDynamicEQImageSets> mDynamicEQ;
    std::shared_ptr<sFXDimensionImageSets> mDimension;
    // Shared, not unique: its deleter is bound where the sets are complete.
    std::shared_ptr<sEffectPanelSets> mEffectPanelSets;
    std::shared_ptr<sFXBucketBrigadeImageSets> mBucketBrigade;
    std::shared_ptr<sFXGatedVerbImageSets> mGatedVerb;

public:
    // The four- and three-band compressor panels' pictures and image sets (FXImagesMultiBComp.cpp):
    // made on first use and kept for the catalogue's life, GUI thread.
    QImage GetMultiBCompFourFXUnitBackground();
    QImage GetMultiBCompThreeFXUnitBackground();
    cSwitchImages* GetMBCGreyGreenMomentrySwitch();
    cSwitchImages* GetMBCGreyGreenLatchingSwitch();
    cSwitchImages* GetMBCGreyRedLatchingSwitch();
    cSwitchImages* GetMBCPFLSwitch();
    cSwitchImages* GetMBCInSwitch();
    cSwitchImages* GetMBCLinkSwitch();
    cSwitchImages* GetMBCRelativeSwitch();
    sValueWidgetImages* GetMBCTrimTFTControlImages();
    sValueWidgetImages* GetMBCFrequencyTFTControlImages();
    sValueWidgetImages* GetMBCSmallTFTControlImages();
    sValueWidgetImages* GetMBCSquareTFTControlImages();
    sValueWidgetImages* GetMBCAttackRelTFTControlImages();
    QImage GetMultiBCompLFAttackBox();
    QImage GetMultiBCompLMAttackBox();
    QImage GetMultiBCompMFAttackBox();
    QImage GetMultiBCompHMAttackBox();
    QImage GetMultiBCompHFAttackBox();
    QImage GetMBCBandPanelFade();
    QImage GetMBCAttackRelPanelFade();
    QImage GetMultiBCompLargeGraphBackground();

private:
    sFXMultiBCompImageSets& MultiBCompSets();
    std::shared_ptr<sFXMultiBCompImageSets> mMultiBComp;

public:
    // The stereo beat delay panel's (FXImagesBeatDelay.cpp): pots, switches, tap screens, tap LEDs
    // and labels, made on first use and kept; its note and fraction sets are the bucket brigade's
    // (the same note symbols). GUI thread.
    QImage GetBeatDelayFXUnitBackground();
    QImage GetBeatDelayLabel_L();
    QImage GetBeatDelayLabel_R();
    QImage GetBeatDelayLabel_L_TAP();
    QImage GetBeatDelayLabel_R_TAP();
    QImage GetBeatDelayLabel_TAP();
    QImage GetBeatDelayLabel_Fraction();
    QImage GetBeatDelayLabel_Note();
    sAffinePotImages* GetBeatDelayTFTControlAffinePot();
    cSwitchImages* GetBeatDelayLinkSwitch();
    cSwitchImages* GetBeatDelayScatterSwitch();
    cSwitchImages* GetBeatDelayVerticalSwitch();
    sValueWidgetImages* GetBeatDelayTapImages();
    sMeterWidgetImages* GetBeatDelayMeterImages();
    cFXTapNoteWidgetImages* GetBeatDelayNoteImages();
    cFXTapNoteWidgetImages* GetBeatDelayFractionImages();

private:
    sFXBeatDelayImageSets& BeatDelaySets();
    std::shared_ptr<sFXBeatDelayImageSets> mBeatDelay;

public:
    // The transient controller panel's (FXImagesTransient.cpp): pots, switches, red and
    // multi-colour LEDs and the shade of a row that is out; made on first use and kept, GUI thread.
    QImage GetTransientFXUnitBackground();
    sAffinePotImages* GetTransientSmallAffinePot();
    sAffinePotImages* GetTransientLargeAffinePot();
    cSwitchImages* GetTransientGreenSwitch();
    cSwitchImages* GetTransientYellowSwitch();
    cSwitchImages* GetTransientToggleSwitch();
    sMeterWidgetImages* GetTransientMeterImages();
    sMultiLEDImages* GetTransientMultiLED();
    QImage GetTransientPanelFade();

private:
    sFXTransientImageSets& TransientSets();
    std::shared_ptr<sFXTransientImageSets> mTransient;

public:
    // The reverb family's, pitch doubler's and vocal shifter's pictures and image sets
    // (FXImagesReverbPitch.cpp): made on first use and kept for the catalogue's life; the panels
    // keep the pointers, so a panel goes before its catalogue. GUI thread.
    QImage GetVUD1FXUnitBackground();
    cSwitchImages* GetVUD1ExpertSwitch();
    cSwitchImages* GetVUD1PageSwitch();
    QImage GetVUD1PageNameSpacer();
    sValueWidgetImages* GetVUD1MainTFTControlImages();
    sValueWidgetImages* GetVUD1DarkTFTControlImages();
    QImage GetPitchDoublerFXUnitBackground();
    cSwitchImages* GetPitchDoublerSwitch();
    QImage GetPitchDoublerBlockingImage();
    // The FX faders' knob, plain and as shown while linked to the external controller.
    QImage GetPitchDoublerFaderImage();
    QImage GetPitchDoublerFaderTFTImage();
    QImage GetVocalShiftFXUnitBackground();
    sAffinePotImages* GetVocalShiftAffinePot();
    sAffinePotImages* GetVocalShiftSmallAffinePot();
    cSwitchImages* GetVocalShiftSwitch();

private:
    sFXReverbPitchImageSets& ReverbPitchSets();
    QImage ReverbPitchPicture(const char* path);
    std::shared_ptr<sFXReverbPitchImageSets> mReverbPitch;
};
