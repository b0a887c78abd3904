#pragma once

// The MIDI match tree: recognises, in a stream of MIDI bytes, any of a set of
// byte patterns registered under integer identifiers, and reports each
// complete match to a listener with the identifier and the matched bytes.
// Patterns are kept as 4-bit nibbles in a tree whose nodes are shared by
// patterns with a common beginning; a nibble may be a wildcard. Matching
// follows every partial match under way in parallel, one process state each.
// Patterns are written with explicit status bytes: put a
// cMIDIRunningStatusFixer in front of the stream.
//
// None of these classes locks: the owner calls one manager from one thread at
// a time, and the listener is called synchronously inside ProcessByte. The
// listener must not add or remove patterns nor hand in bytes from inside
// that call; such a call is refused with a trace.
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One pattern element: a literal nibble (0 to 15) or a wildcard that matches any.
struct sMIDIMatchNibble
{
    UBYTE mValue = 0;
    bool mWildcard = false;

    // Both wildcards, or both literal with the same value: the same tree node.
    bool Denotes(const sMIDIMatchNibble& other) const
    {
        return mWildcard == other.mWildcard && (mWildcard || mValue == other.mValue);
    }
    bool Matches(UBYTE nibble) const { return mWildcard || mValue == nibble; }
};

using tMIDIMatchNibbleList = std::vector<sMIDIMatchNibble>;

// A pattern to register: two nibbles per MIDI byte, high nibble first.
struct sMIDIMatchByteListIdentifier
{
    SLONG mIdentifier = 0;
    tMIDIMatchNibbleList mNibbles;
};

// Told of every complete match, inside cMIDIMatchManager::ProcessByte.
class cMIDIMatchTriggerListener
{
public:
    virtual ~cMIDIMatchTriggerListener() = default;
    virtual void MIDIMatchTriggered(SLONG identifier, const std::vector<UBYTE>& bytes) = 0;
};

// One registered pattern. Owned by the node where the pattern ends.
class cMIDIMatchBranchNodeEndpoint
{
public:
    cMIDIMatchBranchNodeEndpoint(cMIDIMatchTriggerListener* listener, SLONG identifier, tMIDIMatchNibbleList nibbles);

    // Packs the history two nibbles to a byte, the earlier in the high four bits, and tells the listener.
    // A history of odd length ends in a byte whose low nibble is 0.
    void TriggerAction(const std::vector<UBYTE>& history) const;
    // The pattern as text, "*" for a wildcard and one upper-case hex digit otherwise: B0 07 FF reads "B007**".
    std::string GetStringToMatch() const;
    SLONG GetIdentifier() const { return mIdentifier; }
    const tMIDIMatchNibbleList& GetNibbles() const { return mNibbles; }

private:
    cMIDIMatchTriggerListener* mListener;
    SLONG mIdentifier;
    tMIDIMatchNibbleList mNibbles;
};

using tMIDIMatchEndpointList = std::vector<const cMIDIMatchBranchNodeEndpoint*>;

// One node of the tree. Owns its children (wildcard first, then literals in the order added) and the
// endpoints of the patterns that end at it; lists, not owning them, every endpoint strictly below it.
class cMIDIMatchBranchNode
{
public:
    // The children that continue a match for one input nibble: the wildcard child and at most one
    // literal child, each only when it has children of its own.
    struct sNextNodes
    {
        cMIDIMatchBranchNode* mNodes[2] = {nullptr, nullptr};
        size_t mCount = 0;
    };

    cMIDIMatchBranchNode(sMIDIMatchNibble nibble, ULONG depth);
    virtual ~cMIDIMatchBranchNode();
    cMIDIMatchBranchNode(const cMIDIMatchBranchNode&) = delete;
    cMIDIMatchBranchNode& operator=(const cMIDIMatchBranchNode&) = delete;

    // Takes the node; a wildcard goes to the front, a literal to the back.
    cMIDIMatchBranchNode* AddChildBranchNode(std::unique_ptr<cMIDIMatchBranchNode> node);
    // Destroys the child; nothing when it is not one.
    void RemoveChildBranchNode(const cMIDIMatchBranchNode* node);
    // Takes the endpoint and lists it in every ancestor's children's endpoints.
    const cMIDIMatchBranchNodeEndpoint* AddBranchNodeEndpoint(std::unique_ptr<cMIDIMatchBranchNodeEndpoint> endpoint);
    void AddChildBranchNodeEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint);
    // Unlists the endpoint from every ancestor, then destroys it; nothing when it is not this node's.
    void RemoveBranchNodeEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint);
    void RemoveChildBranchNodeEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint);
    // Teardown: destroy every child, or every own endpoint, last first, leaving the ancestors' lists alone.
    void RemoveAllChildBranchNodes();
    void RemoveAllBranchNodeEndpoints();

    bool HasChildBranchNodes() const { return !mChildren.empty(); }
    bool HasBranchNodeEndpoints() const { return !mEndpoints.empty(); }
    // Every endpoint that ends strictly below this node.
    const tMIDIMatchEndpointList& GetAllChildrensBranchNodeEndpoints() const { return mChildrensEndpoints; }
    bool CanReach(const cMIDIMatchBranchNodeEndpoint* endpoint) const;
    cMIDIMatchBranchNode* GetParentBranchNode() const { return mParent; }
    ULONG GetDepth() const { return mDepth; }
    sMIDIMatchNibble GetMIDIMatchByte() const { return mNibble; }
    size_t GetNumberOfChildBranchNodes() const { return mChildren.size(); }
    const cMIDIMatchBranchNode* GetChildBranchNode(size_t index) const { return mChildren[index].get(); }
    size_t GetNumberOfBranchNodeEndpoints() const { return mEndpoints.size(); }

    // The children that continue a match for nibble; appends the endpoints of every matching child.
    sNextNodes GetNextBranchNodes(UBYTE nibble, tMIDIMatchEndpointList& endpoints) const;
    // False when this node is literal and differs from nibble; otherwise appends its endpoints.
    bool TestNibbleMatches(UBYTE nibble, tMIDIMatchEndpointList& endpoints) const;
    // The furthest existing node along the pattern, and so the node where its new nodes would start.
    cMIDIMatchBranchNode* GetFurthestBranchNodeForNibbleList(const tMIDIMatchNibbleList& nibbles);

