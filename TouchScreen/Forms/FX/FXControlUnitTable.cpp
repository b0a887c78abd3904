#include "TouchScreen/Forms/FX/FXControlUnitTable.h"

#include "Common/TouchScreen/FXUnits/DeEsserControlUnit.h"
#include "Common/TouchScreen/FXUnits/EchoControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorChorusControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorDoublerControlUnit.h"
#include "TouchScreen/Forms/FX/FXBasePanel.h"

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

// Each panel passes its own type to the base.
template <class tPanel>
cFXControlUnitBase* MakePanel(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType)
{
    return new tPanel(name, parent, unit);
}
template cFXControlUnitBase* MakePanel<cModulatorChorusControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* MakePanel<cModulatorDoublerControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* MakePanel<cDeEsserControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);
template cFXControlUnitBase* MakePanel<cEchoControlUnit>(const char*, cFormBase*, cFXUnit*, eFXUnitType);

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
