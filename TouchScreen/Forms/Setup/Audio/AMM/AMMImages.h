#pragma once

// Every picture the automatic mic mixer pages draw with, from the resources
// under ":/AMM/": a picture is loaded, or a switch or pot set built, on the
// first request and kept for the catalogue's life (a picture until a form lets
// it go with DropIfUnheld), so that both screens and every strip share one copy. One catalogue per UI manager holder (ForHolder),
// deleted with it; GUI thread only, no lock. Sets belong to the catalogue:
// callers keep the raw pointer and never delete it.
#include <QImage>
#include <QString>

#include <array>
#include <memory>

class cSwitchImages;
struct sAffinePotImages;

class cAMMImages
{
public:
    enum ePicture
    {
        TOP_PANEL,
        OVERVIEW_NOM_1,
        OVERVIEW_NOM_2,
        OVERVIEW_NOM_4,
        OVERVIEW_REVAVEDU_1,
        OVERVIEW_REVAVEDU_2,
        OVERVIEW_REVAVEDU_4,
        BOTTOM_PANEL,
        SETUP_PANEL,
        NOM_LOGO,
        REVAVEDU_LOGO,
        CONTROL_BACKGROUND_ACTIVE,
        CONTROL_BACKGROUND_DISABLED,
        FADER,
        FADER_KNOB,
        FADER_SELECTED,
        BIG_METER_OFF,
        BIG_METER_ON,
        BIG_METER_BYPASSED,
        BIG_METER_BACKGROUND_AMM1,
        BIG_METER_BACKGROUND_AMM2,
        BIG_METER_BACKGROUND_AMM3,
        BIG_METER_BACKGROUND_AMM4,
        SMALL_METER_OFF,
        SMALL_METER_ON,
        SMALL_METER_DISABLED,
        SPEAKER_OFF,
        PRIORITY_VALUE_BACKGROUND,
        LIST_SELECTION_ARROW,
        ORBITAL_MASK,
        PICTURE_COUNT
    };
    enum eSwitchSet
    {
        SETUP_SWITCH,
        ASSIGN_SWITCH,
        ON_SWITCH,
        CHAIR_SWITCH,
        SOLO_SWITCH,
        BEST_MIC_ON_SWITCH,
        GLOBAL_BYPASS_SWITCH,
        NOM_MODE_SWITCH,
        REVAVEDU_SWITCH,
        FOLLOW_FADER_SWITCH,
        CLOSE_SWITCH,
        BLOCK_SELECT_SWITCH,
        CLEAR_SWITCH,
        SWITCH_SET_COUNT
    };

    cAMMImages();
    ~cAMMImages();
    cAMMImages(const cAMMImages&) = delete;
    cAMMImages& operator=(const cAMMImages&) = delete;

    // The UI manager holder's catalogue, made on first use and deleted with the holder; without a
    // holder, one kept for the program's life.
    static cAMMImages* ForHolder();
    // The resource path of a picture, for tests.
    static const char* PathOf(ePicture picture);

    // A shallow copy; null while the resource cannot be loaded (tried again on the next call).
    QImage GetPicture(ePicture picture);
    // Lets the catalogue's copy go when no caller holds the picture any more, for a large picture
    // shown only now and then; the next GetPicture loads it again, the same picture.
    void DropIfUnheld(ePicture picture);
    // Whether the catalogue holds the picture now.
    bool Holds(ePicture picture) const;
    // The picture's size as its resource gives it, read without loading the picture; empty when the
    // resource cannot be read.
    static QSize SizeOf(ePicture picture);
    cSwitchImages* GetSwitchSet(eSwitchSet set);
    // The text a set's switch shows, and a logo's: drawn over the picture, which has none.
    static QString LabelOf(eSwitchSet set);
    static QString LogoLabelOf(ePicture picture);

    QImage GetTopPanel() { return GetPicture(TOP_PANEL); }
    QImage GetBottomPanel() { return GetPicture(BOTTOM_PANEL); }
    QImage GetSetupPanel() { return GetPicture(SETUP_PANEL); }
    QImage GetNOMLogo() { return GetPicture(NOM_LOGO); }
    QImage GetVIvezoveLogo() { return GetPicture(REVAVEDU_LOGO); }
    QImage GetChannelControlBackgroundActive() { return GetPicture(CONTROL_BACKGROUND_ACTIVE); }
    QImage GetChannelControlBackgroundDisabled() { return GetPicture(CONTROL_BACKGROUND_DISABLED); }
    QImage GetBigMeterOff() { return GetPicture(BIG_METER_OFF); }
    QImage GetBigMeterOn() { return GetPicture(BIG_METER_ON); }
    QImage GetBigMeterBypassed() { return GetPicture(BIG_METER_BYPASSED); }
    QImage GetSmallMeterOff() { return GetPicture(SMALL_METER_OFF); }
    QImage GetSmallMeterOn() { return GetPicture(SMALL_METER_ON); }
    QImage GetSmallMeterDisabled() { return GetPicture(SMALL_METER_DISABLED); }
    QImage GetSpeakerOff() { return GetPicture(SPEAKER_OFF); }
    cSwitchImages* GetSetupSwitch() { return GetSwitchSet(SETUP_SWITCH); }
    cSwitchImages* GetAssignSwitch() { return GetSwitchSet(ASSIGN_SWITCH); }
    cSwitchImages* GetOnSwitch() { return GetSwitchSet(ON_SWITCH); }
    cSwitchImages* GetChairSwitch() { return GetSwitchSet(CHAIR_SWITCH); }
    cSwitchImages* GetSoloSwitch() { return GetSwitchSet(SOLO_SWITCH); }
    cSwitchImages* GetBestMicOnSwitch() { return GetSwitchSet(BEST_MIC_ON_SWITCH); }
    cSwitchImages* GetGlobalBypassSwitch() { return GetSwitchSet(GLOBAL_BYPASS_SWITCH); }

    // The orbital pot sets: 130 steps of 2 degrees, and 9 steps of 29 degrees, both from 230.
    sAffinePotImages* GetOrbitalValueWidgetAffineImages();
    sAffinePotImages* GetOrbitalValueWidgetAffineImages9Steps();

private:
    sAffinePotImages* MakePotSet(std::unique_ptr<sAffinePotImages>& slot, unsigned steps, int degreesPerStep);

    std::array<QImage, PICTURE_COUNT> mPictures;
    std::array<std::unique_ptr<cSwitchImages>, SWITCH_SET_COUNT> mSwitchSets;
    std::unique_ptr<sAffinePotImages> mOrbitalPots;
    std::unique_ptr<sAffinePotImages> mOrbitalPots9Steps;
};
