/*
 * Supplies the three-band variant of the multiband compressor panel as one constant table, which
 * the constructor hands to the shared base class together with the unit type.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompressorThreeControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"

namespace
{
// The per-band lists have a spare last entry, filled with nullptr or 0, so the leading 3 must
// agree with the number of filled entries.
const cMultiBCompressorControlUnit::sLayout kThreeBands = {
    3,
    "FXMBCThree",
    &cFXImages::GetMultiBCompThreeFXUnitBackground,
    {&cFXImages::GetMultiBCompLFAttackBox, &cFXImages::GetMultiBCompMFAttackBox, &cFXImages::GetMultiBCompHFAttackBox,
     nullptr},
    {177, 359, 542, 0},
    {267, 448, 0},
    {139, 320, 501, 0},
    // HF keeps the four-band panel's top band's meters and listen point.
    {1, 2, 4, 0},
    "%s FX:%d Link Control",
    "%s FX:%d Rel Control",
};
} // namespace

cMultiBCompressorThreeControlUnit::cMultiBCompressorThreeControlUnit(const char* controlName, cFormBase* parentForm,
                                                                     cFXUnit* fxUnit)
    : cMultiBCompressorControlUnit(controlName, parentForm, fxUnit, FX_UNIT_MULTI_BAND_COMP_THREE, kThreeBands)
{
}

cMultiBCompressorThreeControlUnit::~cMultiBCompressorThreeControlUnit() = default;
