#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <memory>

namespace
{
constexpr const char* kSans = "Liberation Sans"; // the Arial faces
constexpr const char* kDisplay = "DejaVu Sans";  // the Eras and Good Times faces

struct sStyleRecord
{
    cFXGUIFontManager::eStyle mStyle;
    const char* mFamily;
    int mPointSize;
    bool mBold;
    UBYTE mRed;
    UBYTE mGreen;
    UBYTE mBlue;
};

// One record per style, in the enumeration's order (checked at start).
constexpr sStyleRecord kStyles[] = {
    {cFXGUIFontManager::SMR_NAME, kSans, 16, false, 255, 255, 255},
    {cFXGUIFontManager::SMR_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 255},
    {cFXGUIFontManager::FLANGER_BACK_PANEL_NAME, kSans, 16, true, 230, 230, 230},
    {cFXGUIFontManager::FLANGER_BACK_PANEL_LABEL, kSans, 12, false, 230, 230, 230},
    {cFXGUIFontManager::CHORUS_NAME, kDisplay, 14, true, 240, 220, 160},
    {cFXGUIFontManager::CHORUS_LIBRARY, kDisplay, 16, true, 240, 220, 160},
    {cFXGUIFontManager::CHORUS_BACK_PANEL_LABEL, kDisplay, 12, false, 240, 220, 160},
    {cFXGUIFontManager::DOUBLER_NAME, kSans, 14, true, 255, 240, 200},
    {cFXGUIFontManager::DOUBLER_LIBRARY, kSans, 16, true, 255, 240, 200},
    {cFXGUIFontManager::DOUBLER_BACK_PANEL_LABEL, kSans, 12, false, 255, 240, 200},
    {cFXGUIFontManager::SYMPHONIC_BACK_PANEL_NAME, kSans, 16, true, 220, 200, 255},
    {cFXGUIFontManager::SYMPHONIC_BACK_PANEL_LABEL, kSans, 12, false, 220, 200, 255},
    {cFXGUIFontManager::SUB_HARMONIC_NAME, kSans, 14, false, 200, 220, 255},
    {cFXGUIFontManager::SUB_HARMONIC_BACK_PANEL_NAME, kSans, 16, true, 200, 220, 255},
    {cFXGUIFontManager::GATED_VERB_TEXT, kSans, 16, false, 255, 255, 255},
    {cFXGUIFontManager::GATED_VERB_SCROLLER, kSans, 18, false, 255, 255, 255},
    {cFXGUIFontManager::GATED_VERB_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 255},
    {cFXGUIFontManager::PHASER_NAME, kDisplay, 14, false, 255, 210, 120},
    {cFXGUIFontManager::PHASER_BACK_PANEL_LABEL, kDisplay, 12, false, 255, 210, 120},
    {cFXGUIFontManager::DE_ESSER_NAME, kSans, 14, true, 255, 255, 255},
    {cFXGUIFontManager::DE_ESSER_LIBRARY, kSans, 16, true, 255, 255, 255},
    {cFXGUIFontManager::DE_ESSER_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 255},
    {cFXGUIFontManager::VOCAL_SHIFT_NAME, kSans, 14, false, 255, 200, 240},
    {cFXGUIFontManager::VOCAL_SHIFT_BACK_PANEL_LABEL, kSans, 12, false, 255, 200, 240},
    {cFXGUIFontManager::PITCH_DOUBLER_NAME, kSans, 14, false, 190, 240, 255},
    {cFXGUIFontManager::PITCH_DOUBLER_BACK_PANEL_LABEL, kSans, 12, false, 190, 240, 255},
    {cFXGUIFontManager::ROTATOR_NAME, kDisplay, 14, true, 255, 230, 190},
    {cFXGUIFontManager::ROTATOR_BACK_PANEL_LABEL, kDisplay, 12, false, 255, 230, 190},
    {cFXGUIFontManager::DYNAMIC_EQ_NAME, kSans, 14, true, 200, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_LIBRARY, kSans, 16, true, 200, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_BACK_PANEL_LABEL, kSans, 12, false, 200, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_SWITCH, kSans, 11, true, 20, 20, 20},
    {cFXGUIFontManager::DYNAMIC_EQ_IN_OFF, kSans, 11, true, 150, 150, 150},
    {cFXGUIFontManager::DYNAMIC_EQ_VALUE, kSans, 12, true, 120, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_UNITS, kSans, 9, false, 120, 255, 255},
    {cFXGUIFontManager::MULTI_BAND_NAME, kSans, 14, true, 220, 220, 255},
    {cFXGUIFontManager::MULTI_BAND_BACK_PANEL_LABEL, kSans, 12, false, 220, 220, 255},
    {cFXGUIFontManager::TRANSIENT_NAME, kSans, 14, true, 255, 255, 180},
    {cFXGUIFontManager::TRANSIENT_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 180},
    {cFXGUIFontManager::BUCKET_BRIGADE_NAME, kSans, 14, true, 180, 255, 190},
    {cFXGUIFontManager::BUCKET_BRIGADE_LIBRARY, kSans, 16, true, 180, 255, 190},
    {cFXGUIFontManager::BUCKET_BRIGADE_TAP_VALUE, kSans, 22, true, 120, 255, 140},
    {cFXGUIFontManager::STEREO_TAP_DELAY_NAME, kSans, 14, true, 255, 190, 230},
    {cFXGUIFontManager::STEREO_TAP_DELAY_LIBRARY, kSans, 16, true, 255, 190, 230},
    {cFXGUIFontManager::ECHO_TEXT, kDisplay, 12, true, 206, 207, 206},
    {cFXGUIFontManager::ECHO_SCROLLER, kDisplay, 16, true, 206, 207, 206},
    {cFXGUIFontManager::DIMENSION_TEXT, kDisplay, 13, false, 255, 26, 43},
};
static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == cFXGUIFontManager::NUMBER_OF_STYLES, "one record per style");

