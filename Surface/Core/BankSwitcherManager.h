#pragma once

// The surface's bank switcher manager: the net object "Bank Switcher
// Manager" with the settings shared by the banks (kept in its stored block),
// the selected mix (0x1005, three bytes: key type, key number, mix number),
// the active rotary row (0x1009, linked both ways with the encoder-function
// keys and not passed on),
// the spill settings (0x1015..0x101D), the master-strips mode (0x101E) and
// the pan-refused notice (0x1022, no data); each value parameter hands its value to a new subscriber. The
// surface form owns the surface channel list, the spill manager, the banks
// and, from the initial enquiry, the surface channel colours; the test form
// (no storage) keeps only the list of live strips that a mix selection
// reaches. It keeps the six rotary-row functions and the surface's copy of
// the engine's follow-pan list ("Surface Follow Pan Settings", linked from
// the engine's "Follow Pan Settings"). Created and deleted by its surface
// under the message-poll lock; messages and strip calls reach it on the
// syscall thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/Strips/StripListeners.h"
#include "Surface/Core/SurfaceFollowPanSettings.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class cBankSwitcher;
class cChannelStripControl;
class cGEQBandControl;
class cSpillManager;
class cSurfaceChannelColours;
class cSurfaceChannels;
class cDisplayADriver;
class cKessrinStatusManager;
class cNonVolatileStorageManager;
class cPortBSocketType;
class cStageBoxDiscoveryObjectBase;
class cSwitchLEDUSBDriver;

// Who answers the strips' permission questions: the application running the surface.
class cStripPermissionsInterface
{
public:
    virtual ~cStripPermissionsInterface() = default;
    virtual bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const = 0;
    virtual void NotifyPermissionBlocked() = 0;
};

class cBankSwitcherManagerInterface
{
public:
    virtual ~cBankSwitcherManagerInterface() = default;
    virtual void SelectDefaultMixChannel() = 0;
    virtual sChannelStripKey GetSelectedMixChannel() const = 0;
    virtual void SendSpillChannelMessage() = 0;
};

class cBankSwitcherManager : public cNetObject, public cBankSwitcherManagerInterface, public cPreAmpLinks
{
public:
    static constexpr const char* kName = "Bank Switcher Manager";
    // The PAFL links (one boolean byte each), stored and handed to every bank.
    static constexpr UWORD LINK_PAFL_TO_SELECT_PARAMETER = 0x1001;
    static constexpr UWORD LINK_INPUT_PAFL_TO_MIX_PARAMETER = 0x1002;
    static constexpr UWORD LINK_MIX_PAFL_TO_MIX_PARAMETER = 0x1003;
    // In: GEQ page (0 = off), GEQ channel type and number.
    static constexpr UWORD FLIP_FADER_GEQ_PARAMETER = 0x1004;
    static constexpr UBYTE kNumberOfGEQPages = 4;
    static constexpr UWORD SELECTED_MIX_PARAMETER = 0x1005;
    // Any data: every bank unfreezes all its strips (a show recall sends it).
    static constexpr UWORD RESET_FREEZES_PARAMETER = 0x1006;
    static constexpr UWORD SHOW_PEAK_BAND_PARAMETER = 0x1007;
    // The rotary row every bank shows (one byte, 0..5); two-way with the encoder-function keys.
    static constexpr UWORD ACTIVE_ROTARY_FUNCTION_PARAMETER = 0x1009;
    // The touch screens' custom rotary rows 3..5, one parameter each: mode, target key type and
    // number, a value byte (0 here). A new subscriber hears the row at once.
    static constexpr UWORD CUSTOM_ROTARY_PARAMETER = 0x100D;
    static constexpr UBYTE kFirstCustomRotaryRow = 3;
    static constexpr UBYTE kNumberOfCustomRotaries = 3;
    static constexpr UWORD kCustomRotaryLength = 4;
    static constexpr const char* kEncoderFunctionSwitchManagerName = "Control Surface Encoder Function Switch Manager";
    static constexpr UWORD PAFL_NUMBER_PARAMETER = 0x1012;
    static constexpr UWORD HOME_KEY_PARAMETER = 0x1013;
    static constexpr UWORD SPILL_MODE_ACTIVE_PARAMETER = 0x1015;
    static constexpr UWORD SPILL_ORDER_PARAMETER = 0x1016;
    static constexpr UWORD SPILL_LAYOUT_PARAMETER = 0x1017;
    static constexpr UWORD SPILL_BANK_LEFT_PARAMETER = 0x1018;
    static constexpr UWORD SPILL_BANK_RIGHT_PARAMETER = 0x1019;
    static constexpr UWORD SPILL_CHANNEL_PARAMETER = 0x101A;
    static constexpr UWORD SPILL_DIRECTION_PARAMETER = 0x101B;
    static constexpr UWORD SPILL_KEEP_FROZEN_PARAMETER = 0x101C;
    static constexpr UWORD SPILL_PLACE_SOFTKEY_DCA_PARAMETER = 0x101D;
    static constexpr UWORD MASTER_STRIPS_MODE_PARAMETER = 0x101E;
    // The touch screens' surface preferences, one flag byte each, two-way.
    static constexpr UWORD SINGLE_SELECT_PARAMETER = 0x101F;
    static constexpr UWORD PARAMETER_ON_LCD_PARAMETER = 0x1020;
    static constexpr UWORD FADER_TOUCH_ENABLE_PARAMETER = 0x1021;
    static constexpr UWORD PAN_INHIBITED_PARAMETER = 0x1022;
    static constexpr UWORD kNumberOfParameters = PAN_INHIBITED_PARAMETER - 0x1000 + 1;
    static constexpr UBYTE kNoBank = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 0x910F;
    static constexpr UWORD SENTINEL_END = 0x91FF;
    static constexpr UBYTE NUMBER_OF_MASTER_STRIPS = 4;
    static constexpr UBYTE kNumberOfLayers = 6;
    static constexpr UBYTE kNumberOfBanks = 2;
    static constexpr UBYTE kStatusVersion1Length = 43;
    static constexpr UBYTE kStatusLength = 45;
    static constexpr UBYTE kStatusVersion = 2;

