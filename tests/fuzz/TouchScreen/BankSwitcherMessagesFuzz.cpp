// Arbitrary bytes as a message the surface's bank switchers and bank switcher
// manager (or any peer) send the touch screen's bank switcher manager: the
// first byte picks the method (the 17 parameters and a few beyond), the second
// the sender (this process or an unlinked peer), the rest is the payload; a
// tick follows. A message from an unlinked peer changes nothing; whole strip
// settings from this process are stored as sent, short ones change nothing; a
// spill is stored only at its length; layers stay within 0 to 5.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr const char* kTarget = "TouchScreenBankSwitcherMessagesFuzz";
constexpr UWORD kForeignConnection = 5;
cUIBankSwitcherManager* gManager = nullptr;

// Every key of the three sets and the banks' values, as bytes.
std::vector<UBYTE> State()
{
    std::vector<UBYTE> state;
    for (eBank bank : {LEFT_BANK, RIGHT_BANK})
    {
        for (UBYTE layer = 0; layer < 6; ++layer)
        {
            for (const QList<sChannelStripKey>& keys :
                 {gManager->GetAssignedChannelStripKeys(bank, layer), gManager->GetVisibleChannelStripKeys(bank, layer),
                  gManager->GetSpillChannelStripKeys(bank, layer)})
            {
                for (const sChannelStripKey& key : keys)
                {
                    state.push_back(UBYTE(key.mChannelStripType));
                    state.push_back(key.mChannelStripTypeNumber);
                }
            }
        }
        const cBank* const object = gManager->GetBank(bank);
        state.push_back(UBYTE(object->currentLayer()));
        state.push_back(object->spilt() ? 1 : 0);
        state.push_back(object->layerLinked() ? 1 : 0);
    }
    state.push_back(gManager->GetNoSendsOnFaders() ? 1 : 0);
    return state;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUIBankSwitcherManager(cUIBankSwitcherManager::kName, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + data[0] % 20);
    const bool foreign = (data[1] & 1) != 0;
    const std::vector<UBYTE> before = State();
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message = nFuzz::MakeMessage(gManager->GetHandle(), 0x40, method, data + 2, size - 2,
                                                   foreign ? kForeignConnection : kLocalConnection);
        gManager->EntrypointMessage(message);
        gManager->ActionTick();
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const std::vector<UBYTE> after = State();
    if (foreign && after != before)
    {
        nFuzz::Fail(kTarget, "a message from an unlinked peer changed the copy");
    }
    for (eBank bank : {LEFT_BANK, RIGHT_BANK})
    {
        if (gManager->GetBank(bank)->currentLayer() > 5)
        {
            nFuzz::Fail(kTarget, "a layer above 5 was stored");
        }
    }
    const size_t payload = size - 2;
    const bool stripSettings = method == 0x1000 || method == 0x1001;
    if (!foreign && stripSettings)
    {
        const eBank bank = method == 0x1001 ? RIGHT_BANK : LEFT_BANK;
        for (UBYTE layer = 0; layer < 6; ++layer)
        {
            const QList<sChannelStripKey> keys = gManager->GetAssignedChannelStripKeys(bank, layer);
            for (int strip = 0; strip < keys.size(); ++strip)
            {
                const size_t at = 2 + 2 * (size_t(layer) * 12 + size_t(strip));
                const bool whole = payload >= 144;
                if (whole && (UBYTE(keys[strip].mChannelStripType) != data[at] ||
                              keys[strip].mChannelStripTypeNumber != data[at + 1]))
                {
                    nFuzz::Fail(kTarget, "whole strip settings were not stored as sent");
                }
            }
        }
        if (payload < 144 && after != before)
        {
            nFuzz::Fail(kTarget, "short strip settings changed the copy");
        }
    }
    const bool spill = method == 0x100F || method == 0x1010;
    if (!foreign && spill && payload != 0 && payload / 12 != 12 && after != before)
    {
        nFuzz::Fail(kTarget, "a spill of the wrong length changed the copy");
    }
    return 0;
}
