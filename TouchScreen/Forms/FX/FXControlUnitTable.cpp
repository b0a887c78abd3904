/*
 * Builds the front panel widget for an effect type. Create asks Find for the type's row in
 * kEntries and calls the maker stored there, an instantiation of Make for one panel class; types
 * without a usable row fall back to the test panel or the base panel. Rows are found by index, not
 * by search, which works only because a compile-time check ties each row's position to its type. A
 * panel class added to the table needs its header and a Make instantiation here, and the row count
 * asserted beside kEntries goes up with it.
 */
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"

#include "Common/TouchScreen/FXUnits/BucketBrigadeControlUnit.h"
#include "Common/TouchScreen/FXUnits/DeEsserControlUnit.h"
#include "Common/TouchScreen/FXUnits/DimensionControlUnit.h"
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"
#include "Common/TouchScreen/FXUnits/EchoControlUnit.h"
#include "Common/TouchScreen/FXUnits/GatedVerbControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorChorusControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorDoublerControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorFlangerControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorPhaserControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorSymphonicControlUnit.h"
#include "Common/TouchScreen/FXUnits/MultiBCompressorFourControlUnit.h"
#include "Common/TouchScreen/FXUnits/MultiBCompressorThreeControlUnit.h"
#include "Common/TouchScreen/FXUnits/NullFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/RotarySpeakerControlUnit.h"
#include "Common/TouchScreen/FXUnits/SDRAMTestFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/StereoBeatDelayControlUnit.h"
#include "Common/TouchScreen/FXUnits/SubHarmonicFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/TestFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/TransientControllerControlUnit.h"
#include "Common/TouchScreen/FXUnits/VUD1FXControlUnit.h"
#include "Common/TouchScreen/FXUnits/VocalShifterControlUnit.h"
#include "Common/TouchScreen/FXUnits/PitchDoublerControlUnit.h"
#include "TouchScreen/Forms/FX/FXBasePanel.h"

namespace nFXControlUnitTable
{
// The effect's own panel knows its type.
template <class tPanel>
cFXControlUnitBase* Make(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType)
{
    // The type parameter is unnamed because these constructors do not take it; it stays in the
    // signature so that every instantiation fits tMaker.
    return new tPanel(name, parent, unit);
}
// The header only declares Make and forward-declares the panel classes, so other files can take a
// maker's address but cannot generate its body. These instantiations emit the bodies here, where
// the classes are complete. A class named in kEntries without its line here would fail at link
// time.
template cFXControlUnitBase* Make<cNullFXControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cModulatorFlangerControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cModulatorSymphonicControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cSubHarmonicFXControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cModulatorPhaserControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cRotarySpeakerControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cSDRAMTestFXControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cDynamicEQ4ControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cDimensionControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cModulatorChorusControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cModulatorDoublerControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cDeEsserControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cEchoControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cGatedVerbControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cBucketBrigadeControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cMultiBCompressorFourControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cMultiBCompressorThreeControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cStereoBeatDelayControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cTransientControllerControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cVUD1FXControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cVocalShifterControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* Make<cPitchDoublerControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);

namespace
{
// Every entry's index is its type: checked once here, so Find may index.
constexpr bool TypesAreIndices()
{
    for (size_t i = 0; i < sizeof(kEntries) / sizeof(kEntries[0]); ++i)
    {
        // Swapping the flanger and chorus rows, for example, would put type 3 at index 2, return
        // false and stop the build.
        if (size_t(kEntries[i].mType) != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(TypesAreIndices(), "the table is in type order");
} // namespace

const sEntry* Find(eFXUnitType type)
{
    // The conversion to size_t would turn a negative type into a huge index, so the range is
    // tested on both sides before kEntries is touched. Types 0 to 21 give a row; -1 and 22 give
    // null.
    const size_t index = size_t(type);
    return type >= 0 && index < sizeof(kEntries) / sizeof(kEntries[0]) ? &kEntries[index] : nullptr;
}

cFXControlUnitBase* Create(eFXUnitType type, const char* name, cFormBase* parent, cFXUnit* unit)
{
    const sEntry* const entry = Find(type);
    // Both tests are needed: Find gives null outside the table, and a row inside it may hold a
    // null maker.
    if (entry != nullptr && entry->mMaker != nullptr)
    {
        return entry->mMaker(name, parent, unit, type);
    }
    // Compared as signed int so that a negative type stays below the table's size. Type 22 gets
    // the test panel here, while -1 goes on to the base panel, as does a row with a null maker.
    if (int(type) >= int(sizeof(kEntries) / sizeof(kEntries[0])))
    {
        return new cTestFXControlUnit(name, parent, unit);
    }
    return new cFXBasePanel(name, parent, unit, type);
}
} // namespace nFXControlUnitTable
