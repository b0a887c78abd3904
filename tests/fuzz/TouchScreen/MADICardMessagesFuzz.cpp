// Arbitrary bytes as a message the engine's MADI card objects send the touch screen's: the first byte
// picks the receiver (the MADI Mk2 card's mirror or the MADI page's status net object) and its
// method (status, configuration or another), the rest is the payload. A message of the wrong length
// changes nothing; a configuration of the right length is stored as received (booleans as 0 or 1);
// a block the page routes after it is fed by one of the card's links.
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardStatusNetObject.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/PortBPlusMADIMk2UIStatus.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenMADICardMessagesFuzz";
cPortBPlusMADIMk2UIStatus* gMirror = nullptr;
cMADIOptionCardStatusNetObject* gStatus = nullptr;

QByteArray MirrorConfig()
{
    cJVNetMessage message;
    cPortBPlusMADIMk2UIStatus::PackConfig(gMirror->GetConfig(), message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray StatusState()
{
    QByteArray state;
    for (UBYTE link = 0; link < cMADIOptionCardStatusNetObject::kLinks; ++link)
    {
        state.append(char(gStatus->GetStatusChannelCount(link)));
        state.append(char(gStatus->GetStatusSignalOK(link)));
        state.append(char(gStatus->GetStatusActiveInverted(link)));
        state.append(char(gStatus->GetIgnoreParity(link)));
        state.append(char(gStatus->GetIgnoreSymbolErrors(link)));
        state.append(char(gStatus->GetRateMode(link)));
    }
    return state;
}

// Configuration bytes as stored: the ignore flags and redundancy as 0 or 1, the rest as sent.
QByteArray AsStored(const uint8_t* data)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), cPortBPlusMADIMk2UIStatus::kConfigLength);
    for (int at = 0; at < bytes.size(); ++at)
    {
        const bool flag = at < 4 || (at >= 16 && (at - 16) % 5 != 4);
        if (flag)
        {
            bytes[at] = char(bytes.at(at) != 0 ? 1 : 0);
        }
    }
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gMirror = new cPortBPlusMADIMk2UIStatus("Fuzz MADI Mk2 Mirror", "Port B MADI Mk2 Status - Port 1", nullptr);
    gStatus = new cMADIOptionCardStatusNetObject("Fuzz MADI Status", "MADI Set-up Option Card, 01", nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const bool mirror = (data[0] & 1) != 0;
    const UWORD methods[] = {0x1000, UWORD(mirror ? 0x1002 : 0x1001), UWORD(0x1001 + (data[0] >> 4))};
    const UWORD method = methods[(data[0] >> 1) % 3];
    const uint8_t* const payload = data + 1;
    const size_t length = size - 1;
    const QByteArray mirrorBefore = MirrorConfig();
    const QByteArray statusBefore = StatusState();
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject& target = mirror ? static_cast<cNetObject&>(*gMirror) : static_cast<cNetObject&>(*gStatus);
        cJVNetMessage message = nFuzz::MakeMessage(target.GetHandle(), 0x40, method, payload, length);
        target.EntrypointMessage(message);
    }
    QCoreApplication::processEvents();
    if (mirror)
    {
        const bool config = method == cPortBPlusMADIMk2UIStatus::kConfigParameter;
        if (config && length == cPortBPlusMADIMk2UIStatus::kConfigLength && MirrorConfig() != AsStored(payload))
        {
            nFuzz::Fail(kTarget, "a configuration was not stored as received");
        }
        if ((!config || length != cPortBPlusMADIMk2UIStatus::kConfigLength) && MirrorConfig() != mirrorBefore)
        {
            nFuzz::Fail(kTarget, "a message other than a whole configuration changed the mirror's configuration");
        }
        // A page change after any of it: the routing stays within the card.
        if (length > 1)
        {
            const UBYTE block = UBYTE(payload[0] & 3);
            gMirror->SetInputBlockSourceLink(block, UBYTE(payload[1] & 7));
            // Whatever the card sent before, a block the page chose a link for is fed by a link.
            if (gMirror->GetConfig().mInputSource[block] >= 8)
            {
                nFuzz::Fail(kTarget, "a block the page routed is fed by no link");
            }
            gMirror->SetRateMode(UBYTE(payload[0] >> 6), eRateMode(payload[1] % 3));
            gMirror->SetEnableRedundant(UBYTE((payload[0] >> 2) & 3), (payload[1] & 8) != 0);
            gMirror->SetLinkOutputStartBlock(UBYTE(payload[1] >> 5), UBYTE((payload[0] >> 4) & 3));
        }
    }
    else
    {
        const bool whole = (method == cMADIOptionCardStatusNetObject::kStatusParameter &&
                            length == cMADIOptionCardStatusNetObject::kStatusLength) ||
                           (method == cMADIOptionCardStatusNetObject::kConfigParameter &&
                            length == cMADIOptionCardStatusNetObject::kConfigLength);
        if (!whole && StatusState() != statusBefore)
        {
            nFuzz::Fail(kTarget, "a message of the wrong length changed the status object");
        }
    }
    nFuzz::DeliverAll();
    return 0;
}
