#pragma once

// Which groups of processing controls the channel shown on a processing
// section has: EQ (by strip type, the user's permission and the shapes of the
// two outer bands), mic preamp and trim (by the channel's hardware and the
// preamp option) and the input filters. The manager decides; an actuator
// behind the interface receives each decision as one boolean. This system's
// actuator, the net object "Surface Processing Visibilty Actuator", drives no
// control. Nothing creates them yet. They run in their caller's thread; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/ParametricEQType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "Surface/Core/ChannelMapperDiscovery.h"

class cPreAmpOptionDiscovery;
class cRotaryUSBDriver;
class cSurfacePermissionSource;
class cSwitchLEDUSBDriver;

class cProcessingSurfaceVisibilityActuatorInterface
{
public:
    virtual ~cProcessingSurfaceVisibilityActuatorInterface() = default;

    virtual void SetEQControl1Visible(bool visible) = 0;
    virtual void SetEQControl2Visible(bool visible) = 0;
    virtual void SetLowBandWidthVisible(bool visible) = 0;
    virtual void SetLowBandGainVisible(bool visible) = 0;
    virtual void SetHighBandWidthVisible(bool visible) = 0;
    virtual void SetHighBandGainVisible(bool visible) = 0;
    virtual void SetMicPreControl1Visible(bool visible) = 0;
    virtual void SetTrimControl1Visible(bool visible) = 0;
    virtual void SetMicPreControl2Visible(bool visible) = 0;
    virtual void SetTrimControl2Visible(bool visible) = 0;
    virtual void SetFilterControl1Visible(bool visible) = 0;
    virtual void SetFilterControl2Visible(bool visible) = 0;
    virtual void SetFilterControl3Visible(bool visible) = 0;
    virtual void SetFilterControl4Visible(bool visible) = 0;
};

class cProcessingSurfaceVisibilityActuator : public cProcessingSurfaceVisibilityActuatorInterface, public cNetObject
{
public:
    static constexpr const char* kName = "Surface Processing Visibilty Actuator";
    static constexpr UWORD kNumberOfParameters = 17;

    // Neither driver is owned; either may be null.
    cProcessingSurfaceVisibilityActuator(cSwitchLEDUSBDriver* switchLEDs, cRotaryUSBDriver* rotaries);
    ~cProcessingSurfaceVisibilityActuator() override;

    void CreateAssignments() {}
    cSwitchLEDUSBDriver* GetSwitchLEDDriver() const { return mSwitchLEDs; }
    cRotaryUSBDriver* GetRotaryDriver() const { return mRotaries; }
    // This surface has no control to show or hide: every decision is taken and left.
    void SetEQControl1Visible(bool) override {}
    void SetEQControl2Visible(bool) override {}
    void SetLowBandWidthVisible(bool) override {}
    void SetLowBandGainVisible(bool) override {}
    void SetHighBandWidthVisible(bool) override {}
    void SetHighBandGainVisible(bool) override {}
    void SetMicPreControl1Visible(bool) override {}
    void SetTrimControl1Visible(bool) override {}
    void SetMicPreControl2Visible(bool) override {}
    void SetTrimControl2Visible(bool) override {}
    void SetFilterControl1Visible(bool) override {}
    void SetFilterControl2Visible(bool) override {}
    void SetFilterControl3Visible(bool) override {}
    void SetFilterControl4Visible(bool) override {}

private:
    cSwitchLEDUSBDriver* mSwitchLEDs;
    cRotaryUSBDriver* mRotaries;
};

class cProcessingSurfaceVisibilityManager
{
public:
    // None is owned. permissions answers for the current user; null refuses every permission. A missing
    // actuator or channel mapper is traced, and the manager then tells nothing or answers as for no hardware.
    cProcessingSurfaceVisibilityManager(cProcessingSurfaceVisibilityActuatorInterface* actuator,
                                        const cChannelMapperDiscovery* channelMapper,
                                        const cPreAmpOptionDiscovery* preAmpOptions,
                                        const cSurfacePermissionSource* permissions);
    virtual ~cProcessingSurfaceVisibilityManager() = default;

    void UpdateSurfaceControls(cChannelMapperDiscovery::eAudioChannelType channelType, eChannelStripType stripType,
                               UBYTE number, nPEQ::eParametricEQType lowBand, nPEQ::eParametricEQType highBand);
    bool CurrentChannelHasEQPermission(eChannelStripType stripType) const;

private:
    bool Permitted(nPermissions::eUserPermissions permission) const;
    void UpdateEQ(eChannelStripType stripType, nPEQ::eParametricEQType lowBand, nPEQ::eParametricEQType highBand);
    void UpdateLowBand(nPEQ::eParametricEQType type);
    void UpdateHighBand(nPEQ::eParametricEQType type);
    void UpdatePreAmp(cChannelMapperDiscovery::eAudioChannelType channelType, eChannelStripType stripType,
                      UBYTE number);
    void ShowPreAmp(bool micPre, bool trim);
    void ShowFilters(bool visible);

    cProcessingSurfaceVisibilityActuatorInterface* mActuator;
    const cChannelMapperDiscovery* mChannelMapper;
    const cPreAmpOptionDiscovery* mPreAmpOptions;
    const cSurfacePermissionSource* mPermissions;
};
