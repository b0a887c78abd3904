#pragma once

// What the digital-output list boxes of the output-socket pop-up share: the
// name of the socket's digital output and the parameter their driver was last
// linked to, and whether the link is in place. A socket without a digital
// output (or none at all) links nothing. GUI thread, inside its list box.
#include "JVNet/Core/Types.h"

class cQtListBoxBackendBase;
class cSocket;

class cDigitalOutputListBoxLink
{
public:
    static constexpr int kNameLength = 128;
    enum eParameter
    {
        SAMPLE_RATE,
        MODE,
    };

    explicit cDigitalOutputListBoxLink(eParameter parameter) : mParameterKind(parameter) {}

    // Removes a link in place, then links the box to the socket's digital output when it has one.
    void Link(cQtListBoxBackendBase& box, const cSocket* socket);
    // Removes the link to the remembered name and parameter, also when it was removed already.
    void Unlink(cQtListBoxBackendBase& box);

    const char* GetName() const { return mName; }
    UWORD GetParameter() const { return mParameter; }
    bool IsLinked() const { return mLinked; }

private:
    const eParameter mParameterKind;
    char mName[kNameLength + 1] = "";
    UWORD mParameter = 0;
    bool mLinked = false;
};
