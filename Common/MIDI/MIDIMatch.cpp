/*
 * Finds registered nibble patterns in a byte stream by walking a shared tree with several partial
 * matches in parallel. Registering extends the tree from the furthest node the pattern shares with
 * it and hangs an endpoint on the last node. A byte is taken as two nibbles: the high one may
 * start matches at the root, and both advance the matches under way, which call the listener on
 * completion. Endpoints fired by a nibble are then barred from the matches that could still reach
 * them. Nodes own children and endpoints; ancestors' lists, states and the identifier map hold
 * bare pointers, which removal must clear in step.
 */
#include "Common/MIDI/MIDIMatch.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Compares with ==, so for the pointer lists used here it looks at addresses and never at what
// they point to. It can therefore be asked about a node or endpoint that has already been
// destroyed.
template <typename T>
bool ListHolds(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first occurrence only: an endpoint may stand in a list more than once.
template <typename T>
void EraseFirst(std::vector<T>& list, const T& item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
    {
        list.erase(found);
    }
}
} // namespace

// ---- cMIDIMatchBranchNodeEndpoint ----

cMIDIMatchBranchNodeEndpoint::cMIDIMatchBranchNodeEndpoint(cMIDIMatchTriggerListener* listener, SLONG identifier,
                                                           tMIDIMatchNibbleList nibbles)
    : mListener(listener), mIdentifier(identifier), mNibbles(std::move(nibbles))
{
}

// The bytes come from the input, not from the pattern, so a wildcard position reports the value
// that was received. A history of 9, 0, 3, C gives two bytes: 9 is shifted to 0x90 and 0 is or-ed
// in, then 3 and C make 0x3C.
void cMIDIMatchBranchNodeEndpoint::TriggerAction(const std::vector<UBYTE>& history) const
{
    std::vector<UBYTE> bytes((history.size() + 1) / 2, 0);
    for (size_t i = 0; i < history.size(); ++i)
    {
        const UBYTE nibble = UBYTE(history[i] & 0x0F);
        bytes[i / 2] = UBYTE(bytes[i / 2] | (i % 2 == 0 ? nibble << 4 : nibble));
    }
    if (mListener != nullptr)
    {
        mListener->MIDIMatchTriggered(mIdentifier, bytes);
    }
}

std::string cMIDIMatchBranchNodeEndpoint::GetStringToMatch() const
{
    std::string text;
    text.reserve(mNibbles.size());
    for (const sMIDIMatchNibble& nibble : mNibbles)
    {
        char digit[4];
        // The mask limits the value to one hex digit, so digit[0] is the whole text.
        snprintf(digit, sizeof digit, "%01X", unsigned(nibble.mValue & 0x0F));
        text += nibble.mWildcard ? '*' : digit[0];
    }
    return text;
}

// ---- cMIDIMatchBranchNode ----

cMIDIMatchBranchNode::cMIDIMatchBranchNode(sMIDIMatchNibble nibble, ULONG depth) : mNibble(nibble), mDepth(depth) {}

// The children are taken apart here by the loop in RemoveAllChildBranchNodes; left to the vector's
// own destructor, the nodes would destroy one another recursively.
cMIDIMatchBranchNode::~cMIDIMatchBranchNode()
{
    RemoveAllChildBranchNodes();
    RemoveAllBranchNodeEndpoints();
}

cMIDIMatchBranchNode* cMIDIMatchBranchNode::AddChildBranchNode(std::unique_ptr<cMIDIMatchBranchNode> node)
{
    node->mParent = this;
    // Taken before the move, which leaves node empty.
    cMIDIMatchBranchNode* added = node.get();
    // GetNextBranchNodes stops at the first literal that matches, so a wildcard standing behind
    // that literal would never be tried.
    if (node->mNibble.mWildcard)
    {
        mChildren.insert(mChildren.begin(), std::move(node));
    }
    else
    {
        mChildren.push_back(std::move(node));
    }
    return added;
}

// Erasing the owner destroys the node and what is below it, but no ancestor's endpoint list is
// updated. The manager calls this for nodes that have neither endpoints nor children, so no list
// is left with a stale entry.
void cMIDIMatchBranchNode::RemoveChildBranchNode(const cMIDIMatchBranchNode* node)
{
    const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                    [node](const std::unique_ptr<cMIDIMatchBranchNode>& child) { return child.get() == node; });
    if (found != mChildren.end())
    {
        mChildren.erase(found);
    }
}

