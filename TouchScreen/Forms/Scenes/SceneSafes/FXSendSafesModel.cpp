#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"

using namespace nSafeTypes;

template <>
bool cSafesModelImpl<eFXSendColumn, eFXSendRow>::StaticExists(eFXSendColumn column, eFXSendRow row)
{
    if (row == FX_SEND_NO_FX_DUMMY_ROW)
    {
        return false;
    }
    // A mono FX send has no pans.
    return row != FX_SEND_CHANNEL ||
           (column != FX_SEND_INPUT_PANS && column != FX_SEND_FX_RETURN_PANS && column != FX_SEND_GROUP_PANS &&
            column != FX_SEND_STEREO_GROUP_PANS);
}
