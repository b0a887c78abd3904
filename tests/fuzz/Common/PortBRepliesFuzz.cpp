// Arbitrary bytes as the port-B cards' device replies and as the messages their net objects take: a
// KQ link card in slot 0 (whose card device also carries the expander link of the slot's expander
// driver) and an AES/XLR card in slot 1, built by the port-B manager on a scripted device.
//
// Input: records of a kind byte, a length byte n and n bytes (cut short by the end of the input).
// Kinds (modulo 8): 0 one reply line of the card device, 1 a transfer cycle, 2 a kicker tick, 3 a
// local-status read of the expander link, 4 a message to the KQ card's object, 5 one to the AES/XLR
// card's, 6 one to the discovery object, 7 one to the AES output-mode show helper. The first byte of
// a record's bytes also picks the method for kinds 4 to 7.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Misc/Settings.h"
#include "Common/OptionCardDiscoveryNetObject.h"
#include "Common/PortBPlusAesXlr.h"
#include "Common/PortBPlusDigiOutModeShowHelper.h"
#include "Common/PortBPlusKQ.h"
#include "Common/PortBPlusKessrinDriverBase.h"
#include "Common/PortBPlusManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("PortBRepliesFuzz", what);
}

class cFuzzPortBLink : public cPortBPlusKessrinDriverBase
{
public:
    cFuzzPortBLink(cUSBManager* usb, cNonVolatileStorageManager& storage, cPortBPlusManager* manager)
        : cPortBPlusKessrinDriverBase(usb, "Fuzz Port B Link", storage, 26, 0, manager)
    {
        Initialised();
    }
    void UpdateDigitalGain(UWORD) override {}
};

constexpr UWORD kMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                              M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                              M_CURRENT_STORE_TRACKING_CHANGES, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004};

void Send(cNetObject* target, UWORD method, const uint8_t* bytes, size_t length)
{
    if (target == nullptr)
    {
        Fail("a card's net object is missing");
    }
    // From another unit's object.
    nFuzz::Deliver(target->GetHandle(), 0x4444, method, bytes, length);
}

void AppendReply(const QString& path, const uint8_t* bytes, size_t length)
{
    FILE* replies = std::fopen(path.toLocal8Bit().constData(), "a");
    if (replies == nullptr)
    {
        Fail("the reply file cannot be written");
    }
    for (size_t i = 0; i < length; ++i)
    {
        std::fprintf(replies, i == 0 ? "%02X" : " %02X", unsigned(bytes[i]));
    }
    std::fprintf(replies, "\n");
    std::fclose(replies);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    QStandardPaths::setTestModeEnabled(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static bool settled = false;
    if (!settled)
    {
        QCoreApplication::setOrganizationName("OstrandFuzz");
        QCoreApplication::setApplicationName("PortBRepliesFuzz");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath("Settings"));
        QSettings().setValue(nSettings::kPendrixOptionCardsKey, QStringList{"1B", "1C"});
        settled = true;
    }
    const QString device = folder.filePath("Device");
    QDir().mkpath(device);
    const QString replies = QDir(device).filePath("replies-1A");
    QFile::remove(replies);
    auto scripted = std::make_unique<cScriptedUSBDevice>(device.toStdString());
    {
        cNonVolatileStorageManager storage(folder.filePath("SRAM"), 0x8000, true, true);
        cUSBManager usb("/dev/jv_mix_rack", "Version 1.2", scripted->File());
        cPortBPlusManager manager(&usb, 2, 0, 25, 49, 53, 26, 52, 7, 37, cPortBPlusManager::kStageBoxDiscoveryName,
                                  nullptr, nullptr);
        manager.CreateNetObjects(storage);
        auto* kq = static_cast<cPortBPlusKQ*>(manager.GetCardDriver(0));
        auto* aes = static_cast<cPortBPlusAesXlr*>(manager.GetCardDriver(1));
        if (kq == nullptr || aes == nullptr)
        {
            Fail("the manager built no cards");
        }
        cFuzzPortBLink link(&usb, storage, &manager);
        usb.USBStart();
        kq->StartSetup();
        aes->StartSetup();

        size_t position = 0;
        while (position + 2 <= size)
        {
            const UBYTE kind = UBYTE(data[position] % 8);
            const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
            const uint8_t* bytes = data + position + 2;
            const UWORD method = kMethods[(length > 0 ? bytes[0] : 0) % (sizeof(kMethods) / sizeof(kMethods[0]))];
            switch (kind)
            {
            case 0:
                AppendReply(replies, bytes, length);
                break;
            case 1:
                usb.USBStart();
                break;
            case 2:
                usb.KickerTick();
                break;
            case 3:
                link.TriggerGetLocalStatus();
                usb.USBStart();
                break;
            case 4:
                Send(kq->GetKQNetObject(), method, bytes, length);
                break;
            case 5:
                Send(aes->GetNetObject(), method, bytes, length);
                break;
            case 6:
                Send(manager.GetDiscoveryNetObject(), method, bytes, length);
                break;
            default:
                Send(manager.GetShowHelper(), method, bytes, length);
                break;
            }
            if ((kq->GetMacAddress() >> 48) != 0)
            {
                Fail("the MAC field's top 16 bits changed");
            }
            if (link.GetLinkState() < 0 || link.GetLinkState() > 3 || link.GetLocalStatusStep() < 0 ||
                link.GetLocalStatusStep() > 2)
            {
                Fail("the expander link left its states");
            }
            if (manager.GetDiscoveryNetObject()->GetCardIDs() != std::vector<UBYTE>{27, 28})
            {
                Fail("the published card IDs changed");
            }
            position += 2 + length;
        }
        gRegistryRouter->SyscallPoll();
    }
    scripted.reset();
    return 0;
}
