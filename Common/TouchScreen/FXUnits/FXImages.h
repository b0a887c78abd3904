#pragma once

// The FX pages' picture catalogue: the unit border and one logo per effect type, loaded when the
// catalogue is made and never changed after, so any thread may copy them (the QML image provider
// keeps a catalogue of its own for Qt's loading thread); and the front and back panels'
// backgrounds by effect type, loaded on first use and kept for the catalogue's life, on the GUI
// thread only (that cache fills without a lock). Getters hand out copies (QImage shares the
// pixels). The UI manager holder makes the screens' one on first request and drops it when the
// screen's scale changes.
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

class cFXImages
{
public:
    // The design size every panel background is drawn at.
    static constexpr int kBackgroundWidth = 1118;
    static constexpr int kBackgroundHeight = 382;
    static constexpr const char* kNullFXUnitBackground = ":/FXImages/Null/NullFXUnitBackground.png";

    static constexpr int kNumberOfLogos = 22;
    // The sizes the placeholder art is drawn at.
    static constexpr int kLogoWidth = 120;
    static constexpr int kLogoHeight = 40;
    static constexpr int kBorderWidth = 1136;
    static constexpr int kBorderHeight = 400;

    cFXImages();

    // The holder's catalogue; while there is no holder, one kept for the program's life. GUI thread.
    static cFXImages& Current();

    // Any thread.
    QImage GetFXUnitBorder() const { return mBorder; }
    // An unknown type is traced and answered with the empty rack's logo. Any thread.
    QImage GetFXUnitLogo(eFXUnitType type) const;

    // The back panel's pictures: the system-FX (and unassigned) view and the insert view. Types
    // without pictures of their own (the empty rack, the SDRAM test, any other) get the empty
    // rack's background in both views.
    QImage GetBackpanelSystemFXBackground(eFXUnitType type);
    QImage GetBackpanelInsertFXBackground(eFXUnitType type);
    // A front panel's picture; the empty rack's for a type without one here.
    QImage GetFXUnitBackground(eFXUnitType type);
    QImage GetNullFXUnitBackground();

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
    std::unique_ptr<cVUMeterLookup> mEchoVULookup;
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

    QHash<QString, QImage> mImages;
    QImage mBorder;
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
    // The FX faders' knob and track.
    QImage GetPitchDoublerFaderKnob();
    QImage GetPitchDoublerFaderTrack();
    QImage GetVocalShiftFXUnitBackground();
    sAffinePotImages* GetVocalShiftAffinePot();
    sAffinePotImages* GetVocalShiftSmallAffinePot();
    cSwitchImages* GetVocalShiftSwitch();

private:
    sFXReverbPitchImageSets& ReverbPitchSets();
    QImage ReverbPitchPicture(const char* path);
    std::shared_ptr<sFXReverbPitchImageSets> mReverbPitch;
};
