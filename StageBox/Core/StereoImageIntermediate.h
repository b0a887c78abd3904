#pragma once

// The network face of a stereo input pair's stereo image: one width and one
// mode for both inputs' stereo images, which it keeps equal - a change of the
// pair's or the first input's value goes to the other two, and the second
// input is put back whenever it strays. Built with the pair's first input;
// the two images are named as the input channels name them. Created and
// deleted by the audio core under the message-poll lock; syscall thread only;
// no lock. It queues its links when built and unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cStereoImageIntermediate : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 7;
    static constexpr UWORD kPairWidthParameter = 0x1001;
    static constexpr UWORD kPairModeParameter = 0x1002;
    static constexpr UWORD kFirstWidthParameter = 0x1003;
    static constexpr UWORD kFirstModeParameter = 0x1004;
    static constexpr UWORD kSecondWidthParameter = 0x1005;
    static constexpr UWORD kSecondModeParameter = 0x1006;

    cStereoImageIntermediate(const char* name, UBYTE firstInput);
    ~cStereoImageIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetFirstInput() const { return mFirstInput; }
    UWORD GetWidth() const { return mWidth; }
    UBYTE GetMode() const { return mMode; }

private:
    void CreateAssignments();
    // The pair's or the first input's value: kept and sent to the other two.
    void NewValue(const cJVNetMessage& message, bool width, UWORD other1, UWORD other2);
    // The second input's value: put back when it is not the pair's.
    void NewSecondValue(const cJVNetMessage& message, bool width);
    void Inform(UWORD method, bool width);

    UBYTE mFirstInput;
    UWORD mWidth = 100;
    UBYTE mMode = 0;
};
