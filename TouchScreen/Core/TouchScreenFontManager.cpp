#include "TouchScreen/Core/TouchScreenFontManager.h"

#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "QtGUIComponents/HeaderConstants.h"

#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/WidgetStyles.h"

#include "JVNet/Core/Trace.h"

#include <QtGlobal>

#include <cmath>

namespace
{
using eStyle = cTouchScreenFontManager::eStyle;

// The project style of each shared role, in the order of the roles.
constexpr int kSharedStyles[] = {
    40,  39,  43,  44,  35,  34,  53,  52,  51,  47,  // LABEL to TAP_LABEL
    28,  31,  25,  34,  76,  26,  29,  32,  60,  6,   // VALUE_BOX to DARK_TEXT
    16,  38,  82,  83,  87,  93,  96,                 // DARK_LARGE_TEXT to VIRTUAL_SOUND_CHECK
    53,  28,  75,  52,  25,  73,                      // the tabs
    34,  13,  42,  4,   24,                           // HIGHLIGHT_LABEL to SOCKET_STATUS
    28,  75,  60,  31,  76,  28,                      // the buttons and keys
    97,  98,  99,  101, 103, 104,                     // Arial Narrow, Rounded and Black
    123, 124, 106, 107, 108,                          // the meter scales
    137, 138, 139, 149,                               // CHANNEL_NUMBER to CLOCK
};
static_assert(sizeof(kSharedStyles) / sizeof(kSharedStyles[0]) == cTouchScreenFontManager::NUMBER_OF_SHARED_STYLES,
              "one project style per shared role");
static_assert(cTouchScreenFontManager::NUMBER_OF_SHARED_STYLES == 59, "the touch screen shares 59 project styles");

// cFontManager's slots of the two text-entry styles: Arial 12 and 10 points.
constexpr int kTextEditSlot = 15;
constexpr int kSmallTextEditSlot = 10;
constexpr int kHeaderPixels = 20;
constexpr int kHeaderWeight = 75;

const QColor kTextEditColour(0, 0, 0);
const QColor kHeaderGrey(153, 153, 153);
const QColor kHeaderBlack(0, 0, 0);

cTouchScreenFontManager* gFontManager = nullptr;

std::unique_ptr<sScaledFont> MakeHeaderFont()
{
    QFont font(DEFAULT_FONT_FAMILY);
    font.setWeight(kHeaderWeight);
    // Pixels, as the screen's drawing scale gives them, never below one.
    font.setPixelSize(qMax(1, int(std::trunc(kHeaderPixels * cScreenScaling::GetScalingFactor()))));
    std::unique_ptr<sScaledFont> made(new sScaledFont());
    made->mFont = font;
    return made;
}
} // namespace

float cTouchScreenFontManager::mStaticRunTimePointSizeAdjust = 1.0f;

cTouchScreenFontManager::cTouchScreenFontManager(float scale)
    : mFontManager(cFontManager::Instance())
    , mProjectFontManager(cProjectFontManager::Instance())
    , mHeaderGreyFont(MakeHeaderFont())
    , mHeaderBlackFont(MakeHeaderFont())
{
    for (int role = 0; role < NUMBER_OF_SHARED_STYLES; ++role)
    {
        mStyles[size_t(role)] = mProjectFontManager->GetFontStyle(kSharedStyles[role]);
    }
    mStyles[TEXT_EDIT] = sFontStyle{&mFontManager->mScaledFonts[kTextEditSlot], &kTextEditColour};
    mStyles[SMALL_TEXT_EDIT] = sFontStyle{&mFontManager->mScaledFonts[kSmallTextEditSlot], &kTextEditColour};
    mStyles[HEADER_GREY] = sFontStyle{mHeaderGreyFont.get(), &kHeaderGrey};
    mStyles[HEADER_BLACK] = sFontStyle{mHeaderBlackFont.get(), &kHeaderBlack};
    // The widget library's list styles, with grey text for rows that cannot be chosen.
    mListSelectedStyle = mFontManager->mListboxSelectedStyle;
    mListNormalStyle = mFontManager->mListboxNormalStyle;
    mListTouchedStyle = mFontManager->mListboxTouchedStyle;
    mListInactiveStyle = mFontManager->mStyle12Grey;
    mStaticRunTimePointSizeAdjust = scale;
}

cTouchScreenFontManager::~cTouchScreenFontManager()
{
    // The kept styles were made with these fonts and this scale: the next user makes them again.
    cTabWidgetStyles::Reset();
    cChannelStripWidgetStyles::Reset();
    mStyles[HEADER_GREY] = sFontStyle{};
    mStyles[HEADER_BLACK] = sFontStyle{};
}

void cTouchScreenFontManager::Init(float scale)
{
    if (gFontManager != nullptr)
    {
        DEBUG_ERR_TRACE("The touch-screen font manager is initialised already");
        return;
    }
    // The links below first; each keeps the fonts of its first Init.
    cProjectFontManager::Init(scale);
    gFontManager = new cTouchScreenFontManager(scale);
    // The effect panels' styles come right after, at the same factor.
    cFXGUIFontManager::Init(scale);
}

void cTouchScreenFontManager::Cleanup()
{
    if (gFontManager == nullptr)
    {
        return;
    }
    delete gFontManager;
    gFontManager = nullptr;
    // Top-down: the styles above point into the fonts below.
    cProjectFontManager::Cleanup();
    // The effect panels' styles, made with these, go with them.
    cFXGUIFontManager::Cleanup();
}

cTouchScreenFontManager* cTouchScreenFontManager::Instance()
{
    return gFontManager;
}
