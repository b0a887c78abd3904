#pragma once

// The DCA spill: which DCA is spilled and where its strip sat, which fader
// banks take the spill, the order of the DCA's member strips, and for each
// bank that takes it a full replacement layout of six layers, which the bank
// shows instead of its own. The settings live in the bank switcher manager's
// stored block; the spill manager reads them at every use and writes them
// through its setters. Owned by the bank switcher manager; every call arrives
// on the syscall thread inside its message handling or from strip and bank
// callbacks; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

#include <vector>

class cBankSwitcherManagerInterface;
class cBankSwitcherSpillInterface;
class cChannelStripControl;
class cJVNetMessage;
class cSurfaceChannelsInterface;

class cSpillManager
{
public:
    enum eSpillOrder : ULONG
    {
        SPILL_ORDER_NUMERICAL = 0,
        SPILL_ORDER_STRIP = 1,
    };
    enum eSpillLayout : ULONG
    {
        SPILL_LAYOUT_AUTOMATIC = 0,
        SPILL_LAYOUT_MANUAL = 1,
    };
    // Bank 2: the DCA was not chosen from a bank strip.
    static constexpr eBank kNoBank = eBank(2);
    static constexpr UBYTE kNumberOfLayers = 6;
    static constexpr UBYTE kNotFrozen = 0xFF;
    static constexpr UWORD SPILL_BANK_LEFT_PARAMETER = 0x1018;
    static constexpr UWORD SPILL_BANK_RIGHT_PARAMETER = 0x1019;

    // Where the seven settings are stored: one byte each, but four for the order and the layout
    // and two (left, right) for the banks. A null pointer reads as 0 and takes no write.
    struct sSettings
    {
        UBYTE* mModeActive = nullptr;
        UBYTE* mOrder = nullptr;
        UBYTE* mLayout = nullptr;
        UBYTE* mBanks = nullptr;
        UBYTE* mRightToLeft = nullptr;
        UBYTE* mKeepFrozen = nullptr;
        UBYTE* mPlaceSoftkeyDCA = nullptr;
    };

    // One strip that a spill starts from.
    struct sSource
    {
        eBank mBank = kNoBank;
        UBYTE mLayer = 0;
        UBYTE mPosition = 0;
        sChannelStripKey mKey;
    };

    // banks: left bank first; the half-size unit (unit type 3) has one.
    cSpillManager(const sSettings& settings, cBankSwitcherManagerInterface* manager,
                  std::vector<cBankSwitcherSpillInterface*> banks, cSurfaceChannelsInterface* channels,
                  eUnitType unitType);

    // Each takes the settings message the bank switcher manager received. False when the message
    // is refused (too short, or a value out of range): traced, nothing changed.
    bool SetSpillModeActive(const cJVNetMessage& message);
    bool SetSpillOrder(const cJVNetMessage& message);
    bool SetSpillLayout(const cJVNetMessage& message);
    bool SetSpillBank(const cJVNetMessage& message);
    bool SetSpillDirection(const cJVNetMessage& message);
    bool SetSpillKeepFrozenChannels(const cJVNetMessage& message);
    bool SetSpillPlaceSoftkeyActivatedDCAOnSurface(const cJVNetMessage& message);

    void SetPreviousSpillEligibleMixSource(eBank bank, UBYTE layer, UBYTE position, eChannelStripType type,
                                           UBYTE number);
    // Spills that strip, or ends the spill when it is the one spilled.
    void ToggleSpill(eBank bank, UBYTE layer, UBYTE position, eChannelStripType type, UBYTE number);
    void Unspill();
    // A strip joined or left that DCA.
    void InformDCAAssign(UBYTE dca);
    // A bank's own layout changed.
    void VisibleChannelStripSettingsUpdated();

    bool BankIsCurrentSpillBank(eBank bank) const;
    bool CurrentlySpilling() const;
    cChannelStripControl* GetSpillSourceChannelStripControl() const;
    sChannelStripKey GetSpillChannel() const { return mSpill.mKey; }
    const sSource& GetSpillSource() const { return mSpill; }
    const sSource& GetPreviousSpillEligibleMixSource() const { return mPrevious; }

    // The stored settings, as read.
    bool IsSpillModeActive() const { return Flag(mSettings.mModeActive); }
    ULONG GetSpillOrder() const { return Word(mSettings.mOrder); }
    ULONG GetSpillLayout() const { return Word(mSettings.mLayout); }
    bool GetSpillBank(eBank bank) const;
    bool IsRightToLeft() const { return Flag(mSettings.mRightToLeft); }
    bool KeepsFrozenChannels() const { return Flag(mSettings.mKeepFrozen); }
    bool PlacesSoftkeyActivatedDCA() const { return Flag(mSettings.mPlaceSoftkeyDCA); }

    // The member strips in the stored order; exposed for the layout tests.
    std::vector<sChannelStripKey> GetSpillStripsNumericalOrder() const;
    std::vector<sChannelStripKey> GetSpillStripsStripOrder() const;

private:
    static bool Flag(const UBYTE* setting) { return setting != nullptr && *setting != 0; }
    static ULONG Word(const UBYTE* setting);
    static void SetWord(UBYTE* setting, ULONG value);
    bool ReadValue(const cJVNetMessage& message, UBYTE& value) const;
    bool SetFlag(const cJVNetMessage& message, UBYTE* setting);
    bool SetWordSetting(const cJVNetMessage& message, UBYTE* setting, const char* refusal);

    cBankSwitcherSpillInterface* Bank(UBYTE bank) const { return bank < mBanks.size() ? mBanks[bank] : nullptr; }
    UBYTE StripsOf(UBYTE bank) const;
    bool IsSpillKey(eChannelStripType type, UBYTE number) const;
    void SetSpill(const sSource& source);
    void SetMixFlashing(bool on);
    void UpdateCurrentSpill(bool newSource);
    void UpdateCurrentSpillBanks();
    void ShowSpill(bool newSource);
    void FillSpillStripConfigs(std::vector<sChannelStripKey> configs[2],
                               const std::vector<sChannelStripKey>& members) const;

    sSettings mSettings;
    cBankSwitcherManagerInterface* mManager;
    std::vector<cBankSwitcherSpillInterface*> mBanks;
    cSurfaceChannelsInterface* mChannels;
    eUnitType mUnitType;
    sSource mSpill;
    bool mBankSpill[2] = {};
    sSource mPrevious;
};
