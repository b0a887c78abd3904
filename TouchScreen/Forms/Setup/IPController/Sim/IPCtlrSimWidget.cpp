/*
 * Assembles one simulated controller: a table gives its number of channel strips and whether it
 * has a utility strip, and the parts then make their own drivers under the shared prefix.
 * Releasing drivers and collecting names are passed down to the same parts. An unknown kind leaves
 * an empty strip list and null pointers, which both passes accept.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimWidget.h"

#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimNames.h"

#include "JVNet/Core/Trace.h"

namespace
{
struct sKindRow
{
    eIPControllerType mKind;
    int mChannelStrips;
    bool mUtilityStrip;
};
// The strip count has to fit the number runs in the strip's own table: six CY6 strips fill 1 to 6
// before the lower keys start at 7. A CY1 does get a utility strip object, but one without
// drivers; a CYG8 gets none, as that class would trace its kind as unknown.
constexpr sKindRow kKinds[] = {
    {IP_CONTROLLER_TYPE_CY6, 6, true},
    {IP_CONTROLLER_TYPE_CY8, 8, true},
    {IP_CONTROLLER_TYPE_CY1, 1, true},
    {IP_CONTROLLER_TYPE_CYG8, 8, false},
};
} // namespace

cIPCtlrSimWidget::cIPCtlrSimWidget(eIPControllerType kind, const char* prefix, const cControlData& controlData,
                                   QObject* parent)
    : QObject(parent), cControlData(controlData), mKind(kind), mPrefix(prefix),
      mChannelStrips(new QQmlObjectListModel<cIPCtlrSimChannelStripBackend>(this))
{
    const sKindRow* row = nullptr;
    for (const sKindRow& candidate : kKinds)
    {
        if (candidate.mKind == kind)
        {
            row = &candidate;
        }
    }
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown app type: %d", int(kind));
        return;
    }
    // Strips are counted from 0 and appended in order, so a strip's place in the list equals its
    // strip index.
    for (int strip = 0; strip < row->mChannelStrips; ++strip)
    {
        mChannelStrips->append(new cIPCtlrSimChannelStripBackend(kind, strip, prefix, controlData, this));
    }
    if (row->mUtilityStrip)
    {
        mUtilityStrip = new cIPCtlrSimUtilityStripBackend(kind, prefix, controlData, this);
    }
    mBrightness = new cQtSignalSlotIPCtlrBrightnessDriver(
        this, nIPCtlrSimNames::Name(GetPosition(), prefix, nIPCtlrSimNames::kBrightnessObject).c_str());
}

cIPCtlrSimWidget::~cIPCtlrSimWidget()
{
    // The strips are children of this object, so they can still be reached here; their own
    // destructors repeat the release later.
    DestroyDrivers();
}

void cIPCtlrSimWidget::DestroyDrivers()
{
    for (cIPCtlrSimChannelStripBackend* const strip : mChannelStrips->toList())
    {
        strip->DestroyDrivers();
    }
    if (mUtilityStrip != nullptr)
    {
        mUtilityStrip->DestroyDrivers();
    }
    if (mBrightness != nullptr)
    {
        mBrightness->DestroyDriver();
    }
}

void cIPCtlrSimWidget::AddNetObjectNames(std::unordered_set<std::string>& names) const
{
    for (cIPCtlrSimChannelStripBackend* const strip : mChannelStrips->toList())
    {
        strip->AddNetObjectNames(names);
    }
    if (mUtilityStrip != nullptr)
    {
        mUtilityStrip->AddNetObjectNames(names);
    }
}