private:
    sMIDIMatchNibble mNibble;
    ULONG mDepth;
    cMIDIMatchBranchNode* mParent = nullptr;
    std::vector<std::unique_ptr<cMIDIMatchBranchNode>> mChildren;
    std::vector<std::unique_ptr<cMIDIMatchBranchNodeEndpoint>> mEndpoints;
    tMIDIMatchEndpointList mChildrensEndpoints;
};

// One partial match under way: the node reached, the input nibbles consumed since it started, and the
// endpoints it must not fire because another match fired them while it could still reach them.
class cMIDIMatchProcessState
{
public:
    cMIDIMatchProcessState(cMIDIMatchBranchNode* node, UBYTE nibble);
    cMIDIMatchProcessState(cMIDIMatchBranchNode* node, std::vector<UBYTE> history, tMIDIMatchEndpointList illegal);

    // Moves on by one nibble: fires what it completes (appended to fired) unless illegal, ends when nothing
    // continues, and appends a copy of itself for each further node that continues.
    void ProcessNibble(UBYTE nibble, std::vector<cMIDIMatchProcessState>& newStates, tMIDIMatchEndpointList& fired);
    // Forgets illegal endpoints it can no longer reach, then takes each fired one it could still reach.
    void UpdateIllegalEndpoints(const tMIDIMatchEndpointList& fired);
    void RemoveImpossibleEndpoints();
    bool IsIllegalEndpoint(const cMIDIMatchBranchNodeEndpoint* endpoint) const;
    cMIDIMatchBranchNode* GetCurrentMatchBranchNode() const { return mNode; }
    const std::vector<UBYTE>& GetNibbleHistory() const { return mHistory; }
    const tMIDIMatchEndpointList& GetIllegalEndpoints() const { return mIllegal; }

private:
    cMIDIMatchBranchNode* mNode;
    std::vector<UBYTE> mHistory;
    tMIDIMatchEndpointList mIllegal;
};

bool ProcessStateCurrentBranchNodeIsNull(const cMIDIMatchProcessState& state);
bool EndpointIsNull(const cMIDIMatchBranchNodeEndpoint* endpoint);

// The tree and its matching state. Owned by its user; see the file comment for threads.
class cMIDIMatchManager
{
public:
    explicit cMIDIMatchManager(cMIDIMatchTriggerListener* listener);
    virtual ~cMIDIMatchManager();
    cMIDIMatchManager(const cMIDIMatchManager&) = delete;
    cMIDIMatchManager& operator=(const cMIDIMatchManager&) = delete;

    // False, with a trace, for an identifier in use, a literal nibble above 15 or a call from the listener.
    // An empty pattern is kept on the root and never fires.
    bool AddMIDIMatchNibbleListIdentifierToTree(const sMIDIMatchByteListIdentifier& pattern);
    // Unregisters and prunes the nodes no other pattern uses; ends the matches that stood on them.
    // An unknown identifier is ignored.
    void RemoveMIDIMatchIdentifierFromTree(SLONG identifier);
    bool EndpointIdentifierExists(SLONG identifier) const;
    // Matches one byte, high nibble first; new matches start only at a byte's high nibble.
    void ProcessByte(UBYTE byte);

    void ProcessNibble(UBYTE nibble, cMIDIMatchBranchNode* start);
    void ProcessNibbleForCurrentProcessStates(UBYTE nibble, std::vector<cMIDIMatchProcessState>& newStates,
                                              tMIDIMatchEndpointList& fired);
    // From node up, removes each node that is not the root and has neither endpoints nor children.
    void RemoveUnusedNodesFromTree(cMIDIMatchBranchNode* node, std::vector<const void*>& removed);

    const cMIDIMatchBranchNode& GetRootBranchNode() const { return *mRoot; }
    const std::vector<cMIDIMatchProcessState>& GetCurrentProcessStates() const { return mStates; }

    // Literal nibble lists of bytes, 0xFF becoming two wildcards, as the MIDI strip matcher writes them.
    static tMIDIMatchNibbleList NibblesForBytes(const std::vector<UBYTE>& bytes);

private:
    bool Changeable(const char* what) const;

    cMIDIMatchTriggerListener* mListener;
    std::unique_ptr<cMIDIMatchBranchNode> mRoot;
    std::vector<cMIDIMatchProcessState> mStates;
    std::map<SLONG, std::pair<cMIDIMatchBranchNode*, const cMIDIMatchBranchNodeEndpoint*>> mIdentifiers;
    // Kept between nibbles so that matching allocates only when a match starts or splits.
    std::vector<cMIDIMatchProcessState> mNewStates;
    tMIDIMatchEndpointList mFired;
    bool mProcessing = false;
};
