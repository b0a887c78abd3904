/*
 * Holds the linking steps that several overview strips would otherwise repeat. The functions keep
 * no link state of their own: a meter's link is remembered in the record the strip passes in,
 * while the PEQ's caller must pass the same object and band count to remove as it did to make.
 * ChangeMix knows nothing of the links either and only fixes the order in which the strip's
 * callbacks run.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLinking.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"

#include <mutex>

// Outside any namespace: the resource's initialiser is a global function.
static void InitialiseStripPages()
{
    Q_INIT_RESOURCE(overviewstrips);
}

void nMultiChannelStripLinking::EnsureStripPages()
{
    static std::once_flag once;
    // Later calls do nothing, and a concurrent first call waits until the resource is registered.
    std::call_once(once, InitialiseStripPages);
}

std::string nMultiChannelStripLinking::RepeaterName()
{
    return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
}

nMixerConfig::eMainMixMode nMultiChannelStripLinking::MainMixMode()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetMixerConfiguration().mMainMixMode : nMixerConfig::eMainMixMode(0);
}

void nMultiChannelStripLinking::LinkPEQ(cPEQDriver* driver, const char* object, UBYTE bands, bool remove)
{
    if (driver == nullptr || object == nullptr || object[0] == '\0')
    {
        return;
    }
    const UBYTE flag = remove ? kRemove : kMake;
    driver->LinkBypass(object, kPEQBypassParameter, flag);
    const int n = bands;
    for (int i = 0; i < n && i < driver->GetNumberOfBands(); ++i)
    {
        // Each block holds one value for all n bands, so the stride is the bands argument even
        // when the driver has fewer bands and the loop stops early. With 4 bands, band 1 has its
        // gain at 0x1002 + 4 + 1 = 0x1007; with 12 bands it is at 0x100F.
        const auto at = [&](int block) { return UWORD(0x1002 + block * n + i); };
        driver->LinkBand(UBYTE(i), object, at(6), at(7), at(2), at(3), at(1), at(4), 0, 0, 0, 0, flag, false, 0, 0,
                         0, 0, 0, 0, 0, 0, false, kBandPassFrequencyDefault);
    }
}

void nMultiChannelStripLinking::RelinkMeter(cQtSignalSlotMeterDriver* driver, sMultiChannelStripLink& link,
                                            bool remove, UWORD parameter)
{
    if (driver == nullptr)
    {
        // With no driver there is nothing to unlink, so the record is cleared rather than left
        // claiming a link.
        link.Forget();
        return;
    }
    link.Relink(remove, RepeaterName(), parameter,
                [driver](const char* object, UWORD p, bool r) { driver->Link(object, p, r); });
}

nPanTypes::ePanType nMultiChannelStripLinking::PanTypeOnMix(const cChannel* channel, bool valid, const cChannel* mix)
{
    // The channel is dereferenced whenever valid is true and there is a mix, so valid must imply a
    // non-null channel.
    return valid && mix != nullptr
               ? GetStripPanType(channel->GetChannelStripType(), channel->IsStereo(), mix->GetChannelStripType())
               : nPanTypes::None;
}

void nMultiChannelStripLinking::ChangeMix(bool same, bool linked, const std::function<void(bool remove)>& relink,
                                          const std::function<void()>& set)
{
    if (same)
    {
        return;
    }
    // The linked argument is a copy taken before the callbacks run, so both relinks happen or
    // neither does, even if relink(true) clears the strip's own flag.
    if (linked)
    {
        relink(true);
    }
    set();
    if (linked)
    {
        relink(false);
    }
}