const cMIDIMatchBranchNodeEndpoint*
cMIDIMatchBranchNode::AddBranchNodeEndpoint(std::unique_ptr<cMIDIMatchBranchNodeEndpoint> endpoint)
{
    const cMIDIMatchBranchNodeEndpoint* added = endpoint.get();
    mEndpoints.push_back(std::move(endpoint));
    if (mParent != nullptr)
    {
        mParent->AddChildBranchNodeEndpoint(added);
    }
    return added;
}

// Called on the parent of the endpoint's node and walks up to the root, this node included. The
// endpoint's own node does not list it, which is what makes CanReach mean that at least one more
// nibble is needed.
void cMIDIMatchBranchNode::AddChildBranchNodeEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint)
{
    for (cMIDIMatchBranchNode* node = this; node != nullptr; node = node->mParent)
    {
        node->mChildrensEndpoints.push_back(endpoint);
    }
}

void cMIDIMatchBranchNode::RemoveBranchNodeEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint)
{
    const auto found =
        std::find_if(mEndpoints.begin(), mEndpoints.end(),
                     [endpoint](const std::unique_ptr<cMIDIMatchBranchNodeEndpoint>& own) { return own.get() == endpoint; });
    if (found == mEndpoints.end())
    {
        return;
    }
    // The ancestors must drop the pointer before the erase below destroys the endpoint; otherwise
    // CanReach could still answer true for it.
    if (mParent != nullptr)
    {
        mParent->RemoveChildBranchNodeEndpoint(endpoint);
    }
    mEndpoints.erase(found);
}

void cMIDIMatchBranchNode::RemoveChildBranchNodeEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint)
{
    for (cMIDIMatchBranchNode* node = this; node != nullptr; node = node->mParent)
    {
        EraseFirst(node->mChildrensEndpoints, endpoint);
    }
}

void cMIDIMatchBranchNode::RemoveAllChildBranchNodes()
{
    // Takes the subtree apart without recursion, so that a pattern thousands of nibbles long cannot
    // exhaust the stack. Children go last first.
    std::vector<std::unique_ptr<cMIDIMatchBranchNode>> doomed;
    while (!mChildren.empty())
    {
        doomed.push_back(std::move(mChildren.back()));
        mChildren.pop_back();
        while (!doomed.empty())
        {
            std::unique_ptr<cMIDIMatchBranchNode> node = std::move(doomed.back());
            doomed.pop_back();
            // Moving the children out first leaves node with none, so when it is destroyed at the
            // end of this pass its own destructor finds nothing to descend into.
            while (!node->mChildren.empty())
            {
                doomed.push_back(std::move(node->mChildren.back()));
                node->mChildren.pop_back();
            }
        }
    }
}

void cMIDIMatchBranchNode::RemoveAllBranchNodeEndpoints()
{
    while (!mEndpoints.empty())
    {
        mEndpoints.pop_back();
    }
}

bool cMIDIMatchBranchNode::CanReach(const cMIDIMatchBranchNodeEndpoint* endpoint) const
{
    return ListHolds(mChildrensEndpoints, endpoint);
}

// With children *, 3 and 7 and the nibble 7, the wildcard matches, 3 does not and 7 does, so two
// nodes can come back. Endpoints are appended in that same order, the wildcard's before the
// literal's.
cMIDIMatchBranchNode::sNextNodes cMIDIMatchBranchNode::GetNextBranchNodes(UBYTE nibble,
                                                                          tMIDIMatchEndpointList& endpoints) const
{
    sNextNodes next;
    for (const std::unique_ptr<cMIDIMatchBranchNode>& child : mChildren)
    {
        if (!child->TestNibbleMatches(nibble, endpoints))
        {
            continue;
        }
        // A matching leaf has already handed over its endpoints in the test above and leads
        // nowhere, so it is not returned as a node to continue from.
        if (child->HasChildBranchNodes())
        {
            next.mNodes[next.mCount++] = child.get();
        }
        // Wildcards stand first and no two literals share a value: the first literal that matches is the last.
        if (!child->mNibble.mWildcard || next.mCount == 2)
        {
            break;
        }
    }
    return next;
}

bool cMIDIMatchBranchNode::TestNibbleMatches(UBYTE nibble, tMIDIMatchEndpointList& endpoints) const
{
    if (!mNibble.Matches(nibble))
    {
        return false;
    }
    for (const std::unique_ptr<cMIDIMatchBranchNodeEndpoint>& endpoint : mEndpoints)
    {
        endpoints.push_back(endpoint.get());
    }
    return true;
}

