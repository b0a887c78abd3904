#pragma once

// What the touch screen and the surface know of the surface's hardware for
// its unit type: its fader banks, strip count, soft keys and whether it has
// rotaries. The surface discovery object owns one and sets its unit type once,
// on the syscall thread during the enquiry, before the application is told the
// enquiry is complete; other threads read it freely afterwards. Also the base
// of the surface's own hardware description.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <string>
#include <vector>

// A fader bank of the surface. 32 bits wide where it is stored.
enum eBank : SLONG
{
    LEFT_BANK = 0,
    RIGHT_BANK = 1,
};

// The bank-switcher numbers: the surface makes one bank switcher for each, in this order.
inline constexpr eBank BANK_SWITCHER_NUMBERS[] = {LEFT_BANK, RIGHT_BANK};

class cSurfaceHardwareDiscoveryBase
{
public:
    // One bank of a table. Its users read the first strip, the strip count and the bank.
    struct sBankTableRow
    {
        UBYTE mByte0;
        UBYTE mFirstStrip;
        UBYTE mByte2;
        UBYTE mNumberOfStrips;
        UWORD mWord;
        eBank mBank;
    };

    static constexpr int kFullSizeBanks = 2;
    static constexpr int kHalfSizeBanks = 1;
    static const sBankTableRow kFullSizeBankTable[kFullSizeBanks];
    static const sBankTableRow kHalfSizeBankTable[kHalfSizeBanks];

    cSurfaceHardwareDiscoveryBase();
    virtual ~cSurfaceHardwareDiscoveryBase();

    // Types 1 and 3 choose their table and counts; any other keeps them. Then
    // appends the bank of each table row, up to the bank count, to the bank
    // list, which is not cleared first: called once per object.
    void SetUnitType(eUnitType unitType);

    // "Channel Left Bank Switcher" or "Channel Right Bank Switcher"; empty, with a trace, for another bank.
    std::string GetBankSwitcherName(eBank bank) const;
    UBYTE GetNumberOfSoftKeys() const;

    eUnitType GetUnitType() const { return mUnitType; }
    const sBankTableRow* GetBankTable() const { return mBankTable; }
    UBYTE GetNumberOfBanks() const { return mNumberOfBanks; }
    UBYTE GetNumberOfStrips() const { return mNumberOfStrips; }
    bool HasRotaries() const { return mHasRotaries; }
    const std::vector<eBank>& GetBanks() const { return mBanks; }

private:
    eUnitType mUnitType = UNIT_TYPE_UNKNOWN;
    const sBankTableRow* mBankTable = kFullSizeBankTable;
    UBYTE mNumberOfBanks = kFullSizeBanks;
    UBYTE mNumberOfStrips = 24;
    bool mHasRotaries = true;
    std::vector<eBank> mBanks;
};

static_assert(sizeof(cSurfaceHardwareDiscoveryBase::sBankTableRow) == 12, "bank table rows are 12 bytes");
static_assert(offsetof(cSurfaceHardwareDiscoveryBase::sBankTableRow, mFirstStrip) == 1, "fixed layout");
static_assert(offsetof(cSurfaceHardwareDiscoveryBase::sBankTableRow, mNumberOfStrips) == 3, "fixed layout");
static_assert(offsetof(cSurfaceHardwareDiscoveryBase::sBankTableRow, mWord) == 4, "fixed layout");
static_assert(offsetof(cSurfaceHardwareDiscoveryBase::sBankTableRow, mBank) == 8, "fixed layout");
