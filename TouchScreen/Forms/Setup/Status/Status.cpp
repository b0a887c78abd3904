/*
 * Holds the values of sides A and B and turns each change into messages in the node's list and
 * signals to the views. A setter first filters out reports that change nothing or must not count,
 * then stores the value, moves the messages and emits, so listeners find value and list in step.
 * Unknown is the lowest value, which is how a side drops out of GetStatus.
 */
#include "TouchScreen/Forms/Setup/Status/Status.h"

#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

cStatus::cStatus(QString name, cScreen::eScreenState screenState, cSystemNode* node)
    : QObject(node), mName(std::move(name)), mNode(node), mDesiredScreenState(screenState)
{
}

// With no node, changes of such a status only emit signals; RemoveMessages and SwapMessages return
// at once.
cStatus::cStatus(QString name, eDeviceStatus statusA, cScreen::eScreenState screenState, QObject* parent)
    : QObject(parent), mName(std::move(name)), mStatusA(statusA), mDesiredScreenState(screenState)
{
}

cStatus::cStatus(const QString& name, cScreen::eScreenState screenState, cSystemNode* node, const QString& faultText,
                 const QString& restoredText, bool dismissable)
    : cStatus(name, DEVICE_UNKNOWN_REDUNDANT, screenState, node, faultText, restoredText, dismissable)
{
}

cStatus::cStatus(const QString& name, eDeviceStatus statusA, cScreen::eScreenState screenState, cSystemNode* node,
                 const QString& faultText, const QString& restoredText, bool dismissable)
    : QObject(node), mName(name), mStatusA(statusA), mNode(node), mDesiredScreenState(screenState)
{
    // Called in the body because it reads mName and mDesiredScreenState, which must be set by
    // then.
    MakeSingleMessages(faultText, restoredText, dismissable);
}

cStatus::cStatus(const QString& name, const QString& aText, const QString& bText, cScreen::eScreenState screenState,
                 cSystemNode* node, const QString& faultText, const QString& restoredText, bool dismissable)
    : QObject(node), mName(name), mAText(aText), mBText(bText), mHasRedundant(true), mNode(node),
      mDesiredScreenState(screenState)
{
    // The three texts go in by one arg call, so a percent sign inside a name is not taken for a
    // place marker. "Link", "A" and "lost" give "Link A lost". An empty text leaves its pointers
    // null, which the node's AddMessage and RemoveMessage ignore.
    const QString pattern = QStringLiteral("%1 %2 %3");
    if (!faultText.isEmpty())
    {
        mAFault = new cStatusMessage(pattern.arg(name, aText, faultText), DEVICE_ERROR, screenState, this, false,
                                     dismissable);
        mBFault = new cStatusMessage(pattern.arg(name, bText, faultText), DEVICE_ERROR, screenState, this, true,
                                     dismissable);
    }
    if (!restoredText.isEmpty())
    {
        mARestored = new cStatusMessage(pattern.arg(name, aText, restoredText), DEVICE_INFORMATION, screenState, this,
                                        false, dismissable);
        mBRestored = new cStatusMessage(pattern.arg(name, bText, restoredText), DEVICE_INFORMATION, screenState, this,
                                        true, dismissable);
    }
}

// Makes messages for side A alone; those of side B stay null.
void cStatus::MakeSingleMessages(const QString& faultText, const QString& restoredText, bool dismissable)
{
    const QString pattern = QStringLiteral("%1 %2");
    if (!faultText.isEmpty())
    {
        mAFault = new cStatusMessage(pattern.arg(mName, faultText), DEVICE_ERROR, mDesiredScreenState, this, false,
                                     dismissable);
    }
    if (!restoredText.isEmpty())
    {
        mARestored = new cStatusMessage(pattern.arg(mName, restoredText), DEVICE_INFORMATION, mDesiredScreenState,
                                        this, false, dismissable);
    }
}

void cStatus::dismiss() {}

void cStatus::RemoveMessages(bool sideB)
{
    if (mNode == nullptr)
    {
        return;
    }
    mNode->RemoveMessage(sideB ? mBFault : mAFault);
    mNode->RemoveMessage(sideB ? mBRestored : mARestored);
}

void cStatus::SwapMessages(bool sideB, eDeviceStatus oldValue, eDeviceStatus newValue)
{
    if (mNode == nullptr)
    {
        return;
    }
    cStatus* const fault = sideB ? mBFault : mAFault;
    cStatus* const restored = sideB ? mBRestored : mARestored;
    // The setters return on equal values, so old and new differ here. From OK (1) to ERROR (5) the
    // fault goes in; from 5 back to 1 the restored message does.
    const bool better = newValue < oldValue;
    // Taking out the opposite message first keeps at most one of the two listed per side.
    mNode->RemoveMessage(better ? fault : restored);
    mNode->AddMessage(better ? restored : fault);
}

