/*
 * Hands the shared compressor panel its four-band layout table and unit type through the
 * constructor; everything else the panel does comes from the base class.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompressorFourControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"

namespace
{
// Entries are positional, so they must keep the order of sLayout's fields. The base class holds
// this table by reference, so it must outlive every panel. Three crossover positions serve four
// bands.
const cMultiBCompressorControlUnit::sLayout kFourBands = {
    4,
    "FXMBCFour",
    &cFXImages::GetMultiBCompFourFXUnitBackground,
    {&cFXImages::GetMultiBCompLFAttackBox, &cFXImages::GetMultiBCompLMAttackBox, &cFXImages::GetMultiBCompHMAttackBox,
     &cFXImages::GetMultiBCompHFAttackBox},
    {138, 285, 431, 578},
    {210, 357, 503},
    {100, 247, 394, 541},
    {1, 2, 3, 4},
    "%s FX:%d Link TFT Control",
    "%s FX:%d Rel TFT Control",
};
} // namespace

cMultiBCompressorFourControlUnit::cMultiBCompressorFourControlUnit(const char* controlName, cFormBase* parentForm,
                                                                   cFXUnit* fxUnit)
    : cMultiBCompressorControlUnit(controlName, parentForm, fxUnit, FX_UNIT_MULTI_BAND_COMP_FOUR, kFourBands)
{
}

cMultiBCompressorFourControlUnit::~cMultiBCompressorFourControlUnit() = default;