// A node's depth is the number of pattern nibbles it stands for, and so also the index of the
// nibble its child must carry. With B007 in the tree, B00A gets as far as the node of depth 3 and
// needs one new node. The comparison is Denotes, not Matches: a literal must not share a
// wildcard's node, or its pattern would accept any nibble there.
cMIDIMatchBranchNode* cMIDIMatchBranchNode::GetFurthestBranchNodeForNibbleList(const tMIDIMatchNibbleList& nibbles)
{
    cMIDIMatchBranchNode* node = this;
    while (node->mDepth < nibbles.size() && node->HasChildBranchNodes())
    {
        const sMIDIMatchNibble& wanted = nibbles[node->mDepth];
        const auto found =
            std::find_if(node->mChildren.begin(), node->mChildren.end(),
                         [&wanted](const std::unique_ptr<cMIDIMatchBranchNode>& child) { return child->mNibble.Denotes(wanted); });
        if (found == node->mChildren.end())
        {
            break;
        }
        node = found->get();
    }
    return node;
}

// ---- cMIDIMatchProcessState ----

cMIDIMatchProcessState::cMIDIMatchProcessState(cMIDIMatchBranchNode* node, UBYTE nibble) : mNode(node)
{
    // Most patterns are a few bytes; one allocation covers a whole match.
    mHistory.reserve(8);
    // The first nibble was already matched when the node was picked, so it has to be in the
    // history or the reported bytes would lack it.
    mHistory.push_back(nibble);
}

cMIDIMatchProcessState::cMIDIMatchProcessState(cMIDIMatchBranchNode* node, std::vector<UBYTE> history,
                                               tMIDIMatchEndpointList illegal)
    : mNode(node), mHistory(std::move(history)), mIllegal(std::move(illegal))
{
}

void cMIDIMatchProcessState::ProcessNibble(UBYTE nibble, std::vector<cMIDIMatchProcessState>& newStates,
                                           tMIDIMatchEndpointList& fired)
{
    // Added before the tree is asked, because a match that completes now reports the history with
    // this nibble in it.
    mHistory.push_back(nibble);
    // The completed endpoints are collected at the end of fired; the illegal ones leave again unfired.
    const size_t first = fired.size();
    // fired is shared by all states of this nibble. Entries before first belong to others and stay
    // untouched; the loop below closes the gaps left by barred endpoints, and the resize cuts off
    // the rest.
    const cMIDIMatchBranchNode::sNextNodes next = mNode->GetNextBranchNodes(nibble, fired);
    size_t kept = first;
    for (size_t i = first; i < fired.size(); ++i)
    {
        if (IsIllegalEndpoint(fired[i]))
        {
            continue;
        }
        fired[i]->TriggerAction(mHistory);
        fired[kept++] = fired[i];
    }
    fired.resize(kept);

    if (next.mCount == 0)
    {
        mNode = nullptr;
        return;
    }
    mNode = next.mNodes[0];
    // The further branch gets its own copy of the history and of the barred endpoints. It goes to
    // newStates because the caller is iterating over the state list, which must not grow
    // meanwhile.
    for (size_t i = 1; i < next.mCount; ++i)
    {
        newStates.emplace_back(next.mNodes[i], mHistory, mIllegal);
    }
}

// Keeps overlapping matches of one pattern from both firing. With pattern 90 90 and input 90 90 90
// 90, the second byte completes the match begun at the first, and the match begun at the second is
// barred. The third byte therefore reports nothing, while the match begun there is free to fire on
// the fourth: two reports, not three.
void cMIDIMatchProcessState::UpdateIllegalEndpoints(const tMIDIMatchEndpointList& fired)
{
    RemoveImpossibleEndpoints();
    if (mNode == nullptr)
    {
        return;
    }
    for (const cMIDIMatchBranchNodeEndpoint* endpoint : fired)
    {
        if (mNode->CanReach(endpoint))
        {
            mIllegal.push_back(endpoint);
        }
    }
}

void cMIDIMatchProcessState::RemoveImpossibleEndpoints()
{
    if (mIllegal.empty())
    {
        return;
    }
    // The list is only searched by address, so an entry may belong to an endpoint that has just
    // been destroyed: it is in no node's list any more and is dropped here.
    for (const cMIDIMatchBranchNodeEndpoint*& endpoint : mIllegal)
    {
        if (mNode == nullptr || !mNode->CanReach(endpoint))
        {
            endpoint = nullptr;
        }
    }
    mIllegal.erase(std::remove_if(mIllegal.begin(), mIllegal.end(), EndpointIsNull), mIllegal.end());
}

