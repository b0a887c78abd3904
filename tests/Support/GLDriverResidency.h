#pragma once

// Keeps the GL drivers (Mesa's *_dri.so) that the X platform loaded in memory until the process
// ends. Mesa unloads its driver when the application closes the display, and the blocks the driver
// still holds then look leaked to LeakSanitizer, which checks after that ("<unknown module>").
// Pinning only those libraries leaves every leak of the program's own code reported.
//
//     QApplication application(argc, argv);
//     const int result = RUN_ALL_TESTS();
//     KeepGLDriversLoaded(); // before the application object goes
#include <dlfcn.h>
#include <link.h>

#include <cstring>

inline void KeepGLDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            const size_t length = name != nullptr ? std::strlen(name) : 0;
            constexpr size_t kSuffix = sizeof("_dri.so") - 1;
            if (length > kSuffix && std::strcmp(name + length - kSuffix, "_dri.so") == 0)
            {
                // RTLD_NOLOAD takes the library already mapped; RTLD_NODELETE keeps it so. The
                // handle is left open on purpose.
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
