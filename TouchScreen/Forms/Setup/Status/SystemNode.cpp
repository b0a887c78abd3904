/*
 * Rolls the state of a tree of nodes up into one severity per node and steers the user to the
 * worst one. Rows, messages and children feed displayStatus, and combinedStatus adds the chained
 * node; nothing is cached, so combinedStatusChanged only tells listeners to read again, and it is
 * passed on from child to parent. Adding nodes also rebuilds the flat list of children. Messages
 * enter and leave through AddMessage and RemoveMessage, which also settle the end of ownerless
 * notes.
 */
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"

#include <QDebug>

cSystemNode::cSystemNode(QString name, QString subtitle, QObject* parent)
    : QObject(parent), mStatuses(new StatusModel(this)), mMessages(new StatusModel(this)),
      mChildren(new SystemNodeList(this)), mFlattenedChildren(new SystemNodeList(this)), mName(std::move(name)),
      mSubtitle(std::move(subtitle))
{
}

cSystemNode* cSystemNode::GetChainedChildNode() const
{
    // Turning the pointer into one to the base class needs the full definition of cKQSystemNode,
    // included above.
    return mChainedChild;
}

void cSystemNode::SetEditorOffline(bool offline)
{
    for (cSystemNode* child : *mChildren)
    {
        child->SetEditorOffline(offline);
    }
    if (mChainedChild != nullptr)
    {
        mChainedChild->SetEditorOffline(offline);
    }
}

// Existence comes first: a node that never existed reads OK and one that is gone reads ERROR,
// whatever its rows say. Otherwise the largest value wins, starting from OK, so unknown rows (0)
// never show. A row at 0, a message at 5 and a child at 2 give 5.
cStatus::eDeviceStatus cSystemNode::displayStatus() const
{
    if (mExistance == DoesntExist)
    {
        return cStatus::DEVICE_OK;
    }
    if (mExistance == Existed)
    {
        return cStatus::DEVICE_ERROR;
    }
    cStatus::eDeviceStatus worst = cStatus::DEVICE_OK;
    for (const cStatus* status : *mStatuses)
    {
        worst = qMax(worst, status->GetStatus());
    }
    for (const cStatus* message : *mMessages)
    {
        worst = qMax(worst, message->GetStatus());
    }
    for (const cSystemNode* child : *mChildren)
    {
        worst = qMax(worst, child->combinedStatus());
    }
    return worst;
}

cStatus::eDeviceStatus cSystemNode::combinedStatus() const
{
    const cStatus::eDeviceStatus own = displayStatus();
    // A node at 1 chained to one at 5 still displays 1 but reports 5 to its parent.
    return mChainedChild != nullptr ? qMax(own, mChainedChild->combinedStatus()) : own;
}

void cSystemNode::AddStatus(cStatus* status)
{
    // Adding a row twice would also connect it twice, and each change would then be signalled
    // twice.
    if (status == nullptr || mStatuses->contains(status))
    {
        return;
    }
    mStatuses->append(status);
    connect(status, &cStatus::statusChanged, this, &cSystemNode::combinedStatusChanged);
    emit combinedStatusChanged();
}

void cSystemNode::RemoveStatus(cStatus* status)
{
    if (status == nullptr || !mStatuses->contains(status))
    {
        return;
    }
    mStatuses->remove(status);
    // The row itself lives on and may be added again, so it must not go on signalling for this
    // node while off the list.
    disconnect(status, &cStatus::statusChanged, this, &cSystemNode::combinedStatusChanged);
    emit combinedStatusChanged();
}

void cSystemNode::AddMessage(cStatus* message)
{
    if (message == nullptr || mMessages->contains(message))
    {
        return;
    }
    // Measured before the append, so a signal goes out only when the worst value moves: a second
    // ERROR message beside a first adds a row but no signal.
    const cStatus::eDeviceStatus before = combinedStatus();
    mMessages->append(message);
    if (combinedStatus() != before)
    {
        emit combinedStatusChanged();
    }
}

void cSystemNode::RemoveMessage(cStatus* message)
{
    if (message == nullptr || !mMessages->contains(message))
    {
        return;
    }
    const cStatus::eDeviceStatus before = combinedStatus();
    mMessages->remove(message);
    if (combinedStatus() != before)
    {
        emit combinedStatusChanged();
    }
    // A notification belongs to no status: the list adopted it, and nothing shows it again.
    auto* const note = qobject_cast<cStatusMessage*>(message);
    // Messages of a status stay alive for their next use. A note is deleted later, not at once,
    // because acknowledgeMessage still calls dismiss on it after this returns.
    if (note != nullptr && note->GetParentStatus() == nullptr && note->parent() == mMessages)
    {
        note->deleteLater();
    }
}

void cSystemNode::acknowledgeMessage(cStatus* message)
{
    if (message == nullptr)
    {
        return;
    }
    // Taken out first, so that the reset started by dismiss finds this message already gone.
    RemoveMessage(message);
    message->dismiss();
    emit combinedStatusChanged();
}

// Empties the list without dismissing: the sides behind the messages keep their values and still
// count.
void cSystemNode::clearMessages()
{
    while (!mMessages->isEmpty())
    {
        RemoveMessage(mMessages->at(mMessages->count() - 1));
    }
}