bool cMIDIMatchProcessState::IsIllegalEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint) const
{
    return ListHolds(mIllegal, endpoint);
}

bool ProcessStateCurrentBranchNodeIsNull(const cMIDIMatchProcessState& state)
{
    return state.GetCurrentMatchBranchNode() == nullptr;
}

bool EndpointIsNull(const cMIDIMatchBranchNodeEndpoint* endpoint)
{
    return endpoint == nullptr;
}

// ---- cMIDIMatchManager ----

cMIDIMatchManager::cMIDIMatchManager(cMIDIMatchTriggerListener* listener)
    : mListener(listener), mRoot(std::make_unique<cMIDIMatchBranchNode>(sMIDIMatchNibble{}, 0))
{
}

cMIDIMatchManager::~cMIDIMatchManager()
{
    // The states point into the tree: they go first.
    mStates.clear();
    mNewStates.clear();
    mIdentifiers.clear();
    mRoot.reset();
}

// mProcessing is set while ProcessNibble walks the states and the tree. A pattern added or removed
// by the listener at that point could change or destroy the nodes and endpoints the loops are
// using.
bool cMIDIMatchManager::Changeable(const char* what) const
{
    if (mProcessing)
    {
        DEBUG_ERR_TRACE("MIDI match: %s refused from inside a match report", what);
        return false;
    }
    return true;
}

bool cMIDIMatchManager::AddMIDIMatchNibbleListIdentifierToTree(const sMIDIMatchByteListIdentifier& pattern)
{
    if (!Changeable("registering a pattern"))
    {
        return false;
    }
    // A second endpoint under one identifier could never be removed again, yet would keep firing.
    if (mIdentifiers.count(pattern.mIdentifier) != 0)
    {
        DEBUG_ERR_TRACE("Identifier %d is alread in use", int(pattern.mIdentifier));
        return false;
    }
    // All checks come before the first change, so a refused pattern leaves the tree as it was. A
    // wildcard's value is not checked, since it is replaced by 0 when its node is made.
    for (const sMIDIMatchNibble& nibble : pattern.mNibbles)
    {
        if (!nibble.mWildcard && nibble.mValue > 0x0F)
        {
            DEBUG_ERR_TRACE("MIDI match: identifier %d has a nibble of value %u", int(pattern.mIdentifier),
                            unsigned(nibble.mValue));
            return false;
        }
    }
    const tMIDIMatchNibbleList& nibbles = pattern.mNibbles;
    cMIDIMatchBranchNode* node = mRoot->GetFurthestBranchNodeForNibbleList(nibbles);
    for (size_t i = node->GetDepth(); i < nibbles.size(); ++i)
    {
        const sMIDIMatchNibble element{nibbles[i].mWildcard ? UBYTE(0) : nibbles[i].mValue, nibbles[i].mWildcard};
        node = node->AddChildBranchNode(std::make_unique<cMIDIMatchBranchNode>(element, ULONG(i + 1)));
    }
    // A pattern equal to one already registered under another identifier needs no new nodes: its
    // endpoint joins the other on the same node, and both fire.
    const cMIDIMatchBranchNodeEndpoint* endpoint =
        node->AddBranchNodeEndpoint(std::make_unique<cMIDIMatchBranchNodeEndpoint>(mListener, pattern.mIdentifier, nibbles));
    mIdentifiers[pattern.mIdentifier] = {node, endpoint};
    return true;
}

void cMIDIMatchManager::RemoveMIDIMatchIdentifierFromTree(SLONG identifier)
{
    const auto found = mIdentifiers.find(identifier);
    if (found == mIdentifiers.end() || !Changeable("removing a pattern"))
    {
        return;
    }
    // Copied out first, because erasing the map entry invalidates found.
    cMIDIMatchBranchNode* node = found->second.first;
    const cMIDIMatchBranchNodeEndpoint* endpoint = found->second.second;
    mIdentifiers.erase(found);
    node->RemoveBranchNodeEndpoint(endpoint);

    // Holds the addresses of nodes already destroyed, kept as void pointers for comparison only.
    // States standing on them must go before the loop below, which calls into each remaining
    // state's node.
    std::vector<const void*> removed;
    RemoveUnusedNodesFromTree(node, removed);
    if (!removed.empty())
    {
        mStates.erase(std::remove_if(mStates.begin(), mStates.end(),
                                     [&removed](const cMIDIMatchProcessState& state) {
                                         return ListHolds(removed, static_cast<const void*>(state.GetCurrentMatchBranchNode()));
                                     }),
                      mStates.end());
    }
    // The removed endpoint may still be barred in some states. If its address stayed there, a
    // later endpoint allocated at the same place would be silenced. A state whose node kept an
    // endpoint of its own but lost its children survives this and ends at the next nibble.
    for (cMIDIMatchProcessState& state : mStates)
    {
        state.RemoveImpossibleEndpoints();
    }
}

