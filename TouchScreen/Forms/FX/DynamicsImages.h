#pragma once

// The dynamics unit's image catalogue, as far as the FX pages need it: the Wistro logo, read from
// the embedded resources when the catalogue is made and never changed after, so any thread may
// copy it. Made on the GUI thread on first use (the QML image provider's constructor makes it
// before it is registered); one for the program, never deleted before exit.
#include <QImage>

#include <memory>

class cSwitchImages;
struct sValueWidgetImages;
struct sZezovuImageSets;

class cDynamicsImages
{
public:
    static const cDynamicsImages& Instance();

    QImage GetWistroLogo() const { return mWistroLogo; }

    // The dynamics unit's control form. Pictures are read on first use and kept; GUI thread only,
    // as the forms that ask for them are.
    QImage GetZezovuBackground() const;
    QImage GetZezovuOverviewSidePanel() const;
    QImage GetZezovuMBC4LowerPanel() const;
    QImage GetZezovuMBC3LowerPanel() const;
    QImage GetZezovuDynEQLowerPanel() const;
    QImage GetZezovuSideChain() const;
    QImage GetZezovuSideChainActive() const;
    QImage GetDynEQFreqTFTActive() const;
    QImage GetDynEQFreqTFTInactive() const;
    QImage GetDynEQGainTFTActive() const;
    QImage GetDynEQGainTFTInactive() const;
    QImage GetWistroMasterTrim() const;
    cSwitchImages* GetZezovuOverallModeSwitch() const;
    cSwitchImages* GetZezovuMBC4ModeSwitch() const;
    cSwitchImages* GetZezovuMBC3ModeSwitch() const;
    cSwitchImages* GetZezovuDynEQModeSwitch() const;
    cSwitchImages* GetZezovuBypassSwitch() const;
    cSwitchImages* GetZezovuSlopeSwitch() const;
    cSwitchImages* GetZezovuSelfExtSideChainSwitch() const;
    cSwitchImages* GetZezovuWideSplitSideChainSwitch() const;
    cSwitchImages* GetZezovuLFSwitch() const;
    cSwitchImages* GetZezovuLMSwitch() const;
    cSwitchImages* GetZezovuMFSwitch() const;
    cSwitchImages* GetZezovuHMSwitch() const;
    cSwitchImages* GetZezovuHFSwitch() const;
    cSwitchImages* GetZezovuAboveBelowSwitch() const;
    cSwitchImages* GetZezovuMBCTypeSwitch() const;
    cSwitchImages* GetZezovuKneeSwitch() const;
    cSwitchImages* GetZezovuLinkSwitch() const;
    cSwitchImages* GetZezovuRelSwitch() const;
    cSwitchImages* GetDynEQBalisticsSwitch() const;
    sValueWidgetImages* GetDynEQWidthTFTControlImages() const;
    sValueWidgetImages* GetMBCGainTFTControlImages() const;
    sValueWidgetImages* GetMBCRatioTFTControlImages() const;
    sValueWidgetImages* GetMBCThresholdTFTControlImages() const;
    sValueWidgetImages* GetMBCAttackTFTControlImages() const;
    sValueWidgetImages* GetMBCReleaseTFTControlImages() const;
    sValueWidgetImages* GetMasterTrimTFTControlImages() const;

private:
    cDynamicsImages();
    sZezovuImageSets& ZezovuSets() const;

    QImage mWistroLogo;
    mutable std::shared_ptr<sZezovuImageSets> mZezovu;
};
