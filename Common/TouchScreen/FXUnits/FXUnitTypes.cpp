/*
 * Both lookups scan the header's constant tables linearly and answer an unmatched key with an
 * Empty Rack result, so a caller never gets an error value.
 */
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

#include <QString>

#include <iterator>

namespace nFXUnitTypes
{
const sFXUnitType& Of(SLONG type)
{
    if (type >= FX_UNIT_SMR && type <= FX_UNIT_SDRAM_TEST)
    {
        for (const sFXUnitType& record : FX_UNIT_TYPES)
        {
            if (record.mType == type)
            {
                return record;
            }
        }
    }
    // Entry 0 has to stay the Empty Rack record.
    return FX_UNIT_TYPES[0];
}

int ClassIndexOf(const QString& className)
{
    for (int index = 0; index < int(std::size(FX_CLASS_TYPE_LIST)); ++index)
    {
        if (className == FX_CLASS_TYPE_LIST[index])
        {
            return index;
        }
    }
    return FX_CLASS_INDEX_EMPTY_RACK;
}
} // namespace nFXUnitTypes