constexpr bool InOrder()
{
    for (int index = 0; index < cFXGUIFontManager::NUMBER_OF_STYLES; ++index)
    {
        if (kStyles[index].mStyle != index)
        {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "records in the enumeration's order");

std::unique_ptr<cFXGUIFontManager>& Slot()
{
    static std::unique_ptr<cFXGUIFontManager> manager;
    return manager;
}
} // namespace

cFXGUIFontManager::cFXGUIFontManager(float scale)
{
    for (int index = 0; index < NUMBER_OF_STYLES; ++index)
    {
        const sStyleRecord& record = kStyles[index];
        QFont font(QString::fromLatin1(record.mFamily), cFontManager::ScaledPointSize(record.mPointSize, scale),
                   record.mBold ? QFont::Bold : QFont::Normal);
        mFonts[size_t(index)].mFont = font;
        mColours[size_t(index)] = QColor(record.mRed, record.mGreen, record.mBlue);
        mStyles[size_t(index)].mFont = &mFonts[size_t(index)];
        mStyles[size_t(index)].mColour = &mColours[size_t(index)];
    }
}

void cFXGUIFontManager::Init(float scale)
{
    if (Slot() == nullptr)
    {
        Slot().reset(new cFXGUIFontManager(scale));
    }
}

cFXGUIFontManager* cFXGUIFontManager::Instance()
{
    if (Slot() == nullptr)
    {
        Init(float(cScreenScaling::GetScalingFactor()));
    }
    return Slot().get();
}

void cFXGUIFontManager::Cleanup()
{
    Slot().reset();
}

const sFontStyle& cFXGUIFontManager::GetStyle(eStyle style) const
{
    if (style < 0 || style >= NUMBER_OF_STYLES)
    {
        DEBUG_ERR_TRACE("No FX font style %d", int(style));
        return mStyles[0];
    }
    return mStyles[size_t(style)];
}

int cFXGUIFontManager::GetDesignPointSize(eStyle style)
{
    return style >= 0 && style < NUMBER_OF_STYLES ? kStyles[style].mPointSize : 0;
}
