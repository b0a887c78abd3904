#include "Common/TouchScreen/OptionCards/PortBPlusDanteOptionCard.h"

#include "Common/PortBPlusDante.h"
#include "JVNet/Core/Message.h"

#include <cstring>

cPortBPlusDanteOptionCard::cPortBPlusDanteOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE port,
                                                     const char* name)
    : cOptionCard(type, cardID, name, kNumberOfParameters, false), mPort(port)
{
    // Emitted on the syscall thread, the text is stored on this object's own.
    connect(this, &cPortBPlusDanteOptionCard::VersionStringChangedMessage, this,
            &cPortBPlusDanteOptionCard::UpdateVersionString);
    CreateStaticAssignments();
}

void cPortBPlusDanteOptionCard::CreateStaticAssignments()
{
    LinkToStatus(StatusObjectName(cPortBPlusDante::kNameFormat, mPort), kStatusVersionParameter, kVersionParameter,
                 false);
}

void cPortBPlusDanteOptionCard::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kVersionParameter)
    {
        cOptionCard::EntrypointMessage(message);
        return;
    }
    // The text ends at its NUL, or at the payload's end when the sender left it out.
    const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
    const size_t length = message.GetLength() > 0 ? strnlen(text, message.GetLength()) : 0;
    emit VersionStringChangedMessage(QString::fromLatin1(text, int(length)));
}
