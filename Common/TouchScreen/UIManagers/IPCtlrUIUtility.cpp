#include "Common/TouchScreen/UIManagers/IPCtlrUIUtility.h"

#include "JVNet/Core/Trace.h"

#include <array>

namespace
{
constexpr std::array<const char*, nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS> kFunctionNames = {
    "Unused",          "Input Level",  "Mix Level",   "DCA Level",       "Aux Send Level",
    "FX Send Level",   "Matrix Send Level", "Pan",    "Aux Send Pan",    "FX Send Pan",
    "Matrix Send Pan", "Gain",         "Source Selector Level", "Source Selector Source", "Scene Select",
};

struct sRGB
{
    int mRed;
    int mGreen;
    int mBlue;
};
// Off, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<sRGB, nRGBLEDColours::NUMBER_OF_RGB_LED_COLOURS> kLEDColours = {{
    {30, 30, 30},
    {255, 69, 74},
    {46, 204, 113},
    {245, 215, 110},
    {68, 108, 179},
    {200, 80, 200},
    {78, 205, 196},
    {225, 225, 225},
}};
} // namespace

QString cIPCtlrUIUtility::GetContinuousControllerFunctionName(nIPCtlrContinuousController::eFunction function)
{
    if (function < 0 || size_t(function) >= kFunctionNames.size())
    {
        DEBUG_ERR_TRACE("Unknown Fader Function %d", int(function));
        return QString();
    }
    return QString::fromLatin1(kFunctionNames[size_t(function)]);
}

QColor cIPCtlrUIUtility::GetQColour(eRGBLEDColours colour)
{
    const sRGB& rgb = size_t(colour) < kLEDColours.size() ? kLEDColours[size_t(colour)] : kLEDColours[0];
    return QColor(rgb.mRed, rgb.mGreen, rgb.mBlue);
}
