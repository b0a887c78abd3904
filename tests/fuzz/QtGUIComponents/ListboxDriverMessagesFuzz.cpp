// Arbitrary parameter messages to the net objects of the list box drivers (multi-pole switch on a
// short and on a too-long list, delta controller on a short and a long list), delivered through
// the registry as another unit's would be, with action ticks between them.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..1 pick the list (of 4),
// bits 2..4 the parameter (0x1000 + 0..7), bit 5 a tick after the message. Then a length byte n
// and n bytes of payload; a record cut short by the end of the input is sent with what there is.
//
// Every reader must check the length and keep the lists whole: after each record every list's
// selection is none or one of its items, its position within 0..1, and a switch's value and fine
// position name an item it can publish. The sanitizers watch the rest.
#include "QtGUIComponents/Drivers/ListboxCCDeltaDriverQObject.h"
#include "QtGUIComponents/Drivers/ListboxSwitchDriverQObject.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/SwitchObject.h"
#include "tests/fuzz/QtGUIComponents/DriverMessagesHarness.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "ListboxDriverMessagesFuzz: %s\n", what);
    abort();
}

constexpr int kLists = 4;

struct sLists
{
    cListboxWidget* mLists[kLists] = {};
    cListboxControlDriverWrapper* mWrappers[kLists] = {};
    UWORD mHandles[kLists] = {};
};
sLists* gLists = nullptr;

void Build()
{
    gLists = new sLists;
    const int counts[kLists] = {5, 300, 10, 200};
    const char* const names[kLists] = {"Fuzz Switch", "Fuzz Long Switch", "Fuzz Delta", "Fuzz Long Delta"};
    for (int i = 0; i < kLists; ++i)
    {
        cListboxWidget* const list = new cListboxWidget({}, nullptr);
        list->resize(200, 240);
        for (int item = 0; item < counts[i]; ++item)
        {
            list->AddItemLater(QStringLiteral("Row %1").arg(item));
        }
        list->ListHasModified();
        const auto type = i < 2 ? cListboxControlDriverWrapper::MULTIPOLE_SWITCH : cListboxControlDriverWrapper::DELTA_CC;
        gLists->mLists[i] = list;
        gLists->mWrappers[i] = new cListboxControlDriverWrapper(list, names[i], nullptr, type);
        gLists->mHandles[i] = type == cListboxControlDriverWrapper::MULTIPOLE_SWITCH
                                  ? gLists->mWrappers[i]->GetSwitchDriver()->GetSwitchObject()->GetHandle()
                                  : gLists->mWrappers[i]->GetDeltaDriver()->GetController()->GetHandle();
    }
}

void Check()
{
    for (int i = 0; i < kLists; ++i)
    {
        const cListboxWidget* const list = gLists->mLists[i];
        const int count = int(list->GetItemCount());
        const int selected = list->GetSelectedIndex();
        if (selected < -1 || selected >= count)
        {
            Fail("a selection left its list");
        }
        const float position = list->GetPosition();
        if (std::isnan(position) || position < 0.0f || position > 1.0f)
        {
            Fail("a list's position left 0..1");
        }
        const cListboxSwitchDriverQObject* const driver = gLists->mWrappers[i]->GetSwitchDriver();
        if (driver == nullptr)
        {
            continue;
        }
        const int items = std::min(count, cListboxSwitchDriverQObject::kMaxItems);
        if (int(driver->GetCurrentIndex()) >= items || int(driver->GetFinePosition()) > (items - 1) * 256)
        {
            Fail("a switch value names no item");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nDriverMessagesHarness::Start(argc, argv);
    Build();
    nDriverMessagesHarness::Tick();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nDriverMessagesHarness::ForEachRecord(data, size, [](UBYTE selector, const uint8_t* payload, size_t length) {
        const UWORD destination = gLists->mHandles[selector & 0x03];
        nDriverMessagesHarness::Deliver(destination, UWORD(0x1000 + ((selector >> 2) & 0x07)), payload, length);
        if ((selector & 0x20) != 0)
        {
            nDriverMessagesHarness::Tick();
        }
        // The selections that the drivers posted to the GUI thread.
        QCoreApplication::processEvents();
        Check();
    });
    return 0;
}
