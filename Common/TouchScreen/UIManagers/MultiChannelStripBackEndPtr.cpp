/*
 * Turns a channel into the back end for its strip type and counts the handles on it. The channel's
 * type number indexes a table, and the kind found there selects the class that Make creates.
 * Copying goes through the pointer constructor and so adds a connection, while moving passes the
 * pointer over and leaves the count alone. Release gives the connection up and, at zero, tears the
 * back end down unless that is deferred.
 */
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEndPtr.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/MultiChannelEmptyStripBackend.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMonitorStripBackEnd.h"

#include <pthread.h>

#include <utility>

namespace
{
using eStripType = cMultiChannelStripBackEnd::eStripType;

// The back end of each channel strip type, by type number; MIDI strips and unused keys show nothing.
constexpr eStripType kBackEndOfStripType[] = {
    cMultiChannelStripBackEnd::Empty,     // NO_CHANNEL
    cMultiChannelStripBackEnd::Input,     // INPUT_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // MONO_GROUP_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // STEREO_GROUP_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // MONO_AUX_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // STEREO_AUX_CHANNEL
    cMultiChannelStripBackEnd::FX,        // MONO_FX_SEND_CHANNEL
    cMultiChannelStripBackEnd::FX,        // STEREO_FX_SEND_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // MAIN_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // MONO_MATRIX_CHANNEL
    cMultiChannelStripBackEnd::MixOutput, // STEREO_MATRIX_CHANNEL
    cMultiChannelStripBackEnd::FX,        // FX_RETURN_CHANNEL
    cMultiChannelStripBackEnd::DCA,       // DCA_CHANNEL
    cMultiChannelStripBackEnd::Monitor,   // MONO_WEDGE_CHANNEL
    cMultiChannelStripBackEnd::Monitor,   // STEREO_IEM_CHANNEL
    cMultiChannelStripBackEnd::Empty,     // MIDI_CHANNEL
};
// Catches a row added or dropped, but not two rows exchanged: the rows have to stay in the order
// of the type numbers.
static_assert(sizeof(kBackEndOfStripType) / sizeof(kBackEndOfStripType[0]) == MIDI_CHANNEL + 1,
              "one back end kind per strip type up to the MIDI strips");
} // namespace

eStripType cMultiChannelStripBackEndPtr::StripTypeFor(eChannelStripType type)
{
    const auto index = SLONG(type);
    // MIDI_CHANNEL is itself the last valid index, hence <=. A negative number or MIDI_CHANNEL + 1
    // gives Empty instead of a read outside the table.
    return index >= 0 && index <= SLONG(MIDI_CHANNEL) ? kBackEndOfStripType[index] : cMultiChannelStripBackEnd::Empty;
}

bool cMultiChannelStripBackEndPtr::IsOnQMLEngineThread(bool record)
{
    const pthread_t self = pthread_self();
    const std::optional<pthread_t> recorded = gQMLEngineThreadId.Get();
    if (!recorded.has_value())
    {
        // Until a thread is recorded the answer is true whoever asks; a call without record leaves
        // the question open for the next caller.
        if (record)
        {
            gQMLEngineThreadId.Set(self);
        }
        return true;
    }
    // pthread_t is an opaque type, so POSIX has pthread_equal for the comparison; it returns
    // non-zero for the same thread.
    return pthread_equal(*recorded, self) != 0;
}

// The back end returned has not been connected by this function: the caller has to call Connect,
// so that the Disconnect in Release takes the count from 1 to 0 and not below.
cMultiChannelStripBackEnd* cMultiChannelStripBackEndPtr::Make(cChannel* channel, const cFXRack& rack)
{
    // The null test comes first because the strip type is read from the channel. There is no
    // default label, so a compiler that checks switches over enumerations can report a kind
    // without a case.
    switch (channel != nullptr ? StripTypeFor(channel->GetChannelStripType()) : cMultiChannelStripBackEnd::Empty)
    {
    case cMultiChannelStripBackEnd::Input:
        return new cMultiChannelInputStripBackEnd(channel);
    case cMultiChannelStripBackEnd::MixOutput:
        return new cMultiChannelMixOutputStripBackEnd(channel);
    case cMultiChannelStripBackEnd::FX:
        return new cMultiChannelFXStripBackEnd(channel, rack);
    case cMultiChannelStripBackEnd::DCA:
        return new cMultiChannelDCAStripBackEnd(channel);
    case cMultiChannelStripBackEnd::Monitor:
        return new cMultiChannelMonitorStripBackEnd(channel);
    case cMultiChannelStripBackEnd::Empty:
        break;
    }
    return new cMultiChannelEmptyStripBackend();
}

