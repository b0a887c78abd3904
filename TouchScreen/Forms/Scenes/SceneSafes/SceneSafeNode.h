#pragma once

// A node of a scene-safes grid: a header or a cell. It carries five
// independent tri-state values (global safe, global-safe overlay, recall
// filter, update filter, role filter) and an exists flag. Setting a value
// passes it at once to the node's twins and down to its existing children,
// depth first; the parents recompute their combined value later, from a
// custom event sent to themselves (type QEvent::User plus the value's bit),
// one pending event per value so that many changes coalesce into one
// recomputation, climbing one level per handled event. Those events are
// queued in order and all sent from one posted event per event-loop pass
// (what they ask for meanwhile waits for the next pass): a rebuild asks for
// tens of thousands, and each posted event woke the event loop once. Parent
// and twin links never own: parents read as null once gone, and a node
// leaves every twin set that holds it when it dies. The children are not
// guarded, so a node leaves every child list that holds it before it dies
// (its destructor does so for its parents). GUI thread only; owned by its
// QObject parent, or for a cell by its safes model.
#include "JVNet/Core/Types.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

class cSceneSafeNode;
typedef QVector<cSceneSafeNode*> NodeList;

class cSceneSafeNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(eSceneSafeOn onRF READ onRF WRITE setOnRF NOTIFY onRFChanged)
    Q_PROPERTY(eSceneSafeOn onGS READ onGS WRITE setOnGS NOTIFY onGSChanged)
    Q_PROPERTY(eSceneSafeOn onGSO READ onGSO WRITE setOnGSO NOTIFY onGSOChanged)
    Q_PROPERTY(eSceneSafeOn onUF READ onUF WRITE setOnUF NOTIFY onUFChanged)
    Q_PROPERTY(eSceneSafeOn onRoF READ onRoF WRITE setOnRoF NOTIFY onRoFChanged)
    Q_PROPERTY(NodeList children READ GetChildren NOTIFY childrenChanged)
    Q_PROPERTY(bool exists READ GetExists WRITE setExists NOTIFY existsChanged)
