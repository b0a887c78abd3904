#include "TouchScreen/Forms/Setup/Memory/MemoryFormBackend.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Show Manager", cMemoryFormBackend::SHOW_MANAGER, true},
    {"Library Manager", cMemoryFormBackend::LIBRARY_MANAGER, true},
};
} // namespace

cMemoryFormBackend::cMemoryFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, nullptr, kTabs)
{
}
