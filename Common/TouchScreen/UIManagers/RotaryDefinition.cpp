/*
 * Holds what one rotary is assigned to and describes it as text. The definition is guarded by the
 * data mutex and the dirty flag by the tick mutex, both passed in by reference, so they must
 * outlive this object. The single-field setters store, mark dirty and then signal;
 * setRotaryDefinition stores and signals only. The two locks are taken one after the other, never
 * nested.
 */
#include "Common/TouchScreen/UIManagers/RotaryDefinition.h"

#include "Common/TouchScreen/UIManagers/Channel.h"

#include <utility>

bool IsSameRotaryDefinition(const sRotaryDefinition& current, const sRotaryDefinition& next)
{
    if (current.mRotaryMode != next.mRotaryMode)
    {
        return false;
    }
    // Only the field that the mode uses is compared. Two DIRECT_OUT definitions with values 3 and
    // 5 differ, while in a mode not listed here a different value or send channel still counts as
    // the same.
    switch (next.mRotaryMode)
    {
    case nRotaryMode::DIRECT_OUT:
    case nRotaryMode::COMPRESSOR_THRESHOLD:
    case nRotaryMode::AMM_PRIORITY:
    case nRotaryMode::DIVERGENCE:
        return current.mValue == next.mValue;
    case nRotaryMode::SEND_LEVEL:
        return IsSameStripKey(current.mSendChannel, next.mSendChannel);
    default:
        return true;
    }
}

cRotaryDefinition::cRotaryDefinition(QMutex& dataMutex, QMutex& tickMutex, tChannelFinder finder, QObject* parent)
    : QObject(parent), mDataMutex(dataMutex), mTickMutex(tickMutex), mFinder(std::move(finder))
{
}

sRotaryDefinition cRotaryDefinition::definition() const
{
    QMutexLocker data(&mDataMutex);
    return mDefinition;
}

QString cRotaryDefinition::description() const
{
    // Works on a copy, so the data mutex is not held while the finder and the channel are called.
    const sRotaryDefinition current = definition();
    // Indexed by the mode's number, so the order must follow the enumeration, and a mode added
    // after DIVERGENCE needs both a text here and a new upper bound below.
    static const char* const kTexts[] = {"Unused",
                                         "Gain",
                                         "Pan",
                                         "Sends",
                                         "HPF",
                                         "Direct Out",
                                         "Send Level",
                                         "Compressor Threshold",
                                         "Channel Level",
                                         "AMM Priority",
                                         "PEQ Controls",
                                         "Gate & Compressor Controls",
                                         "L C R + Divergence"};
    const int mode = int(current.mRotaryMode);
    if (mode < 0 || mode > int(nRotaryMode::DIVERGENCE))
    {
        return QStringLiteral("Unknown");
    }
    if (mode == nRotaryMode::SEND_LEVEL)
    {
        cChannel* const channel = mFinder ? mFinder(current.mSendChannel) : nullptr;
        if (channel != nullptr)
        {
            return QStringLiteral("Send Level %1").arg(channel->ShortName());
        }
    }
    // Also reached for SEND_LEVEL when there is no finder or it finds no channel, giving the text
    // without a name.
    return QString::fromLatin1(kTexts[mode]);
}

bool cRotaryDefinition::StoreIfDifferent(const sRotaryDefinition& definition)
{
    // One lock spans the comparison and the store, so no other writer can come between them.
    QMutexLocker data(&mDataMutex);
    if (IsSameRotaryDefinition(mDefinition, definition))
    {
        return false;
    }
    mDefinition = definition;
    return true;
}

void cRotaryDefinition::MarkDirty()
{
    QMutexLocker tick(&mTickMutex);
    mDirty = true;
}

void cRotaryDefinition::setRotaryMode(nRotaryMode::eRotaryMode RotaryMode)
{
    {
        QMutexLocker data(&mDataMutex);
        if (mDefinition.mRotaryMode == RotaryMode)
        {
            return;
        }
        mDefinition.mRotaryMode = RotaryMode;
    }
    // The data mutex is already released: a slot that calls definition() during the signal would
    // otherwise lock it a second time on the same thread.
    MarkDirty();
    emit rotaryDefinitionChanged();
}

void cRotaryDefinition::setSendChannel(eChannelStripType SendChannelType, int SendChannelTypeNumber)
{
    {
        QMutexLocker data(&mDataMutex);
        // Narrowed before the comparison, so that the number compared is the one that would be
        // stored.
        const UBYTE number = UBYTE(SendChannelTypeNumber);
        if (mDefinition.mSendChannel.mChannelStripType == SendChannelType &&
            mDefinition.mSendChannel.mChannelStripTypeNumber == number)
        {
            return;
        }
        mDefinition.mSendChannel.mChannelStripType = SendChannelType;
        mDefinition.mSendChannel.mChannelStripTypeNumber = number;
    }
    MarkDirty();
    emit rotaryDefinitionChanged();
}

void cRotaryDefinition::setRotaryDefinition(sRotaryDefinition RotaryDefinition)
{
    // A definition from outside is shown, not sent back.
    if (StoreIfDifferent(RotaryDefinition))
    {
        emit rotaryDefinitionChanged();
    }
}