    // One rotary row's function; a send-level row also names the mix it sends to.
    struct sRotaryRow
    {
        nRotaryMode::eRotaryMode mMode;
        sChannelStripKey mTarget;
    };

    // enginePrefix: put in front of the engine's object names.
    explicit cBankSwitcherManager(const char* enginePrefix = "");
    // The surface's form. Accepted null until their classes are here: switchLEDs, displays,
    // expanders, portBSocketTypes and hardware; engine may be null (empty prefix, the
    // configuration set through SetMixerConfiguration). The storage block comes with the spill settings.
    cBankSwitcherManager(cStageBoxDiscoveryObjectBase* engine, cSwitchLEDUSBDriver* switchLEDs,
                         cDisplayADriver** displays, cKessrinStatusManager* expanders,
                         cPortBSocketType** portBSocketTypes, cNonVolatileStorageManager& storage,
                         cSurfaceHardwareDiscoveryBase* hardware, const char* prefix);
    ~cBankSwitcherManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    cStageBoxDiscoveryObjectBase* GetEngine() const { return mEngine; }
    const std::string& GetEnginePrefix() const { return mEnginePrefix; }
    const std::string& GetOptionalPrefix() const { return mOptionalPrefix; }

    // The banks in bank order; empty for a manager built without storage.
    UBYTE GetNumberOfBankSwitchers() const { return UBYTE(mBankSwitchers.size()); }
    cBankSwitcher* GetBankSwitcher(UBYTE bank) const;
    // A bank's layer changed by a message: linked banks follow.
    void BankLayerChanged(eBank bank);
    bool IsLayerLinked(eBank bank) const;
    bool GetMasterStripsMode() const;
    // A channel selected on one bank is selected on every bank.
    bool GetSingleChannelSelectMode() const;
    bool IsStorageBacked() const { return mStored; }

    // The status message (method 2 data), and its restore; a status of a foreign version or
    // of a length other than its version's is refused before anything is applied.
    void FillStatus(cJVNetMessage& message) const;
    bool SetStatus(const cJVNetMessage& message);
    bool GetShowPeakBand() const { return mShowPeakBand; }
    const cSurfaceFollowPanSettings& GetFollowPanSettings() const { return *mFollowPanSettings; }

    // Selection of the mix whose sends the strips show.
    void SelectDefaultMixChannel() override;
    sChannelStripKey GetSelectedMixChannel() const override { return mSelectedMix; }
    UBYTE GetSelectedMixNumber() const { return mSelectedMixNumber; }
    void SendSpillChannelMessage() override;
    void SelectMixChannel(sChannelStripKey key, UBYTE mixNumber);
    void SpillDCA(sChannelStripKey key, UBYTE mixNumber, eBank bank, UBYTE layer, UBYTE position);
    void InformDCAAssign(UBYTE dca);
    // A bank's own layout changed: a spill in strip order follows.
    void VisibleChannelStripSettingsUpdated();
    // The home action: no spill, the default mix, every bank on layer 0.
    void HomeKeyPresssed();
    sChannelStripKey GetDefaultMixChannel() const { return mDefaultMix; }