public:
    enum eSceneSafeOn
    {
        On = 0,
        Partial = 1,
        Off = 2
    };
    Q_ENUM(eSceneSafeOn)
    enum eNodeType
    {
        GlobalSafe = 0,
        GlobalSafeOverlay = 1,
        RecallFilter = 2,
        UpdateFilter = 3,
        RoleFilter = 4
    };
    Q_ENUM(eNodeType)
    enum eOrientation
    {
        Column = 0,
        Row = 1
    };
    Q_ENUM(eOrientation)

    // The tags of the template operations: each names a value (or the exists flag), its signal, its
    // pending bit and its event type, QEvent::User plus the bit.
    struct RFOn;
    struct GSOn;
    struct GSOOn;
    struct UFOn;
    struct RoFOn;
    struct Existance;
    // The event that asks a node to recompute its overlay value.
    static constexpr int kGSOUpdateEvent = 1004;

    // A leaf.
    cSceneSafeNode(QString&& name, bool exists, QObject* parent);
    // A group over children, in order: with Column each child's QObject parent and column parent become
    // this node, with Row only its row parent. Its existence and values follow from its children in the
    // first event-loop pass.
    cSceneSafeNode(QString&& name, const NodeList& children, eOrientation orientation, bool exists,
                   QObject* parent);
    ~cSceneSafeNode() override;

    const QString& name() const { return mName; }
    eSceneSafeOn onRF() const { return mOnRF; }
    eSceneSafeOn onGS() const { return mOnGS; }
    eSceneSafeOn onGSO() const { return mOnGSO; }
    eSceneSafeOn onUF() const { return mOnUF; }
    eSceneSafeOn onRoF() const { return mOnRoF; }
    bool GetExists() const { return mExists; }
    const NodeList& GetChildren() const { return mChildren; }
    const QSet<cSceneSafeNode*>& GetTwins() const { return mTwins; }
    // Null when not set or gone.
    cSceneSafeNode* GetColumnParent() const { return mColumnParent.data(); }
    cSceneSafeNode* GetRowParent() const { return mRowParent.data(); }
    cSceneSafeNode* GetUniqueTwin() const { return mUniqueTwin.data(); }
    bool IsMarked() const { return mMarked; }
    void SetMarked(bool marked) { mMarked = marked; }

    template <class Tag>
    eSceneSafeOn on() const;
    // The recursive setter: stores and tells, then the twins, the existing children (last first) and,
    // deferred, the parents. An unchanged value does nothing.
    template <class Tag>
    void setOn(eSceneSafeOn value);
    // On becomes Off; Partial and Off become On.
    template <class Tag>
    void toggleOn();
    template <class Tag>
    void informTwins();
    // Queues the tag's recomputation to node unless one is pending there already.
    template <class Tag>
    static void queuedInvoke(cSceneSafeNode* node);

    // Appends child unless it is there; queues all six recomputations unless the node's children are
    // stashed. Parent links are the caller's.
    void addChild(cSceneSafeNode* child);
    // Removes every occurrence of child; queues all six recomputations even when it was not there.
    void removeChild(cSceneSafeNode* child);
    // For a rebuild to give a cell its children afresh: the list is put aside, and until
    // QueueIfChildrenChanged what addChild adds queues nothing. Parent links are the caller's.
    void StashChildren();
    // The same for a header's line, whose cells leave the list (the child headers, which come first,
    // stay) and are only counted: a cell kept keeps its headers, so the line is the same when no
    // cell joined it (NoteNewChild) and as many came back.
    void StashCellChildren();
    void NoteNewChild() { mNewChild = true; }
    bool IsStashed() const { return mStashed; }
    // Ends the stash: all six recomputations are queued only when the children are not the same ones
    // as before, in any order. A node given back what it had has nothing to recompute.
    void QueueIfChildrenChanged();
    // Appends child without looking for it, for a caller that gives each at most once.
    void appendNewChild(cSceneSafeNode* child) { mChildren.append(child); }
    // Out of every link, for a rebuild to keep the node aside and use it again: nothing queued to it,
    // no twin either way, no children, no parents.
    void Detach();
    // As a node made anew: the five values Off, the exists flag as given and, over children, linked as
    // the group constructor links them (without taking them as QObject children) with its existence
    // and values to follow. Each value that changes is signalled.
    void Reset(bool exists, const NodeList& children, eOrientation orientation);
    // A rebuild gives most cells the parent they had: that takes no weak reference again.
    void setColumnParentNode(cSceneSafeNode* node)
    {
        if (mColumnParent.data() != node)
        {
            mColumnParent = node;
        }
    }
    void setRowParentNode(cSceneSafeNode* node)
    {
        if (mRowParent.data() != node)
        {
            mRowParent = node;
        }
    }
    // One way: node follows this node's values; it learns nothing itself.
    void addTwin(cSceneSafeNode* node);
    void removeTwin(cSceneSafeNode* node);
    // Leaves the previous unique twin's set first; not added to node's set.
    void setUniqueTwin(cSceneSafeNode* node);
    // Taken over by a rebuild: unmarked and out of every twin set that holds it, for pairing afresh.
    void adopt();
    bool recalculateExists() const;

    // Equal values stay; any mixture is Partial.
    static eSceneSafeOn Append(eSceneSafeOn a, eSceneSafeOn b);

    virtual QString debugInfo() const;
    virtual bool isHeader() const = 0;
    // Calls fn with each live parent: the column parent, then the row parent.
    virtual void informParents(void (*fn)(cSceneSafeNode*));

