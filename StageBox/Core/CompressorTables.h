#pragma once

// The compressor's constant tables: its stored items' widths, its
// parameters (item, encoding, the models that take it, the table's last
// row), the values a recall or a reset gives each item and the models'
// reset rows. Read by cCompressor's handlers, storage and status codec.
// Constant data, any thread.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/Compressor.h"

namespace nCompressorTables
{
using namespace nCompressor;

constexpr UBYTE kItemWidths[NUMBER_OF_ITEMS] = {
    2, 1, 2, 2, 2, 2, 2, 1, 4, 2, 2, 1, // sentinel .. parallel
    1, 1, 1, 1,                         // Opto states
    2, 2,                               // Ducker
    1, 2, 2, 1, 2, 2,                   // Amp76 and A/B
    1, 2, 2,                            // Mighty
    2, 1, 2, 2,                         // LevelAmp
    2, 2, 2, 2,                         // Bus
    1, 1, 1, 1, 1, 1, 1, 1,             // reserved
    2,                                  // end sentinel
};
static_assert(ITEM_SENTINEL_END == 43 && NUMBER_OF_ITEMS == 44, "44 stored items");

// Item values that are gains (signed, sent as gain words).
constexpr bool IsGainItem(eItem item)
{
    return item == ITEM_THRESHOLD || item == ITEM_MAKEUP || item == ITEM_WET || item == ITEM_DRY ||
           item == ITEM_DEPTH || item == ITEM_AMP76_INPUT || item == ITEM_AMP76_OUTPUT || item == ITEM_MIGHTY_INPUT;
}

enum eEncoding : UBYTE
{
    ENC_NONE = 0, // reserved: ignored and not told on
    ENC_GAIN,     // UWORD gain word
    ENC_WORD,     // UWORD
    ENC_BOOL,     // boolean byte
    ENC_BYTE,     // UBYTE
    ENC_TYPE,     // the model, a byte
    ENC_RANGE,    // the make-up range, sent only
};

enum eAction : UBYTE
{
    ACT_MODEL = 0, // the model's single-parameter update
    ACT_WET_DRY,   // the wet/dry routing
    ACT_KNEE,      // the model's update where the model has a knee switch; elsewhere the knee is stored off
    ACT_OTHER,
};

constexpr UWORD ModelBit(ULONG type)
{
    return UWORD(1u << type);
}
constexpr UWORD kAllModels = 0x3FF;

struct sParameter
{
    eItem mItem;
    eEncoding mEncoding;
    UWORD mModels;
    eAction mAction;
    UWORD mMaximum; // 0: any value
};
constexpr UWORD kNumberOfModelParameters = 0x2B;
constexpr sParameter kParameters[kNumberOfModelParameters] = {
    {ITEM_THRESHOLD, ENC_GAIN, 0x3F, ACT_MODEL, 0},
    {ITEM_KNEE, ENC_BOOL, kAllModels, ACT_KNEE, 0},
    {ITEM_RATIO, ENC_WORD, 0x1F, ACT_MODEL, 40},
    {ITEM_ATTACK, ENC_WORD, 0x23, ACT_MODEL, 0},
    {ITEM_RELEASE, ENC_WORD, 0x23, ACT_MODEL, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_RANGE, 0, ACT_OTHER, 0},
    {ITEM_MAKEUP, ENC_GAIN, 0x29F, ACT_MODEL, 0},
    {ITEM_ENABLE, ENC_BOOL, kAllModels, ACT_WET_DRY, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_SENTINEL_BEGINNING, ENC_NONE, 0, ACT_OTHER, 0},
    {ITEM_TYPE, ENC_TYPE, kAllModels, ACT_OTHER, 0},
    {ITEM_OPTO_ATTACK, ENC_BYTE, 0x4, ACT_MODEL, 0},
    {ITEM_OPTO_RECOVERY, ENC_BYTE, 0x4, ACT_MODEL, 0},
    {ITEM_OPTO_BURN, ENC_BYTE, 0x4, ACT_MODEL, 0},
    {ITEM_OPTO_TRANSIENT, ENC_BYTE, 0x4, ACT_MODEL, 0},
    {ITEM_DEPTH, ENC_GAIN, 0x20, ACT_MODEL, 0},
    {ITEM_HOLD, ENC_WORD, 0x20, ACT_MODEL, 0},
    {ITEM_AMP76_RATIO, ENC_BYTE, 0x40, ACT_MODEL, 0},
    {ITEM_AMP76_ATTACK, ENC_WORD, 0x40, ACT_MODEL, 0},
    {ITEM_AMP76_RELEASE, ENC_WORD, 0x40, ACT_MODEL, 0},
    {ITEM_AB_STATE, ENC_BYTE, 0x140, ACT_MODEL, 0},
    {ITEM_AMP76_INPUT, ENC_GAIN, 0x40, ACT_MODEL, 0},
    {ITEM_AMP76_OUTPUT, ENC_GAIN, 0x40, ACT_MODEL, 0},
    {ITEM_MIGHTY_DETECTOR, ENC_BOOL, 0x80, ACT_MODEL, 0},
    {ITEM_MIGHTY_INPUT, ENC_GAIN, 0x80, ACT_MODEL, 0},
    {ITEM_MIGHTY_RELEASE, ENC_WORD, 0x80, ACT_MODEL, 0},
    {ITEM_LEVELAMP_R37, ENC_WORD, 0x100, ACT_MODEL, 31},
    {ITEM_LEVELAMP_LIMIT, ENC_BOOL, 0x100, ACT_MODEL, 0},
    {ITEM_LEVELAMP_PEAK, ENC_WORD, 0x100, ACT_MODEL, 100},
    {ITEM_LEVELAMP_GAIN, ENC_WORD, 0x100, ACT_MODEL, 100},
    {ITEM_BUS_THRESHOLD, ENC_WORD, 0x200, ACT_MODEL, 0},
    {ITEM_BUS_ATTACK, ENC_WORD, 0x200, ACT_MODEL, 5},
    {ITEM_BUS_RELEASE, ENC_WORD, 0x200, ACT_MODEL, 0},
    {ITEM_BUS_RATIO, ENC_WORD, 0x200, ACT_MODEL, 3},
    {ITEM_WET, ENC_GAIN, kAllModels, ACT_WET_DRY, 0},
    {ITEM_DRY, ENC_GAIN, kAllModels, ACT_WET_DRY, 0},
    {ITEM_PARALLEL, ENC_BOOL, kAllModels, ACT_WET_DRY, 0},
};
constexpr UWORD kKneeModels = 0x0B;

// The parameter of each item that has one, 0 for none.
constexpr UWORD ParameterOfItem(eItem item)
{
    for (UWORD i = 0; i < kNumberOfModelParameters; ++i)
    {
        if (kParameters[i].mItem == item && kParameters[i].mEncoding != ENC_NONE &&
            kParameters[i].mEncoding != ENC_RANGE)
        {
            return UWORD(0x1000 + i);
        }
    }
    return 0;
}

// What a recall gives the items its model does not use (and a reset those it does not name).
struct sItemValue
{
    eItem mItem;
    SLONG mValue;
};
constexpr sItemValue kRecallDefaults[] = {
    {ITEM_THRESHOLD, -1536},  {ITEM_ATTACK, 17471},        {ITEM_RELEASE, 31374},       {ITEM_RATIO, 20},
    {ITEM_MAKEUP, 0},         {ITEM_KNEE, 0},              {ITEM_OPTO_ATTACK, 0},       {ITEM_OPTO_RECOVERY, 0},
    {ITEM_OPTO_BURN, 0},      {ITEM_OPTO_TRANSIENT, 0},    {ITEM_DEPTH, 0},             {ITEM_HOLD, 31374},
    {ITEM_AMP76_RATIO, 0},    {ITEM_AMP76_ATTACK, 47661},  {ITEM_AMP76_RELEASE, 33951}, {ITEM_AB_STATE, 0},
    {ITEM_AMP76_INPUT, 0},    {ITEM_AMP76_OUTPUT, 0},      {ITEM_MIGHTY_DETECTOR, 0},   {ITEM_MIGHTY_INPUT, 0},
    {ITEM_MIGHTY_RELEASE, 27996}, {ITEM_LEVELAMP_R37, 0},  {ITEM_LEVELAMP_LIMIT, 0},    {ITEM_LEVELAMP_PEAK, 0},
    {ITEM_LEVELAMP_GAIN, 0},  {ITEM_BUS_THRESHOLD, 0},     {ITEM_BUS_ATTACK, 0},        {ITEM_BUS_RELEASE, 0},
    {ITEM_BUS_RATIO, 0},
};

// Bit per item: which items a recalled status keeps, per model.
constexpr unsigned long long Bit(eItem item)
{
    return 1ull << item;
}
constexpr unsigned long long kManualKept = Bit(ITEM_THRESHOLD) | Bit(ITEM_ATTACK) | Bit(ITEM_RELEASE) |
                                           Bit(ITEM_RATIO) | Bit(ITEM_MAKEUP) | Bit(ITEM_KNEE);
constexpr unsigned long long kKeptByModel[NUMBER_OF_COMPRESS_TYPES] = {
    kManualKept,
    kManualKept,
    Bit(ITEM_THRESHOLD) | Bit(ITEM_RATIO) | Bit(ITEM_MAKEUP) | Bit(ITEM_KNEE) | Bit(ITEM_OPTO_ATTACK) |
        Bit(ITEM_OPTO_RECOVERY) | Bit(ITEM_OPTO_BURN) | Bit(ITEM_OPTO_TRANSIENT),
    Bit(ITEM_THRESHOLD) | Bit(ITEM_RATIO) | Bit(ITEM_MAKEUP) | Bit(ITEM_KNEE),
    Bit(ITEM_THRESHOLD) | Bit(ITEM_RATIO) | Bit(ITEM_MAKEUP),
    Bit(ITEM_THRESHOLD) | Bit(ITEM_ATTACK) | Bit(ITEM_RELEASE) | Bit(ITEM_RATIO) | Bit(ITEM_DEPTH) |
        Bit(ITEM_HOLD),
    Bit(ITEM_AMP76_RATIO) | Bit(ITEM_AMP76_ATTACK) | Bit(ITEM_AMP76_RELEASE) | Bit(ITEM_AB_STATE) |
        Bit(ITEM_AMP76_INPUT) | Bit(ITEM_AMP76_OUTPUT),
    Bit(ITEM_THRESHOLD) | Bit(ITEM_ATTACK) | Bit(ITEM_RELEASE) | Bit(ITEM_RATIO) | Bit(ITEM_MAKEUP) |
        Bit(ITEM_MIGHTY_DETECTOR) | Bit(ITEM_MIGHTY_INPUT) | Bit(ITEM_MIGHTY_RELEASE),
    Bit(ITEM_THRESHOLD) | Bit(ITEM_MAKEUP) | Bit(ITEM_AB_STATE) | Bit(ITEM_LEVELAMP_R37) |
        Bit(ITEM_LEVELAMP_LIMIT) | Bit(ITEM_LEVELAMP_PEAK) | Bit(ITEM_LEVELAMP_GAIN),
    Bit(ITEM_RATIO) | Bit(ITEM_ATTACK) | Bit(ITEM_RELEASE) | Bit(ITEM_MAKEUP) | Bit(ITEM_KNEE) |
        Bit(ITEM_BUS_THRESHOLD) | Bit(ITEM_BUS_ATTACK) | Bit(ITEM_BUS_RELEASE) | Bit(ITEM_BUS_RATIO),
};

// Fixed values a recalled status gets under a model, whatever it carried.
struct sModelFixed
{
    ULONG mType;
    eItem mItem;
    SLONG mValue;
};
constexpr sModelFixed kRecallFixed[] = {
    {OPTO, ITEM_ATTACK, 21823},      {OPTO, ITEM_RELEASE, 33954},      {SIXTEEN_T, ITEM_ATTACK, 18923},
    {SIXTEEN_T, ITEM_RELEASE, 30468}, {SIXTEEN_VU, ITEM_ATTACK, 16080}, {SIXTEEN_VU, ITEM_RELEASE, 29212},
    {LEVEL_AMP, ITEM_RATIO, 30},     {LEVEL_AMP, ITEM_ATTACK, 21823},  {LEVEL_AMP, ITEM_RELEASE, 33954},
    {BUS, ITEM_THRESHOLD, -1536},
};

// A model's reset: threshold, attack, release, ratio, then its other values.
constexpr sModelFixed kResetValues[] = {
    {MANUAL_PEAK, ITEM_THRESHOLD, 0}, {MANUAL_PEAK, ITEM_ATTACK, 17471}, {MANUAL_PEAK, ITEM_RELEASE, 31374},
    {MANUAL_PEAK, ITEM_RATIO, 20},
    {MANUAL_RMS, ITEM_THRESHOLD, 0},  {MANUAL_RMS, ITEM_ATTACK, 21823},  {MANUAL_RMS, ITEM_RELEASE, 31374},
    {MANUAL_RMS, ITEM_RATIO, 20},
    {OPTO, ITEM_THRESHOLD, 0},        {OPTO, ITEM_ATTACK, 21823},        {OPTO, ITEM_RELEASE, 33954},
    {OPTO, ITEM_RATIO, 25},           {OPTO, ITEM_OPTO_ATTACK, 2},       {OPTO, ITEM_OPTO_TRANSIENT, 1},
    {SIXTEEN_T, ITEM_THRESHOLD, 0},   {SIXTEEN_T, ITEM_ATTACK, 18923},   {SIXTEEN_T, ITEM_RELEASE, 30468},
    {SIXTEEN_T, ITEM_RATIO, 20},
    {SIXTEEN_VU, ITEM_THRESHOLD, 0},  {SIXTEEN_VU, ITEM_ATTACK, 16080},  {SIXTEEN_VU, ITEM_RELEASE, 29212},
    {SIXTEEN_VU, ITEM_RATIO, 20},
    {DUCKER, ITEM_THRESHOLD, -1792},  {DUCKER, ITEM_ATTACK, 26674},      {DUCKER, ITEM_RELEASE, 29399},
    {DUCKER, ITEM_RATIO, 0},          {DUCKER, ITEM_DEPTH, 5120},        {DUCKER, ITEM_HOLD, 31367},
    {AMP76, ITEM_THRESHOLD, -1536},   {AMP76, ITEM_ATTACK, 17471},       {AMP76, ITEM_RELEASE, 31374},
    {AMP76, ITEM_RATIO, 20},          {AMP76, ITEM_AMP76_RATIO, 1},      {AMP76, ITEM_AMP76_ATTACK, 46477},
    {AMP76, ITEM_AMP76_RELEASE, 37539}, {AMP76, ITEM_AB_STATE, 1},       {AMP76, ITEM_AMP76_INPUT, -1536},
    {AMP76, ITEM_AMP76_OUTPUT, 1536},
    {MIGHTY, ITEM_THRESHOLD, 0},      {MIGHTY, ITEM_ATTACK, 12634},      {MIGHTY, ITEM_RELEASE, 33954},
    {MIGHTY, ITEM_RATIO, 20},         {MIGHTY, ITEM_MIGHTY_RELEASE, 28714},
    {LEVEL_AMP, ITEM_THRESHOLD, -3584}, {LEVEL_AMP, ITEM_ATTACK, 21823}, {LEVEL_AMP, ITEM_RELEASE, 33954},
    {LEVEL_AMP, ITEM_RATIO, 30},      {LEVEL_AMP, ITEM_LEVELAMP_R37, 22}, {LEVEL_AMP, ITEM_LEVELAMP_PEAK, 10},
    {LEVEL_AMP, ITEM_LEVELAMP_GAIN, 30},
    {BUS, ITEM_THRESHOLD, -1536},     {BUS, ITEM_ATTACK, 17471},         {BUS, ITEM_RELEASE, 31374},
    {BUS, ITEM_RATIO, 20},            {BUS, ITEM_BUS_THRESHOLD, 86},     {BUS, ITEM_BUS_ATTACK, 5},
    {BUS, ITEM_BUS_RELEASE, 0},       {BUS, ITEM_BUS_RATIO, 2},
};

// The front-end update's order, before the side-chain package.
constexpr UWORD kFrontEndOrder[] = {
    0x1010, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1011, 0x1012, 0x1013, 0x1014, 0x1015, 0x1016,
    0x1005, 0x1006, 0x1017, 0x1018, 0x1019, 0x101A, 0x101B, 0x101C, 0x101D, 0x101E, 0x101F, 0x1020,
    0x1021, 0x1022, 0x1023, 0x1024, 0x1025, 0x1026, 0x1027, 0x1007, 0x1028, 0x1029, 0x102A,
};

// A recall's comparisons after the model, in order; 0x1005 is always told, and make-up is limited.
constexpr UWORD kRecallOrderBeforeRange[] = {0x1002, 0x1003, 0x1004, 0x1011, 0x1012, 0x1013, 0x1014};
constexpr UWORD kRecallOrderAfterRange[] = {0x1006, 0x1015, 0x1016, 0x1017, 0x1018, 0x1019, 0x101A,
                                            0x101B, 0x101C, 0x101D, 0x101E, 0x101F, 0x1020, 0x1021,
                                            0x1022, 0x1023, 0x1024, 0x1025, 0x1026, 0x1027, 0x1000, 0x1001};
} // namespace nCompressorTables
