#include "TouchScreen/Forms/FX/FXControlUnitTable.h"

#include "TouchScreen/Forms/FX/FXBasePanel.h"

#include "Common/TouchScreen/FXUnits/BucketBrigadeControlUnit.h"
#include "Common/TouchScreen/FXUnits/DimensionControlUnit.h"
#include "Common/TouchScreen/FXUnits/GatedVerbControlUnit.h"
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"

namespace nFXControlUnitTable
{
namespace
{
// Every entry's index is its type: checked once here, so Find may index.
constexpr bool TypesAreIndices()
{
    for (size_t i = 0; i < sizeof(kEntries) / sizeof(kEntries[0]); ++i)
    {
        if (size_t(kEntries[i].mType) != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(TypesAreIndices(), "the table is in type order");
} // namespace

cFXControlUnitBase* MakeDynamicEQ4ControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType)
{
    return new cDynamicEQ4ControlUnit(name, parent, unit);
}

cFXControlUnitBase* MakeDimensionControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType)
{
    return new cDimensionControlUnit(name, parent, unit);
}

cFXControlUnitBase* MakeGatedVerbControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType)
{
    return new cGatedVerbControlUnit(name, parent, unit);
}

cFXControlUnitBase* MakeBucketBrigadeControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType)
{
    return new cBucketBrigadeControlUnit(name, parent, unit);
}

const sEntry* Find(eFXUnitType type)
{
    const size_t index = size_t(type);
    return type >= 0 && index < sizeof(kEntries) / sizeof(kEntries[0]) ? &kEntries[index] : nullptr;
}

cFXControlUnitBase* Create(eFXUnitType type, const char* name, cFormBase* parent, cFXUnit* unit)
{
    const sEntry* const entry = Find(type);
    if (entry != nullptr && entry->mMaker != nullptr)
    {
        return entry->mMaker(name, parent, unit, type);
    }
    return new cFXBasePanel(name, parent, unit, type);
}
} // namespace nFXControlUnitTable