public slots:
    void setOnRF(eSceneSafeOn value);
    void setOnGS(eSceneSafeOn value);
    void setOnGSO(eSceneSafeOn value);
    void setOnUF(eSceneSafeOn value);
    void setOnRoF(eSceneSafeOn value);
    void toggleOnRF();
    void toggleOnGS();
    void toggleOnGSO();
    void toggleOnUF();
    void toggleOnRoF();
    void setExists(bool exists);
    // Imposes this node's flag on every child; its own flag stays.
    void setChildrenExist();

signals:
    void onRFChanged(cSceneSafeNode::eSceneSafeOn On);
    void onGSChanged(cSceneSafeNode::eSceneSafeOn On);
    void onGSOChanged(cSceneSafeNode::eSceneSafeOn On);
    void onUFChanged(cSceneSafeNode::eSceneSafeOn On);
    void onRoFChanged(cSceneSafeNode::eSceneSafeOn On);
    void childrenChanged();
    void existsChanged(bool exists);

public:
    // Told of each recomputation the delivery hands a node, with its event type, before it runs; none
    // by default. GUI thread.
    typedef void (*tDeliveryWatch)(const cSceneSafeNode* node, int type);
    static void SetDeliveryWatch(tDeliveryWatch watch);

protected:
    void customEvent(QEvent* event) override;
    // The child headers become headers, in order and linked as the group constructor links them,
    // before the other children; a header no longer listed loses this node as its parent unless
    // another took it already. Queues all six recomputations.
    void ReplaceChildHeaders(const NodeList& headers, eOrientation orientation);

private:
    // Makes this node the children's parent on the orientation's side.
    void Adopt(const NodeList& children, eOrientation orientation);
    template <class Tag>
    void Recompute();
    void childExistsChangedSlot();
    void QueueAll();
    // The recomputation of event type, if still pending.
    void Deliver(int type);
    // Out of holder's twin set.
    void LeaveTwinsOf(cSceneSafeNode* holder);
    // Sends event type to node with the next delivery, in order.
    static void Queue(cSceneSafeNode* node, int type);
    // Drops what is still queued to this node, which is going.
    void ForgetQueued();
    friend class cSceneSafeDelivery;

    bool mExists;
    NodeList mChildren;
    // The children before a rebuild, while mStashed.
    NodeList mStashedChildren;
    int mStashedCells = -1;
    bool mStashed = false;
    bool mNewChild = false;
    QSet<cSceneSafeNode*> mTwins;
    // The nodes whose twin sets hold this one, so that none keeps it once it is gone: a twin link is
    // one way, and its target may die first.
    QSet<cSceneSafeNode*> mTwinOf;
    eSceneSafeOn mOnRF = Off;
    eSceneSafeOn mOnGS = Off;
    eSceneSafeOn mOnGSO = Off;
    eSceneSafeOn mOnUF = Off;
    eSceneSafeOn mOnRoF = Off;
    QString mName;
    QPointer<cSceneSafeNode> mColumnParent;
    QPointer<cSceneSafeNode> mRowParent;
    QPointer<cSceneSafeNode> mUniqueTwin;
    bool mMarked = false;
    UBYTE mQueuedUpdates = 0;
    // Events queued to this node and not yet sent (a bit may be cleared before its event comes).
    ULONG mQueuedEvents = 0;
};

Q_DECLARE_METATYPE(NodeList)

#define SCENE_SAFE_VALUE_TAG(TAG, MEMBER, SIGNAL, BIT)                                                    \
    struct cSceneSafeNode::TAG                                                                            \
    {                                                                                                     \
        static constexpr UBYTE kBit = BIT;                                                                \
        static constexpr int kEvent = 1000 + BIT;                                                         \
        static cSceneSafeNode::eSceneSafeOn& Value(cSceneSafeNode* node) { return node->MEMBER; }        \
        static cSceneSafeNode::eSceneSafeOn Value(const cSceneSafeNode* node) { return node->MEMBER; }   \
        static void Emit(cSceneSafeNode* node, cSceneSafeNode::eSceneSafeOn value) { emit node->SIGNAL(value); } \
    };
