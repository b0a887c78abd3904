/*
 * Fills the output list in one pass at construction, walking the rack's units and adding an entry
 * for each output. A null rack leaves the list empty but still usable.
 */
#include "TouchScreen/Forms/Processing/Overview/FXOutputModel.h"

#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"

cFXOutputModel::cFXOutputModel(cFXRack* rack, QObject* parent)
    : QObject(parent), mOutputs(new QQmlObjectListModel<cFXOutput>(this))
{
    if (rack == nullptr)
    {
        return;
    }
    for (UBYTE index = 0; index < cFXRack::kNumberOfUnits; ++index)
    {
        cFXUnit* const unit = rack->GetFXUnit(index);
        if (unit == nullptr)
        {
            // The first null unit ends the walk; the entries added before it stay.
            break;
        }
        for (UBYTE output = 0; output < kOutputsPerUnit; ++output)
        {
            mOutputs->append(new cFXOutput(unit, output, mOutputs));
        }
    }
}
