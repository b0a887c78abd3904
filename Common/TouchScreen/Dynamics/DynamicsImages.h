#pragma once

// The pictures of the dynamics unit's control form, its graphs and the dynamics logo, all under
// ":/DynamicsImages/": single pictures loaded on their getter's first call, switch and value-box
// sets built on theirs, each kept for the catalogue's life and shared by every user (sets stay the
// catalogue's; callers never delete them). One per UI manager holder, made by its image-cache
// rebuild; users ask Instance() each time and keep no pointer to it. GUI thread, except
// GetImageProviderLogo, which any thread may call. The getters are const and the slots mutable, so
// that callers may hold the catalogue by const reference; a call may still fill a slot.
#include <QImage>

class cSwitchImages;
struct sValueWidgetImages;

class cDynamicsImages
{
public:
    enum eImage
    {
        WISTRO_LOGO,
        WISTRO_LOGO_SMALL,
        WISTRO_LOGO_TINY,
        ZEZOVU_BACKGROUND,
        ZEZOVU_OVERVIEW_SIDE_PANEL,
        ZEZOVU_MBC4_LOWER_PANEL,
        ZEZOVU_MBC3_LOWER_PANEL,
        ZEZOVU_DYN_EQ_LOWER_PANEL,
        ZEZOVU_SIDE_CHAIN,
        ZEZOVU_SIDE_CHAIN_ACTIVE,
        WISTRO_MASTER_TRIM,
        DYN_EQ_FREQ_TFT_ACTIVE,
        DYN_EQ_FREQ_TFT_INACTIVE,
        DYN_EQ_GAIN_TFT_ACTIVE,
        DYN_EQ_GAIN_TFT_INACTIVE,
        ZEZOVU_TFT_HOLLOW_CENTRE_16,
        IMAGE_COUNT
    };
    enum eSwitchSet
    {
        ZEZOVU_BYPASS_SWITCH,
        ZEZOVU_SELF_EXT_SIDE_CHAIN_SWITCH,
        ZEZOVU_WIDE_SPLIT_SIDE_CHAIN_SWITCH,
        ZEZOVU_OVERALL_MODE_SWITCH,
        ZEZOVU_DYN_EQ_MODE_SWITCH,
        ZEZOVU_MBC4_MODE_SWITCH,
        ZEZOVU_MBC3_MODE_SWITCH,
        ZEZOVU_LF_SWITCH,
        ZEZOVU_LM_SWITCH,
        ZEZOVU_MF_SWITCH,
        ZEZOVU_HM_SWITCH,
        ZEZOVU_HF_SWITCH,
        ZEZOVU_LINK_SWITCH,
        ZEZOVU_REL_SWITCH,
        ZEZOVU_SLOPE_SWITCH,
        ZEZOVU_KNEE_SWITCH,
        ZEZOVU_MBC_TYPE_SWITCH,
        ZEZOVU_ABOVE_BELOW_SWITCH,
        DYN_EQ_BALISTICS_SWITCH,
        SWITCH_SET_COUNT
    };
    enum eValueSet
    {
        MASTER_TRIM_TFT_CONTROL,
        MBC_THRESHOLD_TFT_CONTROL,
        MBC_GAIN_TFT_CONTROL,
        MBC_RATIO_TFT_CONTROL,
        MBC_ATTACK_TFT_CONTROL,
        MBC_RELEASE_TFT_CONTROL,
        DYN_EQ_WIDTH_TFT_CONTROL,
        VALUE_SET_COUNT
    };

    // The holder's current catalogue; without a holder, one of the program's own.
    static cDynamicsImages& Instance();
    // Any thread: the full-size logo as the last cache rebuild loaded it on the GUI thread (loaded
    // here, never stored in a catalogue, when no rebuild has run).
    static QImage GetImageProviderLogo();
    // The resource path of each picture, for tests and the art script's check.
    static const char* ImagePath(eImage image);

    cDynamicsImages();
    ~cDynamicsImages();
    cDynamicsImages(const cDynamicsImages&) = delete;
    cDynamicsImages& operator=(const cDynamicsImages&) = delete;

    // GUI thread: fills the full-size logo's slot and hands a copy to the QML image provider.
    void PublishLogoForImageProvider() const;

    QImage GetImage(eImage image) const;
    cSwitchImages* GetSwitchSet(eSwitchSet set) const;
    sValueWidgetImages* GetValueSet(eValueSet set) const;

