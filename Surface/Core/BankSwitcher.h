#pragma once

// One fader bank of the surface: a row of strip positions that shows one of
// six layers of channel strips at a time. It keeps, per layer and position,
// the key of the strip assigned there (stored, with the per-position freeze
// layers, in the surface's non-volatile area), the current layer, a spill in
// use, the FX short flags and the bank's selected channel, and answers status
// requests so that its assignments go into scenes and shows. It owns the
// bank's fader, rotaries and switches objects and one channel listener a
// position, which drives that position's strip display. Created and
// destroyed by the bank switcher manager under the message-poll lock;
// messages, ticks and the manager's calls arrive on the syscall thread; no
// lock of its own.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripListeners.h"

#include <memory>
#include <string>
#include <vector>

class cBankSwitcherManager;
class cChannelStripControl;
class cDisplayADriver;
class cGateCompControl;
class cPEQBandControl;
class cNonVolatileStorageManager;
class cSurfaceChannels;
class cSwitchLEDUSBDriver;

// What the spill logic asks of a bank.
class cBankSwitcherSpillInterface
{
public:
    virtual ~cBankSwitcherSpillInterface() = default;
    virtual UBYTE GetNumberOfStrips() const = 0;
    virtual std::vector<sChannelStripKey> GetStripConfigs() const = 0;
    virtual void RemoveSpillConfig() = 0;
    virtual void UseSpillConfig(const std::vector<sChannelStripKey>& keys) = 0;
    virtual void SetCurrentLayer(UBYTE layer) = 0;
    virtual UBYTE GetChannelStripFreezeLayer(UBYTE position) const = 0;
};

class cBankSwitcher : public cNetObject, public cBankSwitcherSpillInterface
{
public:
    static constexpr UWORD SENTINEL_BEGINNING = 0xC0E4;
    static constexpr UWORD SENTINEL_END = 0xBA5F;
    static constexpr UBYTE BANK_SWITCHER_VERSION = 1;
    static constexpr UBYTE kLaidOutPositions = 12;
    static constexpr UBYTE kMaximumLayers = 6;
    static constexpr UBYTE kNotFrozen = 0xFF;
    static constexpr UBYTE kNumberOfFXShortFlags = 16;
    static constexpr UWORD kNumberOfParameters = 86;
    static constexpr UWORD kStatusLength = 2 + kMaximumLayers * kLaidOutPositions * 2;

    static constexpr UWORD CHANNEL_STRIP_SETTINGS_PARAMETER = 0x1000;
    static constexpr UWORD CURRENT_LAYER_PARAMETER = 0x1002;
    static constexpr UWORD GEQ_ON_FADERS_PARAMETER = 0x1003;
    static constexpr UWORD LAYER_SWITCH_PARAMETER = 0x1004;
    static constexpr UWORD FIRST_FX_RETURN_SHORT_PARAMETER = 0x1008;
    static constexpr UWORD FIRST_FX_SEND_SHORT_PARAMETER = 0x1018;
    static constexpr UWORD FIRST_FREEZE_PARAMETER = 0x1028;
    static constexpr UWORD FIRST_PRE_POST_PARAMETER = 0x1034;
    static constexpr UWORD SETTINGS_WITH_FREEZE_PARAMETER = 0x1040;
    static constexpr UWORD FIRST_RESET_GEQ_FADER_PARAMETER = 0x1041;
    static constexpr UWORD SPILT_PARAMETER = 0x104D;
    static constexpr UWORD SPILL_CONFIGURATION_PARAMETER = 0x104E;
    static constexpr UWORD FIRST_PEAK_LED_PARAMETER = 0x104F;
    static constexpr UWORD SELECTED_CHANNEL_PARAMETER = 0x1055;

    // displays: the display driver of the bank's first position (or null); storage must outlive the
    // bank switcher. numberOfLayers is at most 6 and numberOfStrips at most 12.
    cBankSwitcher(const char* name, cBankSwitcherManager* manager, cSwitchLEDUSBDriver* switchLEDs, eBank bank,
                  cDisplayADriver** displays, cNonVolatileStorageManager& storage, UBYTE numberOfStrips,
                  UBYTE firstStrip, UBYTE numberOfLayers, cSurfaceChannels* surfaceChannels,
                  UBYTE numberOfMasterStrips, bool masterStripsMode, bool carriesMasterStrips);
    ~cBankSwitcher() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ActionTick() override;

    void InitialEnquiryComplete();
    void CreateAssignments();
    // The manager's active rotary function changed: the rotaries show that row and the faders take the
    // hide-sends rule again.
    void ActiveRotaryChange(UBYTE function);

