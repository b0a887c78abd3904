#pragma once

// The in-process engine with its custom-controller manager, and FX programs loaded into its units as
// a scene would load them, for the manager's tests.
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/CustomController/TapTempoInterface.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <QByteArray>

#include <cstdio>

class cCustomControllerEngineFixture : public cOfflineEngineFixture
{
protected:
    CustomController::cConfigManagerQRM* Manager() const
    {
        return mApplication->GetBox()->GetCustomControllerManager();
    }
    // Loads a program into an FX unit as a scene would; the tap interface hears of it by its link.
    bool UseFXProgram(UBYTE unit, eJVFXProgramType program)
    {
        QByteArray status(sFXManagerStatus::kLength, '\0');
        status[0] = char(sFXManagerStatus::kVersion);
        status[1] = char(sFXManagerStatus::kFXFormatVersion);
        status[3] = char(program);
        char name[32];
        std::snprintf(name, sizeof(name), cFXManagerNetObject::kNameFormat, unit + 1);
        return SendFromNowhere(name, M_ALL_SET_CURRENT_STORE, status) && WaitUnderLock([&] {
                   return Manager()->GetTapTempoInterface()->GetFXProgramType(unit) == program;
               }) && nVXBoxTest::WaitForLinks();
    }
};
