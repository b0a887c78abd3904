// Arbitrary sections to the scene-safe net objects of the global safes overlay
// and of the global safes page, delivered through the registry from the object
// itself or from another unit, with the GUI thread's loads into the safes grid
// between them.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..2
// the section (method 0x1000 + it), bit 3 another unit's connection instead of
// the object itself, bit 4 the payload repeated to the section's full length,
// bit 5 the page's object instead of the overlay's, bit 6 the page applies its
// grid afterwards; then a length byte n and n bytes of payload; a record cut
// short by the end of the input is sent with what there is.
//
// Every reader must check the length; every cell of the grid stays On or Off
// (only headers aggregate to Partial); a section from a sender no link put
// there changes no record; after the page's apply and its echoes the page is
// clean. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"
#include "TouchScreen/Forms/Scenes/GlobalSceneSafesFormBackend.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace nGlobalSafesOverlay;

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenSafesOverlayMessagesFuzz", what);
}

constexpr UWORD kSectionLengths[] = {
    cStageBoxSceneSafesOrRecallFilter::kInputMessageLength,    cStageBoxSceneSafesOrRecallFilter::kMixMessageLength,
    cStageBoxSceneSafesOrRecallFilter::kFXMessageLength,       cStageBoxSceneSafesOrRecallFilter::kFXSendMessageLength,
    cStageBoxSceneSafesOrRecallFilter::kFXReturnMessageLength, cStageBoxSceneSafesOrRecallFilter::kDCAMessageLength,
    cStageBoxSceneSafesOrRecallFilter::kOtherMessageLength,    cSurfaceSceneSafesOrRecallFilter::kMessageLength,
};

cUISceneSafeManager* gManager = nullptr;
cSafesGridStandIn* gGrid = nullptr;
cSafesOverlayManager* gOverlay = nullptr;
cGlobalSceneSafesFormBackend* gPage = nullptr;

template <class tNet>
bool SameRecords(tNet* net, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                 const cSurfaceSceneSafesOrRecallFilter& surface)
{
    cStageBoxSceneSafesOrRecallFilter nowStageBox;
    cSurfaceSceneSafesOrRecallFilter nowSurface;
    net->GetCurrent(nowStageBox, nowSurface);
    return nowStageBox == stageBox && nowSurface == surface;
}

void Check()
{
    for (int section = INPUT_SECTION; section < NUMBER_OF_SECTIONS; ++section)
    {
        ForEachPlace(eSection(section), gManager->GetMixerConfiguration(), [](const sPlace& place) {
            const cSceneSafeCell* const cell =
                gManager->GetCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex);
            if (cell != nullptr && cell->onGSO() != cSceneSafeNode::On && cell->onGSO() != cSceneSafeNode::Off)
            {
                Fail("a cell is neither on nor off");
            }
        });
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    configuration.UpdateCache();
    gManager = new cUISceneSafeManager();
    gManager->SetMixerConfiguration(configuration);
    gGrid = new cSafesGridStandIn(gManager);
    {
        cSyscallMessagesPollLocker pollLock;
        gOverlay = new cSafesOverlayManager(gManager, nullptr);
    }
    gPage = new cGlobalSceneSafesFormBackend(cControlData(), nullptr, gManager, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    std::vector<UBYTE> payload;
    while (position + 2 <= size)
    {
        const uint8_t selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const int section = selector & 7;
        payload.assign(data + position + 2, data + position + 2 + length);
        if ((selector & 0x10) != 0 && !payload.empty())
        {
            while (payload.size() < kSectionLengths[section])
            {
                payload.push_back(payload[payload.size() % length]);
            }
        }
        const bool toPage = (selector & 0x20) != 0;
        cNetObject* const target = toPage ? static_cast<cNetObject*>(gPage->GetNetObject())
                                          : static_cast<cNetObject*>(gOverlay->GetNetObject());
        const bool foreign = (selector & 8) != 0;
        cStageBoxSceneSafesOrRecallFilter beforeStageBox;
        cSurfaceSceneSafesOrRecallFilter beforeSurface;
        if (toPage)
        {
            gPage->GetNetObject()->GetCurrent(beforeStageBox, beforeSurface);
        }
        else
        {
            gOverlay->GetNetObject()->GetCurrent(beforeStageBox, beforeSurface);
        }
        cJVNetMessage message;
        message.mConnectionId = foreign ? 3 : kLocalConnection;
        // Bit 3 clear: the object itself, as its apply sends them; set: a unit no link put there.
        message.mSource = foreign ? 77 : target->GetHandle();
        message.mDestination = target->GetHandle();
        message.mMethod = UWORD(0x1000 + section);
        message.AppendDataBufferUBYTES(payload.data(), UWORD(payload.size()));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        Check();
        if (foreign && !(toPage ? SameRecords(gPage->GetNetObject(), beforeStageBox, beforeSurface)
                                : SameRecords(gOverlay->GetNetObject(), beforeStageBox, beforeSurface)))
        {
            Fail("a section from a sender no link put there changed a record");
        }
        if ((selector & 0x40) != 0)
        {
            gPage->apply();
            nFuzz::DeliverAll();
            QCoreApplication::processEvents();
            if (gPage->GetNetObject()->IsDirty())
            {
                Fail("the page is dirty after its own apply");
            }
        }
        position += 2 + length;
    }
    return 0;
}