// With A at 5 and B at 1 the row shows 5; after this it shows 1, as A falls to 0 and B decides.
void cStatus::ResetSideA()
{
    if (mStatusA == DEVICE_UNKNOWN_REDUNDANT)
    {
        return;
    }
    mStatusA = DEVICE_UNKNOWN_REDUNDANT;
    RemoveMessages(false);
    emit statusAChanged(mStatusA);
    emit statusChanged();
}

void cStatus::ResetSideB()
{
    if (mStatusB == DEVICE_UNKNOWN_REDUNDANT)
    {
        return;
    }
    mStatusB = DEVICE_UNKNOWN_REDUNDANT;
    RemoveMessages(true);
    emit statusBChanged(mStatusB);
    emit statusChanged();
}

void cStatus::setName(const QString& name)
{
    if (name != mName)
    {
        // Message texts were put together in the constructor and keep the old name.
        mName = name;
        emit nameChanged(mName);
    }
}

// After an acknowledged fault A is 0: another ERROR is ignored, OK brings it to 1, and only the
// next ERROR counts and raises the fault message again.
void cStatus::setStatusA(cStatus::eDeviceStatus status)
{
    // A fault on a side that is out of the roll-up stays out until the side reports good.
    if (status == mStatusA || (status == DEVICE_ERROR && mStatusA == DEVICE_UNKNOWN_REDUNDANT))
    {
        return;
    }
    const eDeviceStatus old = mStatusA;
    mStatusA = status;
    // Entering or leaving unknown is no change for better or worse, so old messages go and none
    // comes.
    if (status == DEVICE_UNKNOWN_REDUNDANT || old == DEVICE_UNKNOWN_REDUNDANT)
    {
        RemoveMessages(false);
    }
    else
    {
        SwapMessages(false, old, status);
    }
    emit statusAChanged(mStatusA);
    emit statusChanged();
}

// Side B follows the same rules as setStatusA, with its own value and messages.
void cStatus::setStatusB(cStatus::eDeviceStatus status)
{
    if (status == mStatusB || (status == DEVICE_ERROR && mStatusB == DEVICE_UNKNOWN_REDUNDANT))
    {
        return;
    }
    const eDeviceStatus old = mStatusB;
    mStatusB = status;
    if (status == DEVICE_UNKNOWN_REDUNDANT || old == DEVICE_UNKNOWN_REDUNDANT)
    {
        RemoveMessages(true);
    }
    else
    {
        SwapMessages(true, old, status);
    }
    emit statusBChanged(mStatusB);
    emit statusChanged();
}

// Unlike setStatusA, a single status takes a bad first report: from 0, false gives 5 without a
// message, and a later true gives 1 with the restored message. In a pair, an unknown side waits
// for its first good report.
void cStatus::setStatusAFromBool(bool good)
{
    const eDeviceStatus status = good ? DEVICE_OK : DEVICE_ERROR;
    // A side still waiting to sync has lost nothing yet, so false leaves it at YET_TO_SYNC.
    if ((mHasRedundant && mStatusA == DEVICE_UNKNOWN_REDUNDANT && !good) || status == mStatusA ||
        (mStatusA == DEVICE_YET_TO_SYNC && !good))
    {
        return;
    }
    const eDeviceStatus old = mStatusA;
    mStatusA = status;
    // No message for a first report or a first lock.
    if (old == DEVICE_UNKNOWN_REDUNDANT || old == DEVICE_YET_TO_SYNC)
    {
        RemoveMessages(false);
    }
    else
    {
        SwapMessages(false, old, status);
    }
    emit statusAChanged(mStatusA);
    emit statusChanged();
}

void cStatus::setStatusBFromBool(bool good)
{
    const eDeviceStatus status = good ? DEVICE_OK : DEVICE_ERROR;
    // An absent B side keeps its value.
    if (status == mStatusB || (mStatusB == DEVICE_UNKNOWN_REDUNDANT && !good))
    {
        return;
    }
    const eDeviceStatus old = mStatusB;
    mStatusB = status;
    if (old == DEVICE_UNKNOWN_REDUNDANT)
    {
        RemoveMessages(true);
    }
    else
    {
        SwapMessages(true, old, status);
    }
    emit statusBChanged(mStatusB);
    emit statusChanged();
}

// Changes only the flag: side B keeps its value and still counts in GetStatus. The flag also
// decides whether setStatusAFromBool ignores a bad report on an unknown side A.
void cStatus::setHasRedundant(bool hasRedundant)
{
    if (hasRedundant != mHasRedundant)
    {
        mHasRedundant = hasRedundant;
        emit hasRedundantChanged(mHasRedundant);
    }
}

void cStatus::setDesiredScreenState(cScreen::eScreenState state)
{
    if (state != mDesiredScreenState)
    {
        // Messages already made keep the screen they were built with.
        mDesiredScreenState = state;
        emit desiredScreenStateChanged(mDesiredScreenState);
    }
}
