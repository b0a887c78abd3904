// What the widget drivers' fuzz targets share: a widget library and registry started in one
// process, a message or tick delivered through the registry as another unit's would be, and the
// walk over the input's records (selector byte, length byte, that many payload bytes; a record cut
// short by the end of the input carries what there is).
//
// Include it from a fuzz target's one source only: it defines the leak suppressions that the
// sanitizer looks up by name.
#pragma once

#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The font cache that the widget library's start-up makes is the system's, kept to the end.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace nDriverMessagesHarness
{
// An offscreen application, the widget graphics and a registry whose poll the caller runs.
inline void Start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    InitWidgetGraphicsGlobals(1.0f);
    nFuzz::StartRegistry(true);
}

// One parameter message from another unit's object, handled before this returns.
inline void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    nFuzz::Deliver(destination, 77, method, data, std::min<size_t>(length, 1024), 3);
}

// One action tick of the registry, handled before this returns.
inline void Tick()
{
    nFuzz::Tick();
}

// Calls onRecord(selector, payload, length) for each record of the input, in order.
template <typename tOnRecord>
void ForEachRecord(const uint8_t* data, size_t size, tOnRecord onRecord)
{
    nFuzz::ForEachRecord<2>(data, size, 0, [&onRecord](const uint8_t* header, const uint8_t* payload, size_t length)
                            { onRecord(header[0], payload, length); });
}
} // namespace nDriverMessagesHarness
