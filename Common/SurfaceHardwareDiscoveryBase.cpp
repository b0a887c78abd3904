/*
 * Picks the fader bank table, strip count and rotary flag for a unit type, then derives the bank
 * list from the table picked. The tables are static, so the pointer an object keeps to one needs
 * no freeing.
 */
#include "Common/SurfaceHardwareDiscoveryBase.h"

#include "JVNet/Core/Trace.h"

const cSurfaceHardwareDiscoveryBase::sBankTableRow
    cSurfaceHardwareDiscoveryBase::kFullSizeBankTable[kFullSizeBanks] = {
        {1, 0, 11, 12, 0, LEFT_BANK},
        {1, 12, 24, 12, 1, RIGHT_BANK},
};

const cSurfaceHardwareDiscoveryBase::sBankTableRow
    cSurfaceHardwareDiscoveryBase::kHalfSizeBankTable[kHalfSizeBanks] = {
        {1, 0, 11, 12, 0, LEFT_BANK},
};

cSurfaceHardwareDiscoveryBase::cSurfaceHardwareDiscoveryBase() = default;

cSurfaceHardwareDiscoveryBase::~cSurfaceHardwareDiscoveryBase() = default;

void cSurfaceHardwareDiscoveryBase::SetUnitType(eUnitType unitType)
{
    mUnitType = unitType;
    if (unitType == TRELON_FULL)
    {
        mBankTable = kFullSizeBankTable;
        mNumberOfBanks = kFullSizeBanks;
        mNumberOfStrips = 24;
        mHasRotaries = true;
    }
    else if (unitType == TRELON_HALF)
    {
        mBankTable = kHalfSizeBankTable;
        mNumberOfBanks = kHalfSizeBanks;
        mNumberOfStrips = 12;
        mHasRotaries = false;
    }
    // Copies the banks in table order: TRELON_FULL gives LEFT_BANK then RIGHT_BANK, TRELON_HALF
    // gives LEFT_BANK alone.
    for (UBYTE row = 0; row < mNumberOfBanks; ++row)
    {
        mBanks.push_back(mBankTable[row].mBank);
    }
}

std::string cSurfaceHardwareDiscoveryBase::GetBankSwitcherName(eBank bank) const
{
    switch (bank)
    {
    case LEFT_BANK:
        return "Channel Left Bank Switcher";
    case RIGHT_BANK:
        return "Channel Right Bank Switcher";
    }
    DEBUG_ERR_TRACE("Unknown Bank %d", int(bank));
    return std::string();
}

UBYTE cSurfaceHardwareDiscoveryBase::GetNumberOfSoftKeys() const
{
    // Every type other than TRELON_HALF gets 24, an unknown one included, in line with the
    // full-size defaults of the other members.
    return mUnitType == TRELON_HALF ? 18 : 24;
}
