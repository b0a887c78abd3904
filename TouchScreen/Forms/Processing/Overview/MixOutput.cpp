/*
 * Works out the labels and the send point of one leg from its fixed type, number and side. The
 * send point is looked up at construction and again whenever a channel is set, though the channel
 * itself is no part of the lookup.
 */
#include "TouchScreen/Forms/Processing/Overview/MixOutput.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

namespace
{
// The legs' names, as the surround channel names give them.
const char* const kSideNames[] = {"L", "R", "C"};

QString SideName(UBYTE side)
{
    // A side above 2 gets an empty name instead of a read past the table.
    return QString::fromLatin1(side < 3 ? kSideNames[side] : "");
}
} // namespace

cMixOutput::cMixOutput(UBYTE side, QObject* parent, UBYTE number, bool stereo, UBYTE type)
    : QObject(parent), mNumber(number), mSide(side), mStereo(stereo), mType(type)
{
    UpdateAudioSendPoint();
}

QString cMixOutput::GetReallyShortNameMono() const
{
    if (mStereo)
    {
        // Number 4 on side 1 gives "5 R"; a mono output with the same number gives "5".
        return QStringLiteral("%1 %2").arg(int(mNumber) + 1).arg(SideName(mSide));
    }
    return QStringLiteral("%1").arg(int(mNumber) + 1);
}

QString cMixOutput::GetReallyShortNameStereo() const
{
    // Only the main carries a suffix here: number 0 gives "1 LR", while a stereo aux gives just
    // "1".
    if (mStereo && mType == SOURCE_MAIN)
    {
        return QStringLiteral("%1 %2").arg(int(mNumber) + 1).arg(QStringLiteral("LR"));
    }
    return QStringLiteral("%1").arg(int(mNumber) + 1);
}

bool cMixOutput::isPAFLValid() const
{
    if (mType != SOURCE_PAFL)
    {
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cPAFLManager* const pafl = holder != nullptr ? holder->GetPAFLManager() : nullptr;
    // PAFL objects count two to a bus, so number 1 on side 1 is object 3.
    cPAFLObject* const object = pafl != nullptr ? pafl->GetPAFLObject(UBYTE(mNumber * 2 + mSide)) : nullptr;
    return object != nullptr && object->IsValid();
}

void cMixOutput::SetChannel(cChannel* channel)
{
    mChannel = channel;
    // Must come before the signal: audioSendPoint is notified by channelChanged too, so its
    // readers would otherwise fetch the old point.
    UpdateAudioSendPoint();
    emit channelChanged();
}

void cMixOutput::UpdateAudioSendPoint()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cAudioSendReceivePointManager* const points =
        holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
    // Cleared first, so that a missing manager or an unlisted type leaves null and not an earlier
    // point.
    mSendPoint = nullptr;
    if (points == nullptr)
    {
        return;
    }
    switch (mType)
    {
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MAIN:
    case SOURCE_MONO_MATRIX:
        mSendPoint = points->GetSendPoint(mType, mNumber);
        break;
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_PAFL:
        // These kinds are indexed by leg: number 20 on side 1 asks for point 41. The kinds above
        // use the number as it is.
        mSendPoint = points->GetSendPoint(mType, UWORD(mNumber * 2 + mSide));
        break;
    default:
        break;
    }
}
