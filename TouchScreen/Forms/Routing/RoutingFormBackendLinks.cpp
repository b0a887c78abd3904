// Which cells of the routing page a channel is linked to, by the page's type,
// and the page-wide controls that follow the channel.
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Routing/DCASettingsMenu.h"
#include "TouchScreen/Forms/Routing/DirectOutSourceSelectMenu.h"

#include <string>

namespace
{
// Links or unlinks one channel with the cells of a page type and with the controls shared by the
// page. LinkRoutingType picks the lists and LinkCells passes the call on to each cell, while the
// direct-output and send-source helpers build net object names from the stage box prefix and the
// channel. An unlink takes the same path with another remove value and builds the names afresh, so
// the channel must still have the number and stereo state it was linked with.
constexpr UWORD kDirectOutputLevel = 0x1001;
constexpr UWORD kSendSourceSelect = 0x1000;
constexpr int kNameCapacity = 128;

// Declared apart from its definition because GCC does not take the format attribute on a
// definition; with it the compiler checks the arguments against the format.
std::string Named(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Named(const char* format, ...)
{
    char text[kNameCapacity];
    va_list arguments;
    va_start(arguments, format);
    // Cuts a longer name to 127 characters plus the terminator instead of overrunning the buffer.
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}
} // namespace

void cRoutingFormBackend::LinkCells(const RoutingModel* list, cChannel* channel, UBYTE remove)
{
    // A map lookup for a kind without a list gives null, as does a failed cast in the caller; both
    // are skipped here.
    if (list == nullptr)
    {
        return;
    }
    for (cRoutingSendData* const cell : *list)
    {
        cell->Link(channel, remove);
    }
}

void cRoutingFormBackend::LinkRoutingType(eRoutingType type, cChannel* channel, UBYTE remove)
{
    if (channel == nullptr)
    {
        return;
    }
    // Only a link fills the lists. An unlink works on the cells already there and does not make
    // new ones just to release them.
    if (remove == 0)
    {
        MakeLists(type);
    }
    switch (type)
    {
    case cRoutingType::Input:
        for (const cRoutingGroup* const group : *mPlainOutGroups)
        {
            LinkCells(dynamic_cast<RoutingModel*>(group->unwrap()), channel, remove);
        }
        LinkDirectOutput(channel, remove);
        break;
    case cRoutingType::Group:
        LinkCells(mInputs.value(type), channel, remove);
        LinkCells(mFXReturns.value(type), channel, remove);
        break;
    case cRoutingType::Mix:
        LinkAuxSendSource(channel, remove);
        LinkCells(mInputs.value(type), channel, remove);
        LinkCells(mFXReturns.value(type), channel, remove);
        LinkCells(mGroups.value(type), channel, remove);
        break;
    case cRoutingType::Main:
        LinkCells(mInputs.value(type), channel, remove);
        LinkCells(mFXReturns.value(type), channel, remove);
        LinkCells(mGroups.value(type), channel, remove);
        break;
    case cRoutingType::Matrix:
        LinkCells(mAllSources.value(type), channel, remove);
        break;
    case cRoutingType::DCA:
        for (const RoutingModel* const list : mDCATabLists)
        {
            LinkCells(list, channel, remove);
        }
        break;
    case cRoutingType::Monitor:
        for (const RoutingModel* const list : mMonitorTabLists)
        {
            LinkCells(list, channel, remove);
        }
        break;
    // A type without a case links no page cells, but the assignment lists below are still handled.
    default:
        break;
    }
    // Done for every page type, not only the DCA page. DCAs, monitors and mute groups are left out
    // of these two lists.
    if (!channel->isDCA() && !channel->isMonitor() && !channel->isMuteGroup())
    {
        LinkCells(mDCAs, channel, remove);
        LinkCells(mMuteGroups, channel, remove);
    }
}

void cRoutingFormBackend::LinkDirectOutput(cChannel* channel, UBYTE remove)
{
    if (channel->GetChannelStripType() != INPUT_CHANNEL)
    {
        return;
    }
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    // Zero-based, while the names count from 1: number 4 gives "Input Channel 05", and a stereo
    // channel's right leg is the next input, "Input Channel 06".
    const int number = channel->GetChannelNumber();
    const std::string left = Named("%sDirect Output, Input Channel %02d", prefix.c_str(), number + 1);
    mIpDirectOut->Link(left.c_str(), kDirectOutputLevel, remove, true);
    if (channel->IsStereo())
    {
        // The right leg's direct output follows the one control.
        const std::string right = Named("%sDirect Output, Input Channel %02d", prefix.c_str(), number + 2);
        mIpDirectOut->ReverseLink(right.c_str(), kDirectOutputLevel, remove, false);
    }
}

void cRoutingFormBackend::LinkAuxSendSource(cChannel* channel, UBYTE remove)
{
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    // Held in a variable because constData points into it and both names below use it.
    const QByteArray type = channel->GetChannelTypeName().toLatin1();
    const int number = channel->GetKey().mChannelStripTypeNumber + 1;
    const bool stereo = channel->IsStereo();
    // A mono channel has an empty suffix, so its name ends with the space after the number; a
    // stereo one ends in "Left".
    const std::string left =
        Named("%sSend Source Select, %s %02d %s", prefix.c_str(), type.constData(), number, stereo ? "Left" : "");
    mAuxSendSource->Link(left.c_str(), kSendSourceSelect, remove, 1);
    if (stereo)
    {
        const std::string right =
            Named("%sSend Source Select, %s %02d %s", prefix.c_str(), type.constData(), number, "Right");
        mAuxSendSource->ReverseLink(right.c_str(), kSendSourceSelect, remove, 1, false);
    }
}

void cRoutingFormBackend::ConstructMenus()
{
    mDCASettings = new cDCASettingsMenu(*this, this);
    mDirectOutSettings = new cDirectOutSourceSelectMenu(*this, this);
}

// Needs ConstructMenus to have run. Only the drivers go here; the menu objects remain as children
// of the page.
void cRoutingFormBackend::DestroyMenuDrivers()
{
    mDirectOutSettings->DestroyDrivers();
    mDCASettings->DestroyDrivers();
}