void cSystemNode::AddChild(cSystemNode* child)
{
    if (child == nullptr)
    {
        return;
    }
    mChildren->append(child);
    const int count = mChildren->count();
    for (int index = 0; index < count; ++index)
    {
        // All positions are set anew, since the former last child has moved inward. The last-place
        // test comes first, so an only child is LastTab; three children get First, Middle and
        // Last.
        mChildren->at(index)->setTabPosition(index == count - 1 ? LastTab : index == 0 ? FirstTab : MiddleTab);
    }
    connect(child, &cSystemNode::visibleChanged, this, &cSystemNode::visibleChanged);
    connect(child, &cSystemNode::combinedStatusChanged, this, &cSystemNode::combinedStatusChanged);
    UpdateFlattenedChildren();
    emit visibleChanged();
}

void cSystemNode::AddChainedChild(cKQSystemNode* next)
{
    if (next == nullptr)
    {
        return;
    }
    next->setParent(this);
    // Null when this node is of another kind.
    next->setChainedParent(qobject_cast<cKQSystemNode*>(this));
    next->UpdateStatuses();
    next->setDepth(mDepth + 1);
    next->setTabPosition(LastTab);
    mChainedChild = next;
    // Connected only after the set-up above, so signals raised there do not pass through this
    // node.
    connect(next, &cSystemNode::combinedStatusChanged, this, &cSystemNode::combinedStatusChanged);
    emit chainedChildChanged();
    UpdateFlattenedChildren();
    emit visibleChanged();
}

void cSystemNode::UpdateFlattenedChildren()
{
    mFlattenedChildren->clear();
    AppendChildren(this, mFlattenedChildren);
    emit visibleChanged();
}

// Goes one level down and puts a chained node right after its child: X with Y chained, then Z,
// gives X, Y, Z.
void cSystemNode::AppendChildren(cSystemNode* node, SystemNodeList* list)
{
    for (cSystemNode* child : *node->GetChildren())
    {
        list->append(child);
        if (child->GetChainedChild() != nullptr)
        {
            list->append(child->GetChainedChildNode());
        }
    }
}

// Walks down from the given list, one level per pass, asking for focus on the worst node of each
// level from the outside in. It ends at an empty list or when nothing at a level reaches
// INFORMATION.
void cSystemNode::FocusWorstChild(SystemNodeList* list)
{
    while (list != nullptr && !list->isEmpty())
    {
        cSystemNode* candidate = list->at(0);
        for (cSystemNode* node : *list)
        {
            const cStatus::eDeviceStatus status = node->combinedStatus();
            if (status == cStatus::DEVICE_UPDATING)
            {
                continue;
            }
            // Strictly greater, so the first of equals wins: 3, 5, 5 picks the second node, and
            // the break then ends the scan.
            if (status > candidate->combinedStatus())
            {
                candidate = node;
            }
            if (candidate->combinedStatus() == cStatus::DEVICE_ERROR)
            {
                break;
            }
        }
        cSystemNode* const chained = candidate->GetChainedChildNode();
        // The candidate's value already includes its chain, so equality means the chained node is
        // at least as bad. Own 3 with a chained 5 compares 5 to 5 and moves on to the chained
        // node; own 5 with a chained 3 stays.
        if (chained != nullptr && chained->combinedStatus() >= candidate->combinedStatus())
        {
            candidate = chained;
        }
        if (candidate->combinedStatus() < cStatus::DEVICE_INFORMATION)
        {
            return;
        }
        qDebug() << "WorstSoFar is" << candidate->GetName() << candidate->GetSubtitle();
        emit candidate->requestFocus();
        list = candidate->GetChildren();
    }
}

void cSystemNode::setName(const QString& name)
{
    if (name != mName)
    {
        mName = name;
        emit nameChanged(mName);
    }
}

void cSystemNode::setDepth(int depth)
{
    // An unchanged depth also ends the descent, so the children are not visited.
    if (depth == mDepth)
    {
        return;
    }
    mDepth = depth;
    for (cSystemNode* child : *mChildren)
    {
        child->setDepth(depth + 1);
    }
    emit depthChanged(mDepth);
}

void cSystemNode::setSubtitle(const QString& subtitle)
{
    if (subtitle != mSubtitle)
    {
        mSubtitle = subtitle;
        emit subtitleChanged(mSubtitle);
    }
}

void cSystemNode::setTabPosition(cSystemNode::eTabPosition position)
{
    if (position != mTabPosition)
    {
        mTabPosition = position;
        emit tabPositionChanged(mTabPosition);
    }
}

void cSystemNode::setExistance(cSystemNode::eExistance existance)
{
    if (existance != mExistance)
    {
        mExistance = existance;
        emit existanceChanged(mExistance);
    }
}

void cSystemNode::setDescription(const QString& description)
{
    if (description != mDescription)
    {
        mDescription = description;
        emit descriptionChanged(mDescription);
    }
}

void cSystemNode::setChainedParent(cKQSystemNode* parent)
{
    // Stored without a signal, unlike the setters above.
    mChainedParent = parent;
}