    // The spill logic's view.
    UBYTE GetNumberOfStrips() const override { return mNumberOfStrips; }
    std::vector<sChannelStripKey> GetStripConfigs() const override;
    void RemoveSpillConfig() override { UseSpillConfig({}); }
    void UseSpillConfig(const std::vector<sChannelStripKey>& keys) override;
    // Sets the layer shown (the spill layer while spilled) and publishes it; no linked-layer follow.
    void SetCurrentLayer(UBYTE layer) override;
    UBYTE GetChannelStripFreezeLayer(UBYTE position) const override;

    eBank GetBank() const { return mBank; }
    UBYTE GetFirstStrip() const { return mFirstStrip; }
    UBYTE GetNumberOfLayers() const { return mNumberOfLayers; }
    UBYTE GetEffectiveCurrentLayer() const { return mSpill.empty() ? mCurrentLayer : mSpillLayer; }
    // Stored key of a layer and position; none outside the bank.
    sChannelStripKey GetKey(UBYTE layer, UBYTE position) const;
    // The key the position shows now: its frozen layer's, else the effective current layer's;
    // a spill's while one is in use; hidden FX sends and returns show as none.
    sChannelStripKey GetShownKey(UBYTE position) const;
    bool IsFrozen(UBYTE position) const { return GetChannelStripFreezeLayer(position) != kNotFrozen; }
    bool IsMasterStrip(UBYTE position) const;
    bool CarriesMasterStrips() const { return mCarriesMasterStrips; }
    bool IsStorageInitialised() const { return mStorageInitialised; }
    sChannelStripKey GetSelectedChannel() const { return mSelectedChannel; }
    UBYTE GetSelectedChannelMixNumber() const { return mSelectedMixNumber; }
    // Makes a strip the bank's selected channel and publishes it; none selects the unused strip.
    void SelectChannel(sChannelStripKey key, UBYTE mixNumber);
    // 0: the graphic EQ is not on the faders. Setting it publishes GEQ_ON_FADERS_PARAMETER when
    // the graphic EQ goes on or off the faders, so the layer keys go dark or light again.
    UBYTE GetGEQPage() const { return mGEQPage; }
    void SetGEQPage(UBYTE page);
    // False for an FX send or return the engine does not mark short: hidden on the faders.
    bool IsVisible(sChannelStripKey key) const;
    cBankFader* GetFader() const { return mFader.get(); }
    cBankRotaries* GetRotaries() const { return mRotaries.get(); }
    cBankSwitches* GetSwitches() const { return mSwitches.get(); }
    // The binding that drives a position's strip display; null past the last position.
    cStripListenerChannel* GetChannelListener(UBYTE position) const;
    // The bank's twelve PEQ rotary controls; null past the last.
    cPEQBandControl* GetPEQBandControl(UBYTE index) const;
    // The bank's twelve gate/compressor rotary controls; null past the last.
    cGateCompControl* GetGateCompControl(UBYTE index) const;

    void SetFreezeStrip(UBYTE position, bool on);
    void ResetFreezes();
    void SetMasterStripsMode(bool on);
    void SetPAFLLinks(bool toSelect, bool inputToMix, bool mixToMix);
    void SetRecallFilter(bool filterStripAssignments) { mRecallFilter = filterStripAssignments; }
    // Where no engine discovery object gave it at construction.
    void SetEngineUnitType(eUnitType unitType) { mEngineUnitType = unitType; }
    void SetInputConfiguration(const sIPStereoConfigurationData& configuration) { mInputConfiguration = configuration; }
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration);
    // Writes the first-start layout of this bank into the stored keys and unfreezes every position.
    void ResetChannelStripSettings();
    // A DCA strip's mix press, handed to the manager with this bank and its layer.
    void SpillDCA(sChannelStripKey key, UBYTE mixNumber, UBYTE position);

    // Resolves every layer's keys (a spill's while one is in use) to the channel list's strips, then gives
    // every position its controllers.
    void ReloadStrips();
    // The strip loaded at a layer and position; the unused strip for a key that names none.
    cChannelStripControl* GetLoadedStrip(UBYTE layer, UBYTE position) const;
    // The strip a position shows now (the GEQ channel at its position while the GEQ is on the faders);
    // null only without a channel list.
    cChannelStripControl* GetChannelStripControl(UBYTE position) const;
    // Gives every position the rotary, switches, fader and channel-display controllers of what it shows now.
    void UpdateControllers();
    // A rebuild of the channel list: every position rests on the dummies until it finishes.
    void StartConfigurationChange();
    void FinishConfigurationChange();
    // A strip is being deleted: nothing here keeps pointing at it.
    void StripGone(const cChannelStripControl* strip);

    // The status message (method 2 data); SetStatus refuses a short or foreign message whole.
    void FillStatus(cJVNetMessage& message) const;
    bool SetStatus(const cJVNetMessage& message, bool force);

    // The surface's strip-type counts; false for a type the surface has no strips of.
    static bool IsKnownKey(UBYTE type, UBYTE number);

