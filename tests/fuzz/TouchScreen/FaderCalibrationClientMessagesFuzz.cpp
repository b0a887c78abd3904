// Arbitrary bytes as a message the surface's fader calibration manager (or any peer) sends the
// calibration page's client, then the page: the first byte picks the method (the 12 parameters
// and a few beyond), the rest is the payload. A short report emits nothing, a false motor check
// is no news, and whatever arrives the page's alignment stage stays within 0 to 5 and its touch
// sensitivity within 0 to 40.
#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FaderCalibrationClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenFaderCalibrationClientMessagesFuzz";
cCalibrateFormBackend* gPage = nullptr;
int gSignals = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gPage = new cCalibrateFormBackend(cControlData(), nullptr);
    cFaderCalibrationClient* const client = gPage->GetClient();
    QObject::connect(client, &cFaderCalibrationClient::Calibrated, [] { ++gSignals; });
    QObject::connect(client, &cFaderCalibrationClient::PIDCalibrated, [] { ++gSignals; });
    QObject::connect(client, &cFaderCalibrationClient::GotTouchCal, [] { ++gSignals; });
    // An alignment under way, so that point reports move the page.
    gPage->buttonMotorFadersCalibrateTouched();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const UWORD method = UWORD(PARAMETER_BASE + data[0] % 16);
    const size_t payload = size - 1;
    gSignals = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        cFaderCalibrationClient* const client = gPage->GetClient();
        cJVNetMessage message = nFuzz::MakeMessage(client->GetHandle(), 0x40, method, data + 1, payload);
        client->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const bool answer = method == cFaderCalibrationClient::POINT_CALIBRATED ||
                        method == cFaderCalibrationClient::CHECK_PID_CALIBRATION ||
                        method == cFaderCalibrationClient::GET_TOUCH_CALIBRATION;
    if ((payload < 1 || !answer) && gSignals != 0)
    {
        nFuzz::Fail(kTarget, "a short or unknown message was reported");
    }
    if (method == cFaderCalibrationClient::CHECK_PID_CALIBRATION && payload >= 1 && data[1] == 0 && gSignals != 0)
    {
        nFuzz::Fail(kTarget, "a false motor check was reported as done");
    }
    if (gPage->GetAlignmentStage() < 0 || gPage->GetAlignmentStage() > 5)
    {
        nFuzz::Fail(kTarget, "the alignment stage left 0 to 5");
    }
    if (gPage->GetTouchSensitivityDriver()->GetNetworkValue() > 40)
    {
        nFuzz::Fail(kTarget, "the touch sensitivity passed 40");
    }
    if (gPage->GetAlignmentStage() == 0)
    {
        gPage->buttonMotorFadersCalibrateTouched();
    }
    return 0;
}
