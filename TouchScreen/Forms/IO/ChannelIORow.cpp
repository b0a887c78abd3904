/*
 * Presents one channel as a patch matrix row by reading the channel on demand and forwarding its
 * change signals as the row's own. The matrix type given at construction selects which input
 * counts: the ordinary one, or the virtual one for the virtual sound check. That choice has to
 * agree in Relay, Assigned, lookupAssignment and ShownSource, or the row would announce one input
 * and show another. The row caches nothing, so a missed signal leaves a view stale but never the
 * getters.
 */
#include "TouchScreen/Forms/IO/ChannelIORow.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Trace.h"

namespace
{
cSocket* SocketOf(const cAudioSendPoint* point)
{
    // A send point may belong to something other than a socket; such a source gives null here,
    // although AssignmentString can still describe it.
    if (point == nullptr || point->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    return dynamic_cast<cSocket*>(point->GetParent());
}
} // namespace

cChannelIORow::cChannelIORow(cChannel* channel, ePatchingMatrixType type, QObject* parent)
    : cIORow(parent), mChannel(channel), mType(type)
{
    Relay();
}

void cChannelIORow::Relay()
{
    // The channel is held in a QPointer, which turns null if the channel is destroyed, so the
    // getters test it as well and fall back to empty, false or zero.
    if (mChannel == nullptr)
    {
        return;
    }
    cChannel* const channel = mChannel;
    connect(channel, &cChannel::NameChanged, this, &cIORow::NameChanged);
    connect(channel, &cChannel::ShortNameChanged, this, &cIORow::ShortNameChanged);
    connect(channel, &cChannel::StereoChanged, this, &cIORow::StereoChanged);
    connect(channel, &cChannel::LeftHandSideChanged, this, &cIORow::LeftHandSideChanged);
    connect(channel, &cChannel::ColourChanged, this, &cIORow::ColourChanged);
    connect(channel, &cChannel::partChanged, this, &cIORow::partChanged);
    connect(channel, &cChannel::virtualInputActiveChanged, this, &cIORow::virtualInputActiveChanged);
    // Visible is validity and the left-hand side together: announce the pair's value, not one half.
    auto visible = [this] { emit VisibleChanged(Visible()); };
    // Passing this as the context ends the lambda connections when the row is destroyed, so they
    // cannot run on a dead row.
    connect(channel, &cChannel::IsValidChanged, this, visible);
    connect(channel, &cChannel::LeftHandSideChanged, this, visible);
    auto assignment = [this] { emit AssignmentStringChanged(AssignmentString()); };
    if (mType == INPUT_PATCHING_MATRIX)
    {
        connect(channel, &cChannel::HasInputAssignedChanged, this, &cIORow::AssignedChanged);
        connect(channel, &cChannel::HasInputAssignedChanged, this, assignment);
        // Moving from one source to another can leave the assigned flag at true, so the text also
        // has to follow the receive point itself.
        connect(channel, &cChannel::ChannelStartReceivePointUpdated, this, assignment);
    }
    else if (mType == VIRTUAL_SOUNDCHECK_PATCHING_MATRIX)
    {
        connect(channel, &cChannel::HasVirtualInputAssignedChanged, this, &cIORow::AssignedChanged);
        connect(channel, &cChannel::HasVirtualInputAssignedChanged, this, assignment);
        connect(channel, &cChannel::VirtualSourceReceivePointUpdated, this, assignment);
    }
}

QString cChannelIORow::name() const
{
    return mChannel != nullptr ? mChannel->GetName() : QString();
}

QString cChannelIORow::ShortName() const
{
    return mChannel != nullptr ? mChannel->ShortName() : QString();
}

QString cChannelIORow::part() const
{
    return mChannel != nullptr ? mChannel->GetPart() : QString();
}

bool cChannelIORow::Stereo() const
{
    return mChannel != nullptr && mChannel->IsStereo();
}

bool cChannelIORow::LeftHandSide() const
{
    return mChannel != nullptr && mChannel->LeftHandSide();
}

QColor cChannelIORow::colour() const
{
    return mChannel != nullptr ? mChannel->GetQColour() : QColor();
}

bool cChannelIORow::Visible() const
{
    // Only the left-hand side of a pair gets a visible row; a valid right-hand channel gives
    // false.
    return mChannel != nullptr && mChannel->IsValid() && mChannel->LeftHandSide();
}

eAudioSourceType cChannelIORow::SourceType() const
{
    // Without a channel the type is NO_CHANNEL, so the translation function still decides the
    // result.
    return TranslateChannelStripTypeToAudioSourceType(mChannel != nullptr ? mChannel->GetChannelStripType()
                                                                           : NO_CHANNEL);
}

int cChannelIORow::SourceNumber() const
{
    if (mChannel == nullptr)
    {
        return 0;
    }
    if (mChannel->isInput())
    {
        return mChannel->GetChannelNumber();
    }
    // The cast keeps the low eight bits: 12 stays 12, while 256 would become 0.
    return UBYTE(mChannel->GetMixSourceNumber());
}

bool cChannelIORow::Assigned() const
{
    if (mChannel == nullptr)
    {
        return false;
    }
    switch (mType)
    {
    case INPUT_PATCHING_MATRIX:
        return mChannel->HasInputAssigned();
    case VIRTUAL_SOUNDCHECK_PATCHING_MATRIX:
        return mChannel->HasVirtualInputAssigned();
    // Rows of other matrix types, the output matrix among them, never count as assigned.
    default:
        return false;
    }
}

QObject* cChannelIORow::raw() const
{
    return mChannel;
}

ePatchScreenGroupings cChannelIORow::Grouping() const
{
    // NO_CHANNEL stands in for a missing channel, so the grouping functions below need no null
    // case of their own.
    const eChannelStripType type = mChannel != nullptr ? mChannel->GetChannelStripType() : NO_CHANNEL;
    switch (mType)
    {
    case INPUT_PATCHING_MATRIX:
        return GetInputPatchDestinationType(type);
    case OUTPUT_PATCHING_MATRIX:
        return GetOutputPatchSourceType(type);
    case VIRTUAL_SOUNDCHECK_PATCHING_MATRIX:
        // Only input channels take part in the virtual sound check; other strip types fall into no
        // group.
        return type == INPUT_CHANNEL ? PATCH_GROUP_INPUT_CHANNELS : PATCH_GROUP_NONE;
    default:
        return PATCH_GROUP_NONE;
    }
}

cSocket* cChannelIORow::lookupAssignment() const
{
    if (mChannel == nullptr)
    {
        return nullptr;
    }
    if (mType == INPUT_PATCHING_MATRIX)
    {
        // SocketOf accepts null, so an unpatched input needs no test first.
        return SocketOf(mChannel->GetInputSource());
    }
    if (mType == VIRTUAL_SOUNDCHECK_PATCHING_MATRIX)
    {
        // The flag is tested before the virtual source is read, in the same order as in
        // ShownSource.
        if (!mChannel->HasVirtualInputAssigned())
        {
            return nullptr;
        }
        if (mChannel->IsFXSend())
        {
            // This only leaves a trace; the lookup still goes on for an FX send.
            DEBUG_ERR_TRACE("cChannelIORow:lookupAssignment incorectly asking an FX for GetVirtualInputSource");
        }
        return SocketOf(mChannel->GetVirtualInputSource());
    }
    return nullptr;
}

const cAudioSendPoint* cChannelIORow::ShownSource() const
{
    if (mChannel == nullptr)
    {
        return nullptr;
    }
    if (mType == VIRTUAL_SOUNDCHECK_PATCHING_MATRIX)
    {
        return mChannel->HasVirtualInputAssigned() ? mChannel->GetVirtualInputSource() : nullptr;
    }
    return mChannel->HasInputAssigned() ? mChannel->GetInputSource() : nullptr;
}

QString cChannelIORow::AssignmentString() const
{
    // Uses the send point's own description rather than a socket name, so a source that is not a
    // socket has a text too.
    const cAudioSendPoint* const source = ShownSource();
    return source != nullptr ? source->GetDescription() : QString();
}

QString cChannelIORow::ChannelNumber() const
{
    return mChannel != nullptr ? mChannel->GetChannelNumberString() : QString();
}

bool cChannelIORow::virtualInputActive() const
{
    return mChannel != nullptr && mChannel->virtualInputActive();
}

void cChannelIORow::setVirtualInputActive(bool Active)
{
    if (mChannel != nullptr)
    {
        mChannel->setVirtualInputActive(Active);
    }
}
