// Arbitrary patterns and an arbitrary stream into the MIDI match tree, the
// stream passing the running-status fixer first in pieces, with patterns
// removed and registered again while matches are under way.
//
// Input: byte 0 gives the number of patterns (low four bits, plus 1), byte 1
// the fixer's piece size (low four bits, plus 1), byte 2 every how many
// stream bytes one pattern is removed or registered again (0: never). Then
// each pattern: a length byte (low three bits) and that many bytes, 0xFF
// standing for a wildcard byte. The rest is the stream.
//
// The fixer's output in pieces must equal its output for the whole stream,
// hold every input byte in order with only channel statuses added, and be at
// most twice as long. Every report must name a registered pattern and carry
// the last bytes fed, which that pattern matches. Once every pattern is
// removed, nothing may be left in the tree. A difference aborts.
#include "tests/Support/SilentEventLogger.h"
#include "Common/MIDI/MIDIMatch.h"
#include "Common/MIDI/MIDIRunningStatusFixer.h"
#include "JVNet/Core/EventLoggerInterface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using tBytes = std::vector<UBYTE>;

void Fail(const char* what)
{
    fprintf(stderr, "MIDIMatchFuzz: %s\n", what);
    abort();
}

struct sPattern
{
    tBytes mBytes;
    bool mRegistered = false;
};

class cCheckingListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(SLONG identifier, const std::vector<UBYTE>& bytes) override
    {
        if (identifier < 0 || size_t(identifier) >= mPatterns->size() || !(*mPatterns)[size_t(identifier)].mRegistered)
        {
            Fail("a report names no registered pattern");
        }
        const tBytes& pattern = (*mPatterns)[size_t(identifier)].mBytes;
        if (pattern.empty() || bytes.size() != pattern.size() || bytes.size() > mFed.size())
        {
            Fail("a report's length is not its pattern's");
        }
        const size_t start = mFed.size() - bytes.size();
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes[i] != mFed[start + i] || (pattern[i] != 0xFF && pattern[i] != bytes[i]))
            {
                Fail("a report's bytes are not the last bytes fed, or its pattern does not match them");
            }
        }
    }

    const std::vector<sPattern>* mPatterns = nullptr;
    tBytes mFed;
};

bool Register(cMIDIMatchManager& manager, std::vector<sPattern>& patterns, size_t index)
{
    patterns[index].mRegistered = manager.AddMIDIMatchNibbleListIdentifierToTree(
        {SLONG(index), cMIDIMatchManager::NibblesForBytes(patterns[index].mBytes)});
    return patterns[index].mRegistered;
}

// Every fixed byte is an input byte in order, or a channel status put in front of one.
void CheckFixed(const tBytes& input, const tBytes& output)
{
    if (output.size() > 2 * input.size())
    {
        Fail("the fixer more than doubled its input");
    }
    size_t next = 0;
    for (const UBYTE byte : output)
    {
        if (next < input.size() && byte == input[next])
        {
            ++next;
        }
        else if (byte < 0x80 || byte > 0xEF)
        {
            Fail("the fixer added a byte that is no channel status");
        }
    }
    if (next != input.size())
    {
        Fail("the fixer lost input bytes");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    if (size < 3)
    {
        return 0;
    }
    const size_t patternCount = (data[0] & 0x0F) + 1u;
    const size_t pieceSize = (data[1] & 0x0F) + 1u;
    const size_t changeEvery = data[2];
    size_t at = 3;
    std::vector<sPattern> patterns(patternCount);
    for (sPattern& pattern : patterns)
    {
        const size_t length = at < size ? data[at++] & 0x07 : 0;
        for (size_t i = 0; i < length && at < size; ++i)
        {
            pattern.mBytes.push_back(data[at++]);
        }
    }
    const tBytes stream(data + at, data + size);

    cCheckingListener listener;
    listener.mPatterns = &patterns;
    cMIDIMatchManager manager(&listener);
    for (size_t i = 0; i < patterns.size(); ++i)
    {
        if (!Register(manager, patterns, i))
        {
            Fail("a new identifier was refused");
        }
    }

    cMIDIRunningStatusFixer fixer;
    tBytes piece;
    tBytes fixed;
    tBytes joined;
    size_t changes = 0;
    for (size_t start = 0; start < stream.size(); start += pieceSize)
    {
        piece.assign(stream.begin() + long(start), stream.begin() + long(std::min(start + pieceSize, stream.size())));
        fixer.FixRunningStatus(piece, fixed);
        joined.insert(joined.end(), fixed.begin(), fixed.end());
        for (const UBYTE byte : fixed)
        {
            listener.mFed.push_back(byte);
            manager.ProcessByte(byte);
            if (changeEvery != 0 && listener.mFed.size() % changeEvery == 0)
            {
                const size_t index = changes++ % patterns.size();
                if (patterns[index].mRegistered)
                {
                    manager.RemoveMIDIMatchIdentifierFromTree(SLONG(index));
                    patterns[index].mRegistered = false;
                }
                else if (!Register(manager, patterns, index))
                {
                    Fail("a removed identifier could not be registered again");
                }
            }
        }
    }

    tBytes whole;
    cMIDIRunningStatusFixer().FixRunningStatus(stream, whole);
    if (joined != whole)
    {
        Fail("the fixer's pieces differ from the whole stream");
    }
    CheckFixed(stream, whole);

    for (size_t i = 0; i < patterns.size(); ++i)
    {
        manager.RemoveMIDIMatchIdentifierFromTree(SLONG(i));
        if (manager.EndpointIdentifierExists(SLONG(i)))
        {
            Fail("a removed identifier is still known");
        }
    }
    const cMIDIMatchBranchNode& root = manager.GetRootBranchNode();
    if (root.HasChildBranchNodes() || !root.GetAllChildrensBranchNodeEndpoints().empty() ||
        !manager.GetCurrentProcessStates().empty())
    {
        Fail("nodes, endpoints or matches are left once every pattern is removed");
    }
    return 0;
}
