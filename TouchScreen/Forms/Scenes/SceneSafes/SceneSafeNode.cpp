/*
 * Derives a node's existence and its five on-states from its children, and does so in batches
 * instead of at each change. A change is stored at once, passed to the twins, and queued as a
 * recomputation for the column and row parents. cSceneSafeDelivery collects these entries and
 * hands them to Deliver, where a bit in mQueuedUpdates tells whether the work is still due. A
 * rebuild stashes the child list, adds children again and ends with QueueIfChildrenChanged, so
 * that nodes with unchanged children queue nothing. Queue entries and twin sets hold raw pointers,
 * so a node must leave both before it goes.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include "JVNet/Core/Trace.h"

#include <QStringList>

#include <algorithm>

#include <utility>
#include <vector>

// Hands the queued recomputations to their nodes, from one event posted to itself per batch: a call each,
// not an event sent through the application's filters (a rebuild queues tens of thousands). GUI thread
// only; made on first use and kept for the process.
class cSceneSafeDelivery : public QObject
{
public:
    // Called with node and type just before each delivery; null means nobody watches.
    cSceneSafeNode::tDeliveryWatch mWatch = nullptr;

    static constexpr int kDeliverEvent = QEvent::User + 0x40;
    struct sQueued
    {
        cSceneSafeNode* mNode;
        int mType;
    };

    static cSceneSafeDelivery& Instance()
    {
        // A pointer that is not deleted, rather than a static object: nodes destroyed while the
        // process ends can still call Forget on it.
        static cSceneSafeDelivery* const delivery = new cSceneSafeDelivery;
        return *delivery;
    }

    // A queue that is not empty already has its event on the way, so 10,000 entries cost a single
    // post.
    void Queue(cSceneSafeNode* node, int type)
    {
        // An application made anew has not got the event posted under the one before.
        if (mQueued.empty() || mPostedTo != QCoreApplication::instance())
        {
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kDeliverEvent)));
            mPostedTo = QCoreApplication::instance();
        }
        mQueued.push_back({node, type});
        // Counts the node's entries over all batches, so that ForgetQueued can skip the search for
        // a node that has none.
        ++node->mQueuedEvents;
    }

    // Entries are set to null, not erased, because event() is walking a batch by index further up
    // the stack. mQueued joins the list for the length of the search so that one loop covers
    // waiting and running batches alike.
    void Forget(cSceneSafeNode* node)
    {
        mDelivering.push_back(&mQueued);
        for (std::vector<sQueued>* queue : mDelivering)
        {
            for (sQueued& queued : *queue)
            {
                if (queued.mNode == node)
                {
                    queued.mNode = nullptr;
                }
            }
        }
        mDelivering.pop_back();
        node->mQueuedEvents = 0;
    }

protected:
    bool event(QEvent* event) override
    {
        if (int(event->type()) != kDeliverEvent)
        {
            return QObject::event(event);
        }
        // What the recomputations queue on the way is the next batch, with its own posted event.
        std::vector<sQueued> batch;
        batch.swap(mQueued);
        mDelivering.push_back(&batch);
        for (size_t i = 0; i < batch.size(); ++i)
        {
            cSceneSafeNode* const node = batch[i].mNode;
            if (node == nullptr)
            {
                continue;
            }
            // Counted off before the call, so that a node forgetting its queue from within it
            // searches the batches only if it has other entries left.
            --node->mQueuedEvents;
            if (mWatch != nullptr)
            {
                mWatch(node, batch[i].mType);
            }
            node->Deliver(batch[i].mType);
        }
        mDelivering.pop_back();
        if (mQueued.empty())
        {
            // The next batch starts with this one's room.
            batch.clear();
            mQueued.swap(batch);
        }
        return true;
    }

private:
    cSceneSafeDelivery() = default;

    std::vector<sQueued> mQueued;
    // The batches being sent (one per nested event loop), whose entries a node going meanwhile clears too.
    std::vector<std::vector<sQueued>*> mDelivering;
    // Only compared, not followed, so it may outlast the application it points to.
    QObject* mPostedTo = nullptr;
};

// Sets the children's pointers back to this node only; filling mChildren is left to the caller.
void cSceneSafeNode::Adopt(const NodeList& children, eOrientation orientation)
{
    // A column owns its children; a row only points at them.
    for (cSceneSafeNode* child : children)
    {
        switch (orientation)
        {
        case Column:
            child->setParent(this);
            child->mColumnParent = this;
            break;
        case Row: child->mRowParent = this; break;
        }
    }
}

cSceneSafeNode::cSceneSafeNode(QString&& name, bool exists, QObject* parent)
    : QObject(parent), mExists(exists), mName(std::move(name))
{
}

cSceneSafeNode::cSceneSafeNode(QString&& name, const NodeList& children, eOrientation orientation, bool exists,
                               QObject* parent)
    : QObject(parent), mExists(exists), mChildren(children), mName(std::move(name))
{
    Adopt(mChildren, orientation);
    // Queued, not computed here, where the derived part of the node is not yet built. Until
    // delivery the node keeps the exists value it was given.
    queuedInvoke<Existance>(this);
}

cSceneSafeNode::~cSceneSafeNode()
{
    ForgetQueued();
    // When a column deletes the children it owns, the QPointers to it are already null and this is
    // skipped. Only a child that goes before its parent is taken off the parent's list.
    if (mColumnParent)
    {
        mColumnParent->removeChild(this);
    }
    if (mRowParent)
    {
        mRowParent->removeChild(this);
    }
    // Out of every twin set that holds this node (the unique twin's among them), and off the books of
    // the nodes in its own.
    const QSet<cSceneSafeNode*> holders = mTwinOf;
    // Walked over a copy because LeaveTwinsOf removes from mTwinOf. The loop over mTwins edits the
    // other nodes' books and needs none.
    for (cSceneSafeNode* holder : holders)
    {
        LeaveTwinsOf(holder);
    }
    for (cSceneSafeNode* twin : mTwins)
    {
        twin->mTwinOf.remove(this);
    }
}

void cSceneSafeNode::SetDeliveryWatch(tDeliveryWatch watch)
{
    cSceneSafeDelivery::Instance().mWatch = watch;
}

void cSceneSafeNode::Queue(cSceneSafeNode* node, int type)
{
    cSceneSafeDelivery::Instance().Queue(node, type);
}

void cSceneSafeNode::ForgetQueued()
{
    if (mQueuedEvents != 0)
    {
        cSceneSafeDelivery::Instance().Forget(this);
    }
}

// Both ends of the link go together: whoever is in holder's mTwins has holder in its mTwinOf,
// which is how a node going away finds the sets that still point at it.
void cSceneSafeNode::LeaveTwinsOf(cSceneSafeNode* holder)
{
    holder->mTwins.remove(this);
    mTwinOf.remove(holder);
}

// One way only: this node will inform node. For the reverse, node must add this one as well.
void cSceneSafeNode::addTwin(cSceneSafeNode* node)
{
    mTwins.insert(node);
    node->mTwinOf.insert(this);
}

void cSceneSafeNode::removeTwin(cSceneSafeNode* node)
{
    node->LeaveTwinsOf(this);
}

// Existance goes first because its delivery, childExistsChangedSlot, recomputes the five states
// too; the entries behind it then find their bits clear.
void cSceneSafeNode::QueueAll()
{
    queuedInvoke<Existance>(this);
    queuedInvoke<RFOn>(this);
    queuedInvoke<GSOn>(this);
    queuedInvoke<GSOOn>(this);
    queuedInvoke<UFOn>(this);
    queuedInvoke<RoFOn>(this);
}

void cSceneSafeNode::addChild(cSceneSafeNode* child)
{
    if (mChildren.contains(child))
    {
        return;
    }
    mChildren.append(child);
    // Between a stash and QueueIfChildrenChanged the list is only partly refilled, and whether to
    // recompute is decided once, at the end.
    if (!mStashed)
    {
        QueueAll();
    }
}

// Puts the new headers first and keeps the other children behind them in their order: [H1, H2, c1,
// c2] given [H2, H3] becomes [H2, H3, c1, c2]. StashCellChildren has its short way when headers
// lead the list like this.
void cSceneSafeNode::ReplaceChildHeaders(const NodeList& headers, eOrientation orientation)
{
    NodeList children = headers;
    for (cSceneSafeNode* child : mChildren)
    {
        if (!child->isHeader())
        {
            children.append(child);
            continue;
        }
        if (headers.contains(child))
        {
            continue;
        }
        // A dropped header may already have been given to another parent; its pointer is cleared
        // only while it still leads here.
        if (child->mColumnParent == this)
        {
            child->mColumnParent.clear();
        }
        if (child->mRowParent == this)
        {
            child->mRowParent.clear();
        }
    }
    mChildren = children;
    Adopt(headers, orientation);
    QueueAll();
}

void cSceneSafeNode::StashChildren()
{
    // The list given afresh grows in the room the one before the last had: a rebuild gives most cells
    // as many children as they had, and a list grown from nothing reallocates on the way.
    mStashedChildren.clear();
    mStashedChildren.swap(mChildren);
    // -1 makes QueueIfChildrenChanged compare the two lists; 0 or more makes it compare the number
    // of cells alone.
    mStashedCells = -1;
    mStashed = true;
}

// Takes off the cells and leaves the headers in place, remembering only how many cells there were:
// [H, H, c, c, c] is cut to two entries with a count of 3.
void cSceneSafeNode::StashCellChildren()
{
    int headers = 0;
    while (headers < mChildren.size() && mChildren[headers]->isHeader())
    {
        ++headers;
    }
    const int cells = mChildren.size() - headers;
    for (int i = headers; i < mChildren.size(); ++i)
    {
        if (mChildren[i]->isHeader())
        {
            // Out of order: the list is taken apart the long way.
            NodeList kept;
            for (cSceneSafeNode* child : mChildren)
            {
                if (child->isHeader())
                {
                    kept.append(child);
                }
            }
            // Counted before the swap, while mChildren still has its full length: [H, c, H, c]
            // keeps two headers and counts 4 - 2 = 2 cells.
            mStashedCells = mChildren.size() - kept.size();
            mChildren.swap(kept);
            mStashedChildren.clear();
            mStashed = true;
            return;
        }
    }
    mChildren.resize(headers);
    mStashedCells = cells;
    mStashedChildren.clear();
    mStashed = true;
}

void cSceneSafeNode::QueueIfChildrenChanged()
{
    if (!mStashed)
    {
        return;
    }
    mStashed = false;
    // Needed for the count: three cells before and three after look equal even when one was
    // exchanged for another. The list comparison sees an exchange by itself and sets same afresh.
    bool same = !mNewChild;
    mNewChild = false;
    if (mStashedCells >= 0)
    {
        int cells = 0;
        for (const cSceneSafeNode* child : mChildren)
        {
            cells += child->isHeader() ? 0 : 1;
        }
        same = same && cells == mStashedCells;
        mStashedCells = -1;
    }
    else
    {
        // The list before is cleared, not freed, for the next stash to grow the new list in.
        NodeList& before = mStashedChildren;
        same = mChildren.size() == before.size();
        // Order does not affect the derived values, so lists that differ only in order count as
        // the same. Sorting is tried only after the direct comparison fails, and on a copy, so
        // mChildren keeps its new order.
        if (same && mChildren != before)
        {
            NodeList now = mChildren;
            std::sort(now.begin(), now.end());
            std::sort(before.begin(), before.end());
            same = now == before;
        }
        before.clear();
    }
    if (!same)
    {
        QueueAll();
    }
}

// Cuts the node's own links so that Reset can put it to use again. Unlike the destructor it does
// not take the node off its parents' lists, and its children's parent pointers stay as they are;
// the caller has to see to both.
void cSceneSafeNode::Detach()
{
    ForgetQueued();
    // The bits go with the entries they stood for; one left behind would announce a recomputation
    // that no entry delivers.
    mQueuedUpdates = 0;
    const QSet<cSceneSafeNode*> holders = mTwinOf;
    for (cSceneSafeNode* holder : holders)
    {
        LeaveTwinsOf(holder);
    }
    for (cSceneSafeNode* twin : mTwins)
    {
        twin->mTwinOf.remove(this);
    }
    mTwins.clear();
    mUniqueTwin.clear();
    mChildren.clear();
    mStashedChildren.clear();
    mStashedCells = -1;
    mStashed = false;
    mNewChild = false;
    mColumnParent.clear();
    mRowParent.clear();
}

void cSceneSafeNode::Reset(bool exists, const NodeList& children, eOrientation orientation)
{
    // Written directly, with a signal only for a state that was not Off already. Neither twins nor
    // parents are informed, and a detached node has none.
    const auto off = [this](auto tag) {
        using Tag = decltype(tag);
        if (Tag::Value(this) != Off)
        {
            Tag::Value(this) = Off;
            Tag::Emit(this, Off);
        }
    };
    off(RFOn());
    off(GSOn());
    off(GSOOn());
    off(UFOn());
    off(RoFOn());
    if (mExists != exists)
    {
        mExists = exists;
        emit existsChanged(exists);
    }
    mMarked = false;
    mChildren = children;
    // Adopt is not used here, as it would also make a column the QObject owner; this way each
    // child keeps the owner it has.
    for (cSceneSafeNode* child : mChildren)
    {
        switch (orientation)
        {
        case Column: child->mColumnParent = this; break;
        case Row: child->mRowParent = this; break;
        }
    }
    // With no children there is nothing to derive existence from, and the value given stands.
    if (!mChildren.isEmpty())
    {
        queuedInvoke<Existance>(this);
    }
}

void cSceneSafeNode::removeChild(cSceneSafeNode* child)
{
    mChildren.removeAll(child);
    // A node still marked when its children go is going too: an update queued to it would only be
    // looked for again, through the whole event queue, when it is deleted.
    if (!mMarked)
    {
        QueueAll();
    }
}

// The former unique twin stops informing this node. The new one is informed by it, but informs it
// in turn only if addTwin is called on that one.
void cSceneSafeNode::setUniqueTwin(cSceneSafeNode* node)
{
    if (mUniqueTwin)
    {
        LeaveTwinsOf(mUniqueTwin);
    }
    mUniqueTwin = node;
}

// Ends the way back only: the twins and the unique twin no longer write to this node, while mTwins
// and mUniqueTwin stay, so it goes on informing them.
void cSceneSafeNode::adopt()
{
    mMarked = false;
    if (mUniqueTwin)
    {
        LeaveTwinsOf(mUniqueTwin);
    }
    const QSet<cSceneSafeNode*> twins = mTwins;
    for (cSceneSafeNode* twin : twins)
    {
        LeaveTwinsOf(twin);
    }
}

// A node exists when at least one child does; a leaf keeps its own value.
bool cSceneSafeNode::recalculateExists() const
{
    if (mChildren.isEmpty())
    {
        return mExists;
    }
    for (const cSceneSafeNode* child : mChildren)
    {
        if (child->mExists)
        {
            return true;
        }
    }
    return false;
}

// Folds children's states one by one: On with On stays On, On with Off gives Partial, and Partial
// with anything stays Partial, so the order of the children does not matter.
cSceneSafeNode::eSceneSafeOn cSceneSafeNode::Append(eSceneSafeOn a, eSceneSafeOn b)
{
    return a == b ? a : Partial;
}

template <>
void cSceneSafeNode::informTwins<cSceneSafeNode::Existance>()
{
    // Copied because setExists emits signals and informs further twins, which may change the set
    // during the loop.
    const QSet<cSceneSafeNode*> twins = mTwins;
    for (cSceneSafeNode* twin : twins)
    {
        twin->setExists(mExists);
    }
    if (mUniqueTwin)
    {
        mUniqueTwin->setExists(mExists);
    }
}

void cSceneSafeNode::setExists(bool exists)
{
    // This also ends the round between mutual twins: A stores false and tells B, B stores false
    // and tells A, and A finds nothing to change. It works because the value is stored before
    // anyone is informed.
    if (mExists == exists)
    {
        return;
    }
    mExists = exists;
    emit existsChanged(exists);
    informTwins<Existance>();
    // Children are set at once, parents only queued. The size is read again on each pass, since a
    // slot may change the list meanwhile.
    for (int i = 0; i < mChildren.size(); ++i)
    {
        mChildren[i]->setExists(mExists);
    }
    informParents(&cSceneSafeNode::queuedInvoke<Existance>);
}

// Forces this node's value on its children even though it has not changed itself. If one child of
// three exists, the node exists already and setExists(true) would return early; this makes all
// three exist.
void cSceneSafeNode::setChildrenExist()
{
    for (int i = 0; i < mChildren.size(); ++i)
    {
        mChildren[i]->setExists(mExists);
    }
    informParents(&cSceneSafeNode::queuedInvoke<Existance>);
}

void cSceneSafeNode::childExistsChangedSlot()
{
    // Cleared first, so that a request made while the signals below run counts as new. The result
    // came from the children, so unlike in setExists it is not passed down to them, nor to the
    // twins.
    mQueuedUpdates = UBYTE(mQueuedUpdates & ~Existance::kBit);
    const bool exists = recalculateExists();
    if (exists != mExists)
    {
        mExists = exists;
        emit existsChanged(exists);
        informParents(&cSceneSafeNode::queuedInvoke<Existance>);
    }
    // Done here at once; a state event of a tag already queued then finds its bit clear.
    Recompute<RFOn>();
    Recompute<GSOn>();
    Recompute<GSOOn>();
    Recompute<UFOn>();
    Recompute<RoFOn>();
}

// The type codes in the queue are event types too, so an event sent straight to the node ends in
// the same switch.
void cSceneSafeNode::customEvent(QEvent* event)
{
    Deliver(int(event->type()));
}

void cSceneSafeNode::Deliver(int type)
{
    // An entry says that a recomputation was asked for, the bit whether it is still due; an entry
    // whose bit was cleared meanwhile does nothing.
    const auto pending = [this](UBYTE bit) { return (mQueuedUpdates & bit) != 0; };
    switch (type)
    {
    case RFOn::kEvent:
        if (pending(RFOn::kBit))
        {
            Recompute<RFOn>();
        }
        break;
    case GSOn::kEvent:
        if (pending(GSOn::kBit))
        {
            Recompute<GSOn>();
        }
        break;
    case GSOOn::kEvent:
        if (pending(GSOOn::kBit))
        {
            Recompute<GSOOn>();
        }
        break;
    case UFOn::kEvent:
        if (pending(UFOn::kBit))
        {
            Recompute<UFOn>();
        }
        break;
    case RoFOn::kEvent:
        if (pending(RoFOn::kBit))
        {
            Recompute<RoFOn>();
        }
        break;
    case Existance::kEvent:
        if (pending(Existance::kBit))
        {
            childExistsChangedSlot();
        }
        break;
    default: break;
    }
}

// A node may lie under a column and a row at once, so one change can reach two parents; a parent
// that is unset or deleted is skipped.
void cSceneSafeNode::informParents(void (*fn)(cSceneSafeNode*))
{
    if (mColumnParent)
    {
        fn(mColumnParent.data());
    }
    if (mRowParent)
    {
        fn(mRowParent.data());
    }
}

QString cSceneSafeNode::debugInfo() const
{
    const QString column = mColumnParent ? mColumnParent->mName : QString();
    const QString row = mRowParent ? mRowParent->mName : QString();
    if (mChildren.isEmpty())
    {
        // Passing all the strings in one arg() call fills the places in a single pass, so a name
        // containing "%2" is printed as it is; chained calls would replace it.
        return QStringLiteral("%1:\n\tColumnParent: %2\n\tRowParent: %3").arg(mName, column, row);
    }
    QStringList names;
    for (const cSceneSafeNode* child : mChildren)
    {
        names.append(child->mName);
    }
    return QStringLiteral("%1:\n\tChildren:\n\t\t%2\n\tColumnParent: %3\n\tRowParent: %4")
        .arg(mName, names.join(QStringLiteral("\n\t\t")), column, row);
}

void cSceneSafeNode::setOnRF(eSceneSafeOn value)
{
    setOn<RFOn>(value);
}
void cSceneSafeNode::setOnGS(eSceneSafeOn value)
{
    setOn<GSOn>(value);
}
void cSceneSafeNode::setOnGSO(eSceneSafeOn value)
{
    setOn<GSOOn>(value);
}
void cSceneSafeNode::setOnUF(eSceneSafeOn value)
{
    setOn<UFOn>(value);
}
void cSceneSafeNode::setOnRoF(eSceneSafeOn value)
{
    setOn<RoFOn>(value);
}
void cSceneSafeNode::toggleOnRF()
{
    toggleOn<RFOn>();
}
void cSceneSafeNode::toggleOnGS()
{
    toggleOn<GSOn>();
}
void cSceneSafeNode::toggleOnGSO()
{
    toggleOn<GSOOn>();
}
void cSceneSafeNode::toggleOnUF()
{
    toggleOn<UFOn>();
}
void cSceneSafeNode::toggleOnRoF()
{
    toggleOn<RoFOn>();
}

// Partial has no boolean counterpart: it is traced as an error and counted as on, so callers
// should settle it beforehand.
bool OnToBool(cSceneSafeNode::eSceneSafeOn on)
{
    switch (on)
    {
    case cSceneSafeNode::On: return true;
    case cSceneSafeNode::Off: return false;
    case cSceneSafeNode::Partial: DEBUG_ERR_TRACE("Bad conversion from eSceneSafeOn::Partial to Bool"); return true;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    DEBUG_ERR_TRACE("Bad conversion from eSceneSafeOn to Bool");
    return true;
}

// Gives back On and Off as OnToBool read them, and never Partial.
cSceneSafeNode::eSceneSafeOn BoolToOn(bool on)
{
    return on ? cSceneSafeNode::On : cSceneSafeNode::Off;
}