private:
    bool TakeStorage(cNonVolatileStorageManager& storage);
    void ClearSettings();
    sChannelStripKey& Slot(UWORD slot);
    sChannelStripKey SlotKey(UWORD slot) const;
    UWORD NumberOfSlots() const { return UWORD(mNumberOfLayers) * mNumberOfStrips; }
    bool ValidPosition(UWORD method, UWORD first, UBYTE& position) const;

    void ReceiveChannelStripSettings(cJVNetMessage& message);
    void ReceiveLayer(cJVNetMessage& message);
    void ReceiveFXShort(const cJVNetMessage& message, bool send);
    void ReceiveSelectedChannel(const cJVNetMessage& message);
    void ReceiveStatusMethod(cJVNetMessage& message);
    bool ReceiveRefused(const cJVNetMessage& message);
    bool ReadKeys(const cJVNetMessage& message, int offset, UWORD count, std::vector<sChannelStripKey>& keys) const;

    void Publish(UWORD method, cJVNetMessage& message);
    void PublishByte(UWORD method, UBYTE value);
    void PublishLayer() { PublishByte(CURRENT_LAYER_PARAMETER, GetEffectiveCurrentLayer()); }
    void PublishSettings();
    void PublishVisibleSettings();
    void PublishSpill();
    void FillSettings(cJVNetMessage& message) const;
    void FillVisibleSettings(cJVNetMessage& message) const;
    bool ValueOf(UWORD method, cJVNetMessage& value) const;
    void Reply(const cJVNetMessage& request, UWORD method, bool withStatus);
    cChannelStripControl* ResolveKey(sChannelStripKey key) const;
    cChannelStripControl* UnusedStrip() const;
    cChannelStripControl* SelectedStrip() const;
    bool InConfigurationChange() const;
    bool IsHidden(const cChannelStripControl* strip) const;
    // The position that shows the GEQ channel on this unit and bank; none past the positions.
    UBYTE GEQChannelPosition() const;
    cChannelStripControl* GEQChannelAt(UBYTE position) const;
    cStripListenerRotaryInterface* RotaryControllerAt(UBYTE position);
    cStripListenerSwitchesInterface* SwitchesControllerAt(UBYTE position);
    cStripListenerFaderInterface* FaderControllerAt(UBYTE position);
    cStripListenerChannelInterface* ChannelControllerAt(UBYTE position) const;
    nRotaryMode::eRotaryMode ActiveRotaryMode() const;
    bool ScanPeaks(UBYTE layer) const;

    cBankSwitcherManager* mManager;
    eBank mBank;
    UBYTE mNumberOfStrips;
    UBYTE mFirstStrip;
    UBYTE mNumberOfLayers;
    UBYTE mNumberOfMasterStrips;
    bool mMasterStripsMode;
    bool mCarriesMasterStrips;
    eUnitType mEngineUnitType = UNIT_TYPE_UNKNOWN;
    sIPStereoConfigurationData mInputConfiguration;
    UBYTE mNumberOfMonoFXSends = 0;

    UWORD* mStartSentinel = nullptr;
    sChannelStripKey* mSettings = nullptr;
    UBYTE* mFreezeLayers = nullptr;
    UWORD* mEndSentinel = nullptr;
    bool mStorageInitialised = false;
    // Stands in for the area when the storage could not give a block.
    std::vector<sChannelStripKey> mUnstoredSettings;
    std::vector<UBYTE> mUnstoredFreezeLayers;

    UBYTE mCurrentLayer = 0;
    UBYTE mSpillLayer = 0;
    std::vector<sChannelStripKey> mSpill;
    bool mFXReturnShort[kNumberOfFXShortFlags] = {};
    bool mFXSendShort[kNumberOfFXShortFlags] = {};
    bool mPAFLToSelect = false;
    bool mInputPAFLToMix = false;
    bool mMixPAFLToMix = false;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    sChannelStripKey mSelectedChannel;
    UBYTE mSelectedMixNumber = 0;
    UBYTE mGEQPage = 0;
    cSurfaceChannels* mChannels;
    // L rows of N loaded strips, empty until the initial enquiry completes.
    std::vector<std::vector<cChannelStripControl*>> mLoaded;
    bool mConfigurationChange = false;

    cDummyRotaryController mDummyRotary;
    cDummySwitchesController mDummySwitches;
    cDummyFaderController mDummyFader;
    std::unique_ptr<cBankRotaries> mRotaries;
    std::unique_ptr<cBankSwitches> mSwitches;
    std::unique_ptr<cBankFader> mFader;
    std::vector<std::unique_ptr<cStripListenerChannel>> mChannelListeners;
    std::vector<std::unique_ptr<cPEQBandControl>> mPEQBands;
    std::vector<std::unique_ptr<cGateCompControl>> mGateComps;
};