SCENE_SAFE_VALUE_TAG(RFOn, mOnRF, onRFChanged, 0x01)
SCENE_SAFE_VALUE_TAG(GSOn, mOnGS, onGSChanged, 0x02)
SCENE_SAFE_VALUE_TAG(GSOOn, mOnGSO, onGSOChanged, 0x04)
SCENE_SAFE_VALUE_TAG(UFOn, mOnUF, onUFChanged, 0x08)
SCENE_SAFE_VALUE_TAG(RoFOn, mOnRoF, onRoFChanged, 0x10)
#undef SCENE_SAFE_VALUE_TAG

struct cSceneSafeNode::Existance
{
    static constexpr UBYTE kBit = 0x20;
    static constexpr int kEvent = 1000 + kBit;
};

template <class Tag>
cSceneSafeNode::eSceneSafeOn cSceneSafeNode::on() const
{
    return Tag::Value(this);
}

template <class Tag>
void cSceneSafeNode::setOn(eSceneSafeOn value)
{
    // Stored before it is passed on, so a cycle through twins ends here.
    if (Tag::Value(this) == value)
    {
        return;
    }
    Tag::Value(this) = value;
    Tag::Emit(this, value);
    informTwins<Tag>();
    for (int i = mChildren.size() - 1; i >= 0; --i)
    {
        // Read again for every child: a twin cycle may have changed it meanwhile.
        if (i < mChildren.size() && mChildren[i]->mExists)
        {
            mChildren[i]->setOn<Tag>(Tag::Value(this));
        }
    }
    informParents(&cSceneSafeNode::queuedInvoke<Tag>);
}

template <class Tag>
void cSceneSafeNode::toggleOn()
{
    switch (Tag::Value(this))
    {
    case On: setOn<Tag>(Off); break;
    case Partial:
    case Off: setOn<Tag>(On); break;
    }
}

template <class Tag>
void cSceneSafeNode::informTwins()
{
    // A copy: a twin's setter may change this node's set on the way.
    const QSet<cSceneSafeNode*> twins = mTwins;
    for (cSceneSafeNode* twin : twins)
    {
        twin->setOn<Tag>(Tag::Value(this));
    }
    if (mUniqueTwin)
    {
        mUniqueTwin->setOn<Tag>(Tag::Value(this));
    }
}

template <>
void cSceneSafeNode::informTwins<cSceneSafeNode::Existance>();

template <class Tag>
void cSceneSafeNode::queuedInvoke(cSceneSafeNode* node)
{
    if ((node->mQueuedUpdates & Tag::kBit) != 0)
    {
        return;
    }
    node->mQueuedUpdates = UBYTE(node->mQueuedUpdates | Tag::kBit);
    Queue(node, Tag::kEvent);
}

template <class Tag>
void cSceneSafeNode::Recompute()
{
    mQueuedUpdates = UBYTE(mQueuedUpdates & ~Tag::kBit);
    if (mChildren.isEmpty())
    {
        return;
    }
    bool any = false;
    eSceneSafeOn result = Off;
    for (const cSceneSafeNode* child : mChildren)
    {
        if (!child->mExists)
        {
            continue;
        }
        result = any ? Append(result, Tag::Value(child)) : Tag::Value(child);
        any = true;
        if (result == Partial)
        {
            break;
        }
    }
    if (result == Tag::Value(this))
    {
        return;
    }
    Tag::Value(this) = result;
    Tag::Emit(this, result);
    informTwins<Tag>();
    informParents(&cSceneSafeNode::queuedInvoke<Tag>);
}

// On gives true, Off false; Partial or another value is traced and counts as true.
bool OnToBool(cSceneSafeNode::eSceneSafeOn on);
// true gives On, false Off.
cSceneSafeNode::eSceneSafeOn BoolToOn(bool on);
