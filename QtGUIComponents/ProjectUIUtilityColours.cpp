// The screen colours of the LED colours, luminance and contrast, the password hash and the USB points.
#include "QtGUIComponents/ProjectUIUtility.h"

#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ThemeColours.h"

#include <cmath>

namespace
{
// By eRGBLEDColours value.
constexpr QColor cLEDColours::*kLEDMembers[] = {
    &cLEDColours::off,  &cLEDColours::red,     &cLEDColours::green, &cLEDColours::yellow,
    &cLEDColours::blue, &cLEDColours::magenta, &cLEDColours::cyan,  &cLEDColours::white,
};
// Checks the number of entries only; their order must follow the enum by hand, because GetQColour
// indexes the table with the enum value.
static_assert(sizeof(kLEDMembers) / sizeof(kLEDMembers[0]) == RGB_LED_WHITE + 1, "one colour for each LED colour");

constexpr const char* kUSBPointNames[] = {"USB Rec L", "USB Rec R", "USB Play L", "USB Play R"};
constexpr int kNumberOfUSBPoints = int(sizeof(kUSBPointNames) / sizeof(kUSBPointNames[0]));
} // namespace

const QColor& cProjectUIUtility::GetQColour(eRGBLEDColours colour)
{
    cThemeColours* const theme = cThemeColours::Instance();
    if (theme == nullptr)
    {
        // Instance() has traced; a caller still gets a colour to draw with.
        static const QColor kNoTheme(Qt::black);
        return kNoTheme;
    }
    // A value above white reads as off, which keeps the index inside the table.
    const int index = colour <= RGB_LED_WHITE ? int(colour) : int(RGB_LED_OFF);
    // The member pointer is applied to the live theme, so the caller gets a reference into that
    // object and not a copy; it must not outlive the theme.
    return theme->ledColours.*kLEDMembers[index];
}

double cProjectUIUtility::GetLuminancePartial(double channel)
{
    const double share = channel / 255.0;
    // The sRGB curve: linear near black, a power above. Channel 10 is a share of 0.0392 and gives
    // about 0.003 on the linear part; 11 is already on the power part, and 255 gives 1.
    return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
}

double cProjectUIUtility::GetLuminance(const QColor& colour)
{
    return 0.2126 * GetLuminancePartial(colour.red()) + 0.7152 * GetLuminancePartial(colour.green()) +
           0.0722 * GetLuminancePartial(colour.blue());
}

double cProjectUIUtility::GetContrastRatio(const QColor& first, const QColor& second)
{
    // The 0.05 keeps the divisor above zero for black. White over black gives 1.05 / 0.05 = 21,
    // the reverse about 0.048.
    return (GetLuminance(first) + 0.05) / (GetLuminance(second) + 0.05);
}

bool cProjectUIUtility::EncryptPassword(const QString& password, ULONG& hash)
{
    return cEncryption::EncryptPassword(password, hash);
}

QString cProjectUIUtility::GetUSBPlayRecDescription(int point)
{
    return QString::fromLatin1(kUSBPointNames[point >= 0 && point < kNumberOfUSBPoints ? point : kNumberOfUSBPoints - 1]);
}
