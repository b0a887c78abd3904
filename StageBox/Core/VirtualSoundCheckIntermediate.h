#pragma once

// The network proxy of one input's virtual-sound-check switch. The channel
// mapper holds the switch; this object is linked two-way to it and, for the
// left input of a stereo pair, also to the right input's switch, which it
// keeps equal to its own. The audio core creates one per input channel with
// the engine, under the message-poll lock, and owns it; afterwards it runs
// on the syscall thread only and has no lock of its own. Unregisters itself
// on destruction.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cVirtualSoundCheckIntermediate : public cNetObject
{
public:
    // The audio core's name for input n's intermediate, n counted from 1.
    static constexpr const char* kNameFormat = "Virtual Sound Check Input Channel %02d - Intermediate";
    static constexpr UWORD kNumberOfParameters = 2;

    // The input's own switch, and its right partner's (message booleans).
    static constexpr UWORD kStateMethod = PARAMETER_BASE + 0;
    static constexpr UWORD kPartnerStateMethod = PARAMETER_BASE + 1;

    // The channel mapper's switch of input n is its parameter 0x1006 + n.
    static constexpr const char* kChannelMapperName = "Channel Mapper";
    static constexpr UWORD kChannelMapperStateBase = PARAMETER_BASE + 6;

    // input counts from 0; stereo marks the left input of a stereo pair.
    cVirtualSoundCheckIntermediate(const char* name, UBYTE input, bool stereo);
    ~cVirtualSoundCheckIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // A new subscriber of the switch gets its state; nothing else is sent.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Asks the system builder for the links to the channel mapper, which sends its state at once; for
    // its creator to call once the channel mapper exists.
    void CreateAssignments();

    UBYTE GetInput() const { return mInput; }
    bool GetState() const { return mState; }
    bool IsStereo() const { return mStereo; }

private:
    bool HasPayload(const cJVNetMessage& message) const;
    void LinkToChannelMapper(UWORD mapperParameter, UWORD ownParameter);
    // Sends the state on method to the subscribers, but not to (connectionId, source).
    void InformState(UWORD method, UWORD connectionId, UWORD source);

    UBYTE mInput;
    bool mState = false;
    bool mStereo;
    cJVNetMessage mMessage;
};
