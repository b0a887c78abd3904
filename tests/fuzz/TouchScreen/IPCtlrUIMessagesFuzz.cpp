// Arbitrary parameter messages to the touch screen's controller UI manager (the settings, layer
// count and mix channel its surface-side manager sends) and to its controller status manager (the
// slot statuses of the surface's holder), handed to their entry points as the poll would, with the
// GUI thread's queued work between them.
//
// Input: a sequence of records: a selector byte (bit 0: the status manager, else the UI manager;
// bit 1: first show the controller type in bits 2..3, which takes the manager's switch-over ticks;
// only the first four such switches of an input are made),
// two method bytes (0x1000 + the big-endian word, kept below the manager's parameters), a length
// byte n and n bytes of payload, cut short by the end of the input.
//
// Every reader must check the length and keep the copies whole: after each record every type's
// settings keep their layers, keys and items, the number of layers is a byte, and the four status
// lists keep their slots. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("IPCtlrUIMessagesFuzz", what);
}

constexpr int kMaximumSwitchesPerInput = 4;

cIPCtlrUIManager* gManager = nullptr;
cIPCtlrStatusManager* gStatus = nullptr;

void Show(eIPControllerManagerType type)
{
    gManager->SelectedSlotChanged(type, 0);
    for (int tick = 0; tick < cIPCtlrUIManager::kSwitchOverTicks + 2; ++tick)
    {
        nFuzz::Tick();
    }
    QCoreApplication::processEvents();
}

void Check()
{
    for (int type = 0; type < NUMBER_OF_MANAGER_TYPES; ++type)
    {
        const cIPCtlrSettings* const settings = gManager->GetSettingsOfType(eIPControllerManagerType(type));
        const cIPCtlrUIManager::sTypeTable& table = cIPCtlrUIManager::kTypeTables[type];
        if (settings->GetLayers()->count() != table.mMaximumLayers)
        {
            Fail("a settings copy lost or gained layers");
        }
        if (!settings->IsValidNumberOfLayers(settings->GetNumberOfLayers()))
        {
            Fail("a number of layers in use outside 1 to the maximum");
        }
        const cIPCtlrUILayerData* const layer = settings->GetLayer(0);
        const int keys = table.mSwitches + (type == GPIO_UNIT ? table.mLEDs : 0);
        if (layer->GetSoftSwitchSettings()->count() != keys ||
            layer->GetCCSettings()->count() != table.mContinuousControllers)
        {
            Fail("a layer lost or gained keys or items");
        }
    }
    for (int type = 0; type < NUMBER_OF_MANAGER_TYPES; ++type)
    {
        if (gStatus->GetList(eIPControllerManagerType(type))->count() != cIPCtlrStatusManager::kSlots[type])
        {
            Fail("a status list lost or gained slots");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    static cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    {
        cSyscallMessagesPollLocker pollLock;
        gManager = new cIPCtlrUIManager(false, screen, nullptr);
        gStatus = new cIPCtlrStatusManager(cIPCtlrStatusManager::kName, nullptr);
    }
    Show(CY6_CONTROLLER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each switch of the type shown remakes a few hundred links over a dozen ticks: a few per input
    // reach every path, and more only make one input run for minutes.
    int switches = 0;
    nFuzz::ForEachRecord<4>(data, size, 0, [&switches](const uint8_t* header, const uint8_t* payload, size_t length) {
        const UBYTE selector = header[0];
        const bool status = (selector & 0x01) != 0;
        if ((selector & 0x02) != 0 && switches < kMaximumSwitchesPerInput)
        {
            ++switches;
            Show(eIPControllerManagerType((selector >> 2) & 0x03));
        }
        const UWORD word = UWORD((header[1] << 8) | header[2]);
        cNetObject& target = status ? static_cast<cNetObject&>(*gStatus) : static_cast<cNetObject&>(*gManager);
        const UWORD method = UWORD(0x1000 + word % target.GetNumberOfParameters());
        nFuzz::CallEntrypoint(target, 77, method, payload, length);
        QCoreApplication::processEvents();
        Check();
    });
    return 0;
}