    // The row the rotaries show; a stored value out of range reads as row 0.
    UBYTE GetActiveRotaryFunction() const;
    // Sends stay off the faders while the no-sends flag is set or the active row puts them on the rotaries.
    bool SendsOnFadersHidden() const;
    // Stores the row and lets every bank show it; false (traced) for a row out of range.
    bool SetActiveRotaryFunction(UBYTE function);

    // Rows 0..5; a row out of range answers NONE.
    nRotaryMode::eRotaryMode GetRotaryMode(UBYTE row) const;
    sChannelStripKey GetRotaryTarget(UBYTE row) const;
    // Sets a row's function and tells every strip to show it.
    void SetRotaryRow(UBYTE row, nRotaryMode::eRotaryMode mode, sChannelStripKey target);

    bool IsMixNumberFollowPanOn(UBYTE mix) const;
    void SendPanInhibitedNotificationMessage();
    // Uncoloured until the channel colours exist.
    eRGBLEDColours GetChannelColour(sChannelStripKey key) const;
    void UpdateChannelColours();

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration);
    // Each ends a spill, rebuilds the strips (a recall's mixer configuration waits for its input
    // configuration) and selects the default mix.
    void NewMixerConfiguration(bool showRecall);
    void NewInputConfiguration();
    void ShowRecalling();
    // Every bank shows its strips afresh, as after a layer change.
    void UpdateSurfaceToNewLayer();

    // Null for the test form.
    cSurfaceChannels* GetSurfaceChannels() const { return mChannels.get(); }
    cSpillManager* GetSpillManager() const { return mSpill.get(); }
    cSurfaceChannelColours* GetChannelColours() const { return mColours.get(); }

    // The engine has answered: takes the surface's mapper discovery (null for none), which re-links the
    // strips' preamps through this manager, and lets it make its links.
    void InitialEnquiryComplete(cHV5000ChannelMapperDiscovery* channelMapper);
    cHV5000ChannelMapperDiscovery* GetChannelMapperDiscovery() const { return mChannelMapper; }
    // The strips' side of a source change.
    void LinkInputPreAmp(UBYTE input, UBYTE remove) override;
    void LinkExternalInput(UBYTE mixNumber, UBYTE remove) override;
    void UpdateInputPreAmps() override;
    void UpdateInputPreAmp(UBYTE input) override;

    // Null refuses every permission.
    void SetPermissions(cStripPermissionsInterface* permissions) { mPermissions = permissions; }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const;
    void NotifyPermissionBlocked();

    // The 28 graphic-EQ band controls (surface form only; none otherwise) and the strip they follow.
    UBYTE GetNumberOfGEQBandControls() const { return UBYTE(mGEQBands.size()); }
    cGEQBandControl* GetGEQBandControl(UBYTE band) const;
    cChannelStripControl* GetGEQChannel() const { return mGEQChannel; }
    // Points every band control at the strip, band 0 first; null is refused with a trace.
    void SelectGEQChannel(cChannelStripControl* strip);
    // Puts a page of the GEQ channel's bands on the faders of every bank (0 takes them off).
    void FlipFaderGEQ(UBYTE page, sChannelStripKey key);
    void CancelFlipFaderGEQ();

    // Called by each strip as it comes and goes.
    void AddStrip(cChannelStripControl* strip);
    void RemoveStrip(cChannelStripControl* strip);
    size_t GetNumberOfStrips() const { return mStrips.size(); }