cMultiChannelStripBackEndPtr::cMultiChannelStripBackEndPtr() : mBackEnd(new cMultiChannelEmptyStripBackend())
{
    mBackEnd->Connect();
}

cMultiChannelStripBackEndPtr::cMultiChannelStripBackEndPtr(cChannel* channel, const cFXRack& rack)
{
    if (!IsOnQMLEngineThread(true))
    {
        // A wrong thread is traced and nothing more; the back end is still made and connected
        // below.
        DEBUG_ERR_TRACE("%s", kWrongThreadTrace);
    }
    mBackEnd = Make(channel, rack);
    mBackEnd->Connect();
}

// Takes part in the ownership of a back end that may already have other handles. It must have been
// created with new, since the last handle ends in deleteLater.
cMultiChannelStripBackEndPtr::cMultiChannelStripBackEndPtr(cMultiChannelStripBackEnd* backEnd) : mBackEnd(backEnd)
{
    if (mBackEnd != nullptr)
    {
        mBackEnd->Connect();
    }
}

cMultiChannelStripBackEndPtr::cMultiChannelStripBackEndPtr(const cMultiChannelStripBackEndPtr& other)
    : cMultiChannelStripBackEndPtr(other.mBackEnd)
{
}

// No connection is added or dropped. The source is left null, so its destructor finds nothing to
// release.
cMultiChannelStripBackEndPtr::cMultiChannelStripBackEndPtr(cMultiChannelStripBackEndPtr&& other) noexcept
    : mBackEnd(std::exchange(other.mBackEnd, nullptr))
{
}

cMultiChannelStripBackEndPtr& cMultiChannelStripBackEndPtr::operator=(const cMultiChannelStripBackEndPtr& other)
{
    // Counted before the old one is let go: assigning a handle its own back end keeps it alive.
    cMultiChannelStripBackEndPtr copy(other);
    // The copy now carries the former back end and releases it on leaving this function.
    std::swap(mBackEnd, copy.mBackEnd);
    return *this;
}

cMultiChannelStripBackEndPtr& cMultiChannelStripBackEndPtr::operator=(cMultiChannelStripBackEndPtr&& other) noexcept
{
    // Neither count changes. The former back end stays connected until the other handle is
    // destroyed or assigned again, and moving a handle onto itself changes nothing.
    std::swap(mBackEnd, other.mBackEnd);
    return *this;
}

cMultiChannelStripBackEndPtr::~cMultiChannelStripBackEndPtr()
{
    Release();
}

void cMultiChannelStripBackEndPtr::Release()
{
    // Emptied before Disconnect, which may emit unused(): a directly connected slot then already
    // sees this handle without a back end, and a second Release returns at the null test.
    cMultiChannelStripBackEnd* const backEnd = std::exchange(mBackEnd, nullptr);
    if (backEnd == nullptr)
    {
        return;
    }
    // With two handles the count goes from 2 to 1 and the back end stays; the next release takes
    // it to 0. The count and the deferral are read only afterwards, so what a directly connected
    // slot of unused() changed is respected.
    backEnd->Disconnect();
    // A back end whose teardown its manager holds back until the system builder is idle is left
    // to the manager.
    if (backEnd->GetConnectionCount() == 0 && !backEnd->IsTeardownDeferred())
    {
        backEnd->DestroyDrivers();
        // Deleted from the event loop, so that code of the back end still on the call stack can
        // finish first.
        backEnd->deleteLater();
    }
}
