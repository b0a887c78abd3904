#include "StageBox/Core/FPGADynProc.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/USBDriverFDSP.h"

const ULONGLONG cFPGADynProc::DYN_FDSP_CODE[cFPGADynProc::kProgramWords] = {};

namespace
{
constexpr UBYTE kBiquadBases[] = {104, 109, 114, 119, 124, 129, 134, 139, 144, 149, 154, 159, 165,
                                  170, 175, 180, 197, 202, 207, 212, 217, 222, 227, 232, 237, 242};
constexpr UBYTE kSingleWords = 104;
constexpr UBYTE kFirstOfEight = 189;
constexpr UBYTE kLastFive[] = {164, 185, 188, 187, 186};
static_assert(sizeof(kBiquadBases) + kSingleWords + 8 + sizeof(kLastFive) == sZezovuParameterList::kEntries,
              "the unit's list is complete");

// 2^28 / 28.8, rounded down to a multiple of 16.
constexpr ULONG kK = 16u * ULONG(9320675.555555556 / 16.0);
static_assert(kK == 0x008e38e0, "start-up constant k");

constexpr sFPGAConstant kFirstConstants[] = {
    {0x00, 0x10000000}, {0x03, 0x08000000},       {0x04, 0x02000000}, {0x01, 0xf0000000}, {0x02, 0},
    {0x0C, 0x10},       {0x06, 0x04000000},       {0x07, 0x40000000}, {0x0A, 0x0feab8dd}, {0x12, 0x13ff},
    {0x17, kK},         {0x18, 0x10000000u - kK}, {0x0B, 0x84a},      {0x0D, 0xffe4bda7}, {0x0E, 0x0439ab40},
    {0x0F, 0xfd156540}, {0x10, 0x00e0a540},       {0x13, 0x0fffef40}, {0x14, 0x0ffbb960}, {0x15, 0x07d3ed00},
    {0x16, 0x02162860}, {0x11, 0xfb651392},       {0x08, 0x10},       {0x09, 0x30},
};
} // namespace

cFPGADynProc::cFPGADynProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_DYN_PROCESSOR)
{
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        const UWORD base = GetChannelBaseAddress(unit);
        UWORD* entry = mZezovuLists[unit].mAddress;
        for (UBYTE offset : kBiquadBases)
        {
            *entry++ = UWORD(base + offset);
        }
        for (UBYTE offset = 0; offset < kSingleWords; ++offset)
        {
            *entry++ = UWORD(base + offset);
        }
        for (UBYTE offset = kFirstOfEight; offset < kFirstOfEight + 8; ++offset)
        {
            *entry++ = UWORD(base + offset);
        }
        for (UBYTE offset : kLastFive)
        {
            *entry++ = UWORD(base + offset);
        }
    }

    LoadProcessor(DYN_FDSP_CODE);
    WriteStartUpConstants(kFirstConstants, sizeof(kFirstConstants) / sizeof(kFirstConstants[0]));
    WriteMathsLookupTable();
}

cFPGADynProc::~cFPGADynProc() = default;

void cFPGADynProc::SetFlagMemory(UBYTE flagWord, ULONG bit, bool set)
{
    SetShadowFlag(mFlagShadow, kNumberOfFlagWords, flagWord, bit, set);
}

void cFPGADynProc::WriteMathsLookupTable()
{
    WriteMathsTable();
}

const sZezovuParameterList* cFPGADynProc::GetZezovuParameterList(UBYTE unit) const
{
    if (unit >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("Dynamics unit %d has no parameter list", int(unit));
        return nullptr;
    }
    return &mZezovuLists[unit];
}