private:
    // The stored blocks, in storage order.
    enum eBlock : UBYTE
    {
        B_START_SENTINEL,
        B_LINK_PAFL_TO_SELECT,
        B_LINK_INPUT_PAFL_TO_MIX,
        B_LINK_MIX_PAFL_TO_MIX,
        B_FIRST_PARAMETER_VALUE,
        B_RTA_SHOW_PEAK_BAND,
        B_ROTARY_FUNCTIONS,
        B_ACTIVE_ROTARY_FUNCTION,
        B_LAYER_LINKED,
        B_NO_SENDS_ON_FADERS,
        B_PAFL_NUMBER,
        B_GEQ_STRIP,
        B_GEQ_BANK,
        B_SPILL_MODE_ACTIVE,
        B_SPILL_ORDER,
        B_SPILL_LAYOUT,
        B_SPILL_BANKS,
        B_SPILL_DIRECTION,
        B_SPILL_KEEPS_FROZEN,
        B_SPILL_PLACES_SOFTKEY_DCA,
        B_MASTER_STRIPS_MODE,
        B_SINGLE_CHANNEL_SELECT,
        B_DISPLAY_PARAMETER_ON_LCD,
        B_FADER_TOUCH_ENABLE,
        B_END_SENTINEL,
        kNumberOfBlocks,
    };
    void TakeStorage(cNonVolatileStorageManager& storage);
    void WriteDefaults();
    UBYTE Byte(eBlock block, UBYTE offset = 0) const;
    void SetByte(eBlock block, UBYTE value, UBYTE offset = 0);
    void ReadRotaryRows();
    void CreateBankSwitchers(cSwitchLEDUSBDriver* switchLEDs, cDisplayADriver** displays,
                             cNonVolatileStorageManager& storage, cSurfaceHardwareDiscoveryBase* hardware);
    void ApplyStatusByte(const cJVNetMessage& message, UBYTE statusByte);
    bool ApplyRotaryFunction(const cJVNetMessage& message, UBYTE function);
    // With storage: the function's four words from its four wire bytes, then the rows and strips follow.
    void StoreRotaryFunction(UBYTE function, const std::array<UBYTE, 4>& bytes);
    // The stored option value's low byte; 0 without storage.
    UBYTE RotaryOption(UBYTE function) const;
    void ApplyStatusFlagsToBanks();
    void PublishByte(UWORD method, UBYTE value);
    void Reply(const cJVNetMessage& request, bool withStatus);
    bool ValueOf(UWORD method, cJVNetMessage& value) const;
    void ReceiveValue(cJVNetMessage& message);
    void ReceiveFlipFaderGEQ(cJVNetMessage& message);
    void ReceiveActiveRotaryFunction(const cJVNetMessage& message);
    void ApplyHideSendsOnFaders();
    void ReceiveSelectedMix(const cJVNetMessage& message);
    void CreateGEQBandControls();
    // Around a rebuild of the channel list: the banks rest on their dummies, then load the new strips.
    void StartBanksConfigurationChange();
    void FinishBanksConfigurationChange();
    void PointGEQBandsAt(cChannelStripControl* strip);
    cChannelStripControl* UnusedChannel() const;
    void ReceiveSpillSetting(cJVNetMessage& message);
    void ReceiveMasterStripsMode(cJVNetMessage& message);
    void ReceivePAFLLink(cJVNetMessage& message);
    // A touch screen's surface preference (no sends on faders, single select, the fader level on
    // the displays, highlight on fader touch): stored and passed on.
    void ReceivePreference(cJVNetMessage& message);
    static bool PreferenceBlock(UWORD parameter, eBlock& block);
    // Stores the mode and hands it to every bank that carries master strips.
    void ApplyMasterStripsMode(bool on);
    void ReceivePAFLNumber(const cJVNetMessage& message);
    void CreateSpillManager(cSurfaceHardwareDiscoveryBase* hardware);
    void AssignDefaultMixChannel();
    // Fan-outs reach the channel list's strips through the list, and these (live strips the list does
    // not own, as in the test form) directly.
    std::vector<cChannelStripControl*> OtherLiveStrips() const;
    void NewRotaryMode(UBYTE row);
    void ReceiveCustomRotary(cJVNetMessage& message);

    cStageBoxDiscoveryObjectBase* mEngine = nullptr;
    cHV5000ChannelMapperDiscovery* mChannelMapper = nullptr;
    UBYTE mPAFLNumber = 0;
    bool mShowPeakBand = true;
    sChannelStripKey mSelectedMix;
    UBYTE mSelectedMixNumber = 0;
    sChannelStripKey mDefaultMix;
    sRotaryRow mRotaryRows[kNumberOfRotaryRows];
    sMixerConfigurationSettings mMixerConfiguration;
    cStripPermissionsInterface* mPermissions = nullptr;
    std::vector<cChannelStripControl*> mStrips;
    std::unique_ptr<cSurfaceFollowPanSettings> mFollowPanSettings;
    std::string mEnginePrefix;
    std::string mOptionalPrefix;
    // The stored block, one pointer a block in storage order; null blocks read as 0.
    std::vector<UBYTE*> mBlocks;
    bool mStored = false;
    // Owned; destroyed in this order after the manager unregisters: spill, banks, channels, colours.
    std::unique_ptr<cSurfaceChannelColours> mColours;
    std::unique_ptr<cSurfaceChannels> mChannels;
    std::vector<std::unique_ptr<cBankSwitcher>> mBankSwitchers;
    std::vector<std::unique_ptr<cGEQBandControl>> mGEQBands;
    cChannelStripControl* mGEQChannel = nullptr;
    std::unique_ptr<cSpillManager> mSpill;
};