    QImage GetWistroLogo() const { return GetImage(WISTRO_LOGO); }
    QImage GetWistroLogoSmall() const { return GetImage(WISTRO_LOGO_SMALL); }
    QImage GetWistroLogoTiny() const { return GetImage(WISTRO_LOGO_TINY); }
    QImage GetZezovuBackground() const { return GetImage(ZEZOVU_BACKGROUND); }
    QImage GetZezovuOverviewSidePanel() const { return GetImage(ZEZOVU_OVERVIEW_SIDE_PANEL); }
    QImage GetZezovuMBC4LowerPanel() const { return GetImage(ZEZOVU_MBC4_LOWER_PANEL); }
    QImage GetZezovuMBC3LowerPanel() const { return GetImage(ZEZOVU_MBC3_LOWER_PANEL); }
    QImage GetZezovuDynEQLowerPanel() const { return GetImage(ZEZOVU_DYN_EQ_LOWER_PANEL); }
    QImage GetZezovuSideChain() const { return GetImage(ZEZOVU_SIDE_CHAIN); }
    QImage GetZezovuSideChainActive() const { return GetImage(ZEZOVU_SIDE_CHAIN_ACTIVE); }
    QImage GetWistroMasterTrim() const { return GetImage(WISTRO_MASTER_TRIM); }
    QImage GetDynEQFreqTFTActive() const { return GetImage(DYN_EQ_FREQ_TFT_ACTIVE); }
    QImage GetDynEQFreqTFTInactive() const { return GetImage(DYN_EQ_FREQ_TFT_INACTIVE); }
    QImage GetDynEQGainTFTActive() const { return GetImage(DYN_EQ_GAIN_TFT_ACTIVE); }
    QImage GetDynEQGainTFTInactive() const { return GetImage(DYN_EQ_GAIN_TFT_INACTIVE); }
    QImage GetZezovuTFTHollowCentre16() const { return GetImage(ZEZOVU_TFT_HOLLOW_CENTRE_16); }

    cSwitchImages* GetZezovuBypassSwitch() const { return GetSwitchSet(ZEZOVU_BYPASS_SWITCH); }
    cSwitchImages* GetZezovuSelfExtSideChainSwitch() const { return GetSwitchSet(ZEZOVU_SELF_EXT_SIDE_CHAIN_SWITCH); }
    cSwitchImages* GetZezovuWideSplitSideChainSwitch() const
    {
        return GetSwitchSet(ZEZOVU_WIDE_SPLIT_SIDE_CHAIN_SWITCH);
    }
    cSwitchImages* GetZezovuOverallModeSwitch() const { return GetSwitchSet(ZEZOVU_OVERALL_MODE_SWITCH); }
    cSwitchImages* GetZezovuDynEQModeSwitch() const { return GetSwitchSet(ZEZOVU_DYN_EQ_MODE_SWITCH); }
    cSwitchImages* GetZezovuMBC4ModeSwitch() const { return GetSwitchSet(ZEZOVU_MBC4_MODE_SWITCH); }
    cSwitchImages* GetZezovuMBC3ModeSwitch() const { return GetSwitchSet(ZEZOVU_MBC3_MODE_SWITCH); }
    cSwitchImages* GetZezovuLFSwitch() const { return GetSwitchSet(ZEZOVU_LF_SWITCH); }
    cSwitchImages* GetZezovuLMSwitch() const { return GetSwitchSet(ZEZOVU_LM_SWITCH); }
    cSwitchImages* GetZezovuMFSwitch() const { return GetSwitchSet(ZEZOVU_MF_SWITCH); }
    cSwitchImages* GetZezovuHMSwitch() const { return GetSwitchSet(ZEZOVU_HM_SWITCH); }
    cSwitchImages* GetZezovuHFSwitch() const { return GetSwitchSet(ZEZOVU_HF_SWITCH); }
    cSwitchImages* GetZezovuLinkSwitch() const { return GetSwitchSet(ZEZOVU_LINK_SWITCH); }
    cSwitchImages* GetZezovuRelSwitch() const { return GetSwitchSet(ZEZOVU_REL_SWITCH); }
    cSwitchImages* GetZezovuSlopeSwitch() const { return GetSwitchSet(ZEZOVU_SLOPE_SWITCH); }
    cSwitchImages* GetZezovuKneeSwitch() const { return GetSwitchSet(ZEZOVU_KNEE_SWITCH); }
    cSwitchImages* GetZezovuMBCTypeSwitch() const { return GetSwitchSet(ZEZOVU_MBC_TYPE_SWITCH); }
    cSwitchImages* GetZezovuAboveBelowSwitch() const { return GetSwitchSet(ZEZOVU_ABOVE_BELOW_SWITCH); }
    cSwitchImages* GetDynEQBalisticsSwitch() const { return GetSwitchSet(DYN_EQ_BALISTICS_SWITCH); }

    sValueWidgetImages* GetMasterTrimTFTControlImages() const { return GetValueSet(MASTER_TRIM_TFT_CONTROL); }
    sValueWidgetImages* GetMBCThresholdTFTControlImages() const { return GetValueSet(MBC_THRESHOLD_TFT_CONTROL); }
    sValueWidgetImages* GetMBCGainTFTControlImages() const { return GetValueSet(MBC_GAIN_TFT_CONTROL); }
    sValueWidgetImages* GetMBCRatioTFTControlImages() const { return GetValueSet(MBC_RATIO_TFT_CONTROL); }
    sValueWidgetImages* GetMBCAttackTFTControlImages() const { return GetValueSet(MBC_ATTACK_TFT_CONTROL); }
    sValueWidgetImages* GetMBCReleaseTFTControlImages() const { return GetValueSet(MBC_RELEASE_TFT_CONTROL); }
    sValueWidgetImages* GetDynEQWidthTFTControlImages() const { return GetValueSet(DYN_EQ_WIDTH_TFT_CONTROL); }

private:
    mutable QImage mImages[IMAGE_COUNT];
    mutable cSwitchImages* mSwitchSets[SWITCH_SET_COUNT] = {};
    mutable sValueWidgetImages* mValueSets[VALUE_SET_COUNT] = {};
};
