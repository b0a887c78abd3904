/*
 * Turns a meter point into links on the stage box's metering repeater, and a meter type into
 * translated text. The repeater's name is built anew for each link from the stage-box discovery
 * object's current prefix, so links made earlier keep the name they were given.
 */
#include "TouchScreen/Core/GUIMeteringUtility.h"

#include "Common/Discovery.h"
#include "Common/PickOffPointDescriptions.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"

#include <QCoreApplication>

void cGUIMeteringUtility::LinkToMeteringRepeater(cStereoReadyMeterDriverWrapper* wrapper, const sMeterPoint& point)
{
    if (wrapper == nullptr)
    {
        DEBUG_ERR_TRACE("No meter pair to link to meter type %d, number %d", int(point.mType), point.mNumber);
        return;
    }
    const UWORD left = cMeteringUtility::GetParamPoint(point);
    if (left == 0)
    {
        // No repeater parameter is 0: a link to it would leave the meter on nothing.
        wrapper->UnlinkMeters();
        return;
    }
    // 0 stands for no right meter: a mono pair, or a point without a partner, links its left side
    // alone.
    const UWORD right =
        wrapper->IsStereo() && point.HasRHSMeterPoint() ? cMeteringUtility::GetParamPoint(point.GetRHSMeterPoint()) : 0;
    wrapper->Link(MeteringRepeaterName().c_str(), left, right, 0, false);
}

QString cGUIMeteringUtility::GetMeterSourceDescription(eMeterType type)
{
    const sDescribedValue<eMeterType>* const described = FindDescribedValue(PICK_OFF_POINT_DESCRIPTIONS, type);
    if (described == nullptr)
    {
        DEBUG_ERR_TRACE("Invalid Meter Type: %d", int(type));
        return QString();
    }
    // translate reads up to a null character, so the table's descriptions must be null-terminated.
    return QCoreApplication::translate(kTranslationContext, described->mDescription.data());
}

std::string cGUIMeteringUtility::MeteringRepeaterName()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    // Without a discovery object the prefix is empty and the name is plain "Metering Repeater".
    return std::string(engine != nullptr ? engine->GetHostPrefix() : "") + "Metering Repeater";
}