bool cMIDIMatchManager::EndpointIdentifierExists(SLONG identifier) const
{
    return mIdentifiers.count(identifier) != 0;
}

void cMIDIMatchManager::ProcessByte(UBYTE byte)
{
    if (mProcessing)
    {
        DEBUG_ERR_TRACE("MIDI match: byte 0x%02X refused from inside a match report", unsigned(byte));
        return;
    }
    // Starting from the root only here keeps matches aligned to bytes. If the low nibble could
    // start one as well, the pattern C9 would be found across the bytes 3C 90.
    ProcessNibble(UBYTE(byte >> 4), mRoot.get());
    ProcessNibble(UBYTE(byte & 0x0F), nullptr);
}

void cMIDIMatchManager::ProcessNibble(UBYTE nibble, cMIDIMatchBranchNode* start)
{
    mProcessing = true;
    mNewStates.clear();
    mFired.clear();
    if (start != nullptr)
    {
        // What the start node's children complete is a one-nibble pattern: listed as fired, never reported.
        const cMIDIMatchBranchNode::sNextNodes next = start->GetNextBranchNodes(nibble, mFired);
        // New matches are collected apart from mStates, so the call below does not feed them the
        // nibble that started them a second time.
        for (size_t i = 0; i < next.mCount; ++i)
        {
            mNewStates.emplace_back(next.mNodes[i], nibble);
        }
    }
    ProcessNibbleForCurrentProcessStates(nibble, mNewStates, mFired);
    for (cMIDIMatchProcessState& state : mNewStates)
    {
        mStates.push_back(std::move(state));
    }
    mNewStates.clear();
    // Runs after the new states have joined, so matches begun or split off on this very nibble are
    // barred too. It also waits until all states have moved, so that each is judged by the node it
    // has reached.
    if (!mFired.empty())
    {
        for (cMIDIMatchProcessState& state : mStates)
        {
            state.UpdateIllegalEndpoints(mFired);
        }
    }
    else
    {
        for (cMIDIMatchProcessState& state : mStates)
        {
            state.RemoveImpossibleEndpoints();
        }
    }
    mProcessing = false;
}

void cMIDIMatchManager::ProcessNibbleForCurrentProcessStates(UBYTE nibble, std::vector<cMIDIMatchProcessState>& newStates,
                                                             tMIDIMatchEndpointList& fired)
{
    for (cMIDIMatchProcessState& state : mStates)
    {
        state.ProcessNibble(nibble, newStates, fired);
    }
    // Matches that ended on this nibble leave here, before the caller updates the barred endpoints
    // of the rest.
    mStates.erase(std::remove_if(mStates.begin(), mStates.end(), ProcessStateCurrentBranchNodeIsNull), mStates.end());
}

// Stops at the first ancestor still in use. With B007 and B00A registered, removing B00A takes
// away just the node for A, as its parent still has the child 7.
void cMIDIMatchManager::RemoveUnusedNodesFromTree(cMIDIMatchBranchNode* node, std::vector<const void*>& removed)
{
    while (node != nullptr && node != mRoot.get() && !node->HasBranchNodeEndpoints() && !node->HasChildBranchNodes())
    {
        // Read before the parent destroys the node, since the walk continues from there.
        cMIDIMatchBranchNode* parent = node->GetParentBranchNode();
        removed.push_back(node);
        parent->RemoveChildBranchNode(node);
        node = parent;
    }
}

tMIDIMatchNibbleList cMIDIMatchManager::NibblesForBytes(const std::vector<UBYTE>& bytes)
{
    tMIDIMatchNibbleList nibbles;
    nibbles.reserve(bytes.size() * 2);
    for (const UBYTE byte : bytes)
    {
        // B0 07 FF becomes B, 0, 0, 7 and two wildcards. A literal FF byte therefore cannot be
        // expressed through this function; its nibbles have to be listed by hand.
        if (byte == 0xFF)
        {
            nibbles.push_back({0, true});
            nibbles.push_back({0, true});
            continue;
        }
        nibbles.push_back({UBYTE(byte >> 4), false});
        nibbles.push_back({UBYTE(byte & 0x0F), false});
    }
    return nibbles;
}
