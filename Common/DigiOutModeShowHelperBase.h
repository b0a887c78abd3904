#pragma once

// What the two digital-output-mode show helpers share: a status of a version
// byte and one byte a mode, read by a show store and given back on a recall.
// A status of another length or version is traced and changes nothing. A
// derived helper says how many modes there are and where each is read and set.
// Syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cDigiOutModeShowHelperBase : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 0;
    static constexpr UBYTE kStatusVersion = 1;

    ~cDigiOutModeShowHelperBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;

protected:
    // numberOfModes: the mode bytes after the version byte.
    cDigiOutModeShowHelperBase(const char* name, UWORD numberOfModes);

    // Mode n (0 to numberOfModes - 1) as it stands now.
    virtual UBYTE GetModeByte(UWORD n) const = 0;
    // Mode n as a recall gives it.
    virtual void RestoreMode(UWORD n, UBYTE mode) = 0;

private:
    void AnswerStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);

    const UWORD mNumberOfModes;
};
