// Arbitrary answers of the surface's controller holder to the touch screen's network-settings and
// unit-name objects of the selected controller, handed to their entry points as the poll would,
// with the GUI thread's queued work between them.
//
// Input: a sequence of records: a selector byte (bit 0: the unit-name object, else the network
// settings; bit 1: ask first, so that an answer is awaited; bit 2: from another sender than the
// holder), a method byte, a length byte n and n bytes of payload, cut short by the end of the input.
//
// Every reader must check the length and the text's end: the name kept is at most 16 bytes (read
// back as at most 16 characters, whatever the bytes), and
// the objects stay found. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/IPCtlrUINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUnitNameNetObject.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kHolder = "Fuzz Controller Holder";

nFuzz::cAsker* gHolder = nullptr;
nFuzz::cAsker* gOther = nullptr;
cIPCtlrUINetworkSettingsManager* gNetwork = nullptr;
cIPCtlrUnitNameNetObject* gName = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("IPCtlrUnitAnswersFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    {
        cSyscallMessagesPollLocker pollLock;
        gHolder = new nFuzz::cAsker(kHolder);
        gOther = new nFuzz::cAsker("Fuzz Other Sender");
        gNetwork = new cIPCtlrUINetworkSettingsManager(cIPCtlrUINetworkSettingsManager::kName, kHolder);
        gName = new cIPCtlrUnitNameNetObject(cIPCtlrUnitNameNetObject::kName, kHolder);
    }
    nFuzz::DeliverAll();
    if (!gNetwork->IsPeerFound() || !gName->IsPeerFound())
    {
        Fail("the holder was not found");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::ForEachRecord<3>(data, size, 0, [](const uint8_t* header, const uint8_t* payload, size_t length) {
        const UBYTE selector = header[0];
        cIPCtlrHolderRequester& target = (selector & 0x01) != 0 ? static_cast<cIPCtlrHolderRequester&>(*gName)
                                                                : static_cast<cIPCtlrHolderRequester&>(*gNetwork);
        if ((selector & 0x02) != 0)
        {
            target.SetSelectedDevice(eIPControllerManagerType(selector >> 4 & 0x03), UBYTE(selector >> 6));
            nFuzz::DeliverAll();
        }
        const UWORD source = (selector & 0x04) != 0 ? gOther->GetHandle() : gHolder->GetHandle();
        nFuzz::CallEntrypoint(target, source, header[1], payload, length);
        QCoreApplication::processEvents();
        // Each byte kept decodes to at most one UTF-16 unit (a stray byte to one replacement
        // character), so more units than 16 mean more bytes were kept.
        if (gName->GetUnitName().size() > cIPCtlrUnitNameNetObject::kMaximumLength)
        {
            Fail("a unit name longer than 16 bytes was kept");
        }
        if (!gNetwork->IsPeerFound() || !gName->IsPeerFound())
        {
            Fail("an answer lost the holder");
        }
    });
    return 0;
}
