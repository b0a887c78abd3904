#pragma once

// The surface's holder of its IP controller and GPIO unit managers, as far as
// shows need it yet: the target host name of each of 16 CY6, 16 CY8 and 16
// CY1 controller managers and 8 GPIO unit managers, asked for with method 257
// [type][number] and set with method 256 [type][number][name NUL]. The
// managers themselves come with the external controllers. Made by the
// surface under the message-poll lock; syscall thread.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <string>

class cIPCtlrManagerHolderBase : public cNetObject
{
public:
    // The managers' own type, and its values by the holder's name, for the show archivers.
    using eIPControllerManagerType = ::eIPControllerManagerType;
    static constexpr eIPControllerManagerType CY6_CONTROLLER = ::CY6_CONTROLLER;
    static constexpr eIPControllerManagerType CY8_CONTROLLER = ::CY8_CONTROLLER;
    static constexpr eIPControllerManagerType CY1_CONTROLLER = ::CY1_CONTROLLER;
    static constexpr eIPControllerManagerType GPIO_UNIT = ::GPIO_UNIT;
    static constexpr eIPControllerManagerType NUMBER_OF_MANAGER_TYPES = ::NUMBER_OF_MANAGER_TYPES;

    static constexpr const char* kName = "Surface IP Ctlr Manager Holder";
    static constexpr UWORD M_SET_TARGET_HOST_NAME = 256;
    static constexpr UWORD M_GET_TARGET_HOST_NAME = 257;
    static constexpr UBYTE kNumberOfControllers = 16;
    static constexpr UBYTE kNumberOfGPIOUnits = 8;
    // A host name is at most 255 characters; a longer one is cut.
    static constexpr size_t kMaximumHostNameLength = 255;

    cIPCtlrManagerHolderBase();
    ~cIPCtlrManagerHolderBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    static UBYTE GetNumberOfManagers(UBYTE type);
    // Empty for a type or number out of range.
    std::string GetTargetHostName(UBYTE type, UBYTE number) const;

private:
    // Traced and false for a type or number out of range.
    static bool IsManager(UBYTE type, UBYTE number);
    void AnswerHostName(const cJVNetMessage& message);
    void SetHostName(const cJVNetMessage& message);

    std::array<std::array<std::string, kNumberOfControllers>, NUMBER_OF_MANAGER_TYPES> mHostNames;
};
