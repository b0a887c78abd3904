/*
 * Turns a skin name into a fader's knob and track pixmaps. SetStyle stores the name, gives the
 * fader the knob height of a cap if the skin has one, and requests an update; the fader then calls
 * CreateFader and CreateBackground, which read the stored name. Painted and editor skins get their
 * knob from the graphics factory, while table skins draw a scaled cap and perhaps a stripe. The
 * track comes from the factory for each kind of skin.
 */
#include "QtGUIComponents/Widgets/FaderStyles.h"

#include "Common/TouchScreen/UIManagers/ImageManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/FaderStyleNames.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "TouchScreen/Core/FaderImages.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace
{
typedef cGraphicsFactoryInterface<cProjectGraphicsFactory> tFactory;

// One graphic EQ skin: its cap in the image set, the stripe's size before scaling (0 × 0 for
// none), whether the stripe is opaque, and whether the cap stays on a disabled fader.
struct sImageStyle
{
    const char* mStyle;
    // A pointer to member, so the table can be constant while the image set itself is fetched at
    // the time of use.
    QImage cFaderImages::*mImage;
    int mStripeWidth;
    int mStripeHeight;
    bool mOpaqueStripe;
    bool mShowWhenDisabled;
};

const sImageStyle kImageStyles[] = {
    {nFaderStyleNames::SIMPLE_OVERVIEW_FADER.latin1(), &cFaderImages::mOverview, 0, 0, false, true},
    {nFaderStyleNames::PLASTIC_ALIEN_FADER.latin1(), &cFaderImages::mFCS960Large, 0, 0, false, false},
    {nFaderStyleNames::PLASTIC_ALIEN_OVERVIEW_FADER.latin1(), &cFaderImages::mFCS960Small, 0, 0, false, true},
    {nFaderStyleNames::BACK_IN_BLACK_FADER.latin1(), &cFaderImages::mDbx2231Large, 21, 4, false, false},
    {nFaderStyleNames::BACK_IN_BLACK_EDITOR_FADER.latin1(), &cFaderImages::mDbx2231Medium, 14, 3, false, false},
    {nFaderStyleNames::BACK_IN_BLACK_OVERVIEW_FADER.latin1(), &cFaderImages::mDbx2231Small, 9, 2, false, true},
    {nFaderStyleNames::BRUSHED_ALU_FADER.latin1(), &cFaderImages::mDN360Large, 10, 4, false, false},
    {nFaderStyleNames::BRUSHED_ALU_EDITOR_FADER.latin1(), &cFaderImages::mDN360Medium, 6, 3, false, false},
    {nFaderStyleNames::BRUSHED_ALU_OVERVIEW_FADER.latin1(), &cFaderImages::mDN360Small, 5, 2, false, true},
    {nFaderStyleNames::MINORITY_REPORT_FADER.latin1(), &cFaderImages::mMinorityReportLarge, 15, 2, true, false},
    {nFaderStyleNames::MINORITY_REPORT_EDITOR_FADER.latin1(), &cFaderImages::mMinorityReportMedium, 12, 2, true, false},
    {nFaderStyleNames::MINORITY_REPORT_OVERVIEW_FADER.latin1(), &cFaderImages::mMinorityReportSmall, 5, 2, true, true},
    {nFaderStyleNames::BAD_SCIENCE_FADER.latin1(), &cFaderImages::mBadScienceLarge, 19, 4, false, false},
    {nFaderStyleNames::BAD_SCIENCE_EDITOR_FADER.latin1(), &cFaderImages::mBadScienceMedium, 15, 3, false, false},
    {nFaderStyleNames::BAD_SCIENCE_OVERVIEW_FADER.latin1(), &cFaderImages::mBadScienceSmall, 7, 2, false, true},
};
// This compares counts alone; whether each row names the right cap has to be checked by eye.
static_assert(sizeof(kImageStyles) / sizeof(kImageStyles[0]) == cFaderImages::kNumberOfImages,
              "one skin for each cap of the image set");

// Null means that the name is not a skin with a cap; the callers then try the painted and editor
// names or give up.
const sImageStyle* FindImageStyle(const QString& style)
{
    for (const sImageStyle& row : kImageStyles)
    {
        if (style == QLatin1String(row.mStyle))
        {
            return &row;
        }
    }
    return nullptr;
}

bool IsPaintedStyle(const QString& style)
{
    return style == nFaderStyleNames::FADER_STYLE_DEFAULT || style == nFaderStyleNames::FADER_STYLE_FX;
}

bool IsEditorStyle(const QString& style)
{
    return style.startsWith(nFaderStyleNames::FADER_STYLE_EDITOR_FADER);
}

// Dragged with the mouse allowed to move it.
bool IsHighlighted(const cFaderWidget& fader)
{
    // Forced mouse control outweighs a suspension, the same test by which BeginGesture decides
    // whether a drag may start.
    return fader.IsGestureActive() && (fader.IsMouseControlForced() || !fader.IsMouseControlSuspended());
}
} // namespace

void cFaderStyles::SetFaderStyle(cFaderWidget* fader, QString style)
{
    if (fader == nullptr)
    {
        DEBUG_ERR_TRACE("No fader for style %s", style.toLocal8Bit().constData());
        return;
    }
    // A fader starts with a plain cFaderImageData, for which the cast gives null, so the first
    // skin goes on to the new object below.
    if (auto* const styles = dynamic_cast<cFaderStyles*>(fader->GetFaderImageData()))
    {
        styles->ChangeStyle(style);
        return;
    }
    // The constructor hands the object to the fader, whose unique_ptr then deletes the former
    // image set. Pointers to that set must not be used afterwards.
    new cFaderStyles(fader, style);
}

cFaderStyles::cFaderStyles(cFaderWidget* fader, QString style)
{
    if (fader != nullptr)
    {
        // This also sets mFader, so it has to come before SetStyle, which would otherwise return
        // without touching the fader.
        fader->SetFaderImageData(this);
    }
    SetStyle(style);
}

void cFaderStyles::ChangeStyle(QString style)
{
    // Setting the same name again skips the scaling of the cap and the rebuilding of the pixmaps.
    if (style != mStyle)
    {
        SetStyle(style);
    }
}

void cFaderStyles::SetStyle(QString style)
{
    // Stored before RequestUpdate, because on the GUI thread that signal runs CreateFader and
    // CreateBackground at once, and both read mStyle.
    mStyle = style;
    const sImageStyle* const image = FindImageStyle(style);
    if (image == nullptr && !IsPaintedStyle(style) && !IsEditorStyle(style))
    {
        DEBUG_ERR_TRACE("Unhandled skin: %s", style.toLocal8Bit().constData());
        return;
    }
    if (mFader == nullptr)
    {
        return;
    }
    if (image != nullptr)
    {
        // An empty cap has height 0, which SetFaderKnobHeight raises to 1.
        if (image->mShowWhenDisabled)
        {
            mFader->SetShowFaderWhenDisabled(true);
        }
        mClipTrackUnderKnob = false;
        // The fader keeps its knob height in a byte; a cap taller than that is cut to it.
        mFader->SetFaderKnobHeight(UBYTE(qBound(0, GetFaderImage(style).height(), 255)));
    }
    // Comes after the new knob height, so that the pixmaps are built for a fader whose knob
    // rectangle is already right.
    mFader->RequestUpdate();
}

QImage cFaderStyles::GetFaderImage(QString style)
{
    const sImageStyle* const row = FindImageStyle(style);
    // The image manager is asked only for a name found in the table; an unknown name and a missing
    // image set end in the same empty image.
    cFaderImages* const images = row != nullptr ? cImageManager::Instance()->GetFaderImages() : nullptr;
    if (images == nullptr)
    {
        DEBUG_ERR_TRACE("No image for this fader style");
        return QImage();
    }
    const QImage image = images->*(row->mImage);
    const double scale = cScreenScaling::GetScalingFactor();
    // Each side is rounded on its own: a cap of 20 × 31 at scale 1.5 becomes 30 × 47.
    return image.scaled(int(std::lround(image.width() * scale)), int(std::lround(image.height() * scale)),
                        Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void cFaderStyles::CreateFader()
{
    if (mFader == nullptr)
    {
        return;
    }
    const int width = mFader->width();
    const QSize knobSize(width, mFader->GetKnobHeight());
    const bool highlighted = IsHighlighted(*mFader);
    if (IsPaintedStyle(mStyle))
    {
        // A drag outranks the bypass state, so a bypassed fader looks highlighted while it is
        // held. The suffix starts with a space because it is joined straight to the name.
        const char* const suffix = highlighted ? " HIGHLIGHTED" : (mFader->IsBypassed() ? " INACTIVE" : " ACTIVE");
        mKnobPixmap = nSharedPixmaps::FromImage(
            tFactory::GetImage<cProjectGraphicsFactory::FaderKnob>(knobSize, mStyle + suffix));
        return;
    }
    if (IsEditorStyle(mStyle))
    {
        // The editor knob is requested by name alone and so looks the same in each state.
        mKnobPixmap = nSharedPixmaps::FromImage(tFactory::GetImage<cProjectGraphicsFactory::FaderKnob>(knobSize, mStyle));
        return;
    }
    const QImage cap = GetFaderImage(mStyle);
    const sImageStyle* const row = FindImageStyle(mStyle);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled style: %s", mStyle.toLocal8Bit().constData());
    }
    if (width - 1 <= 0 || cap.isNull())
    {
        // With a null pixmap the fader's paint draws no knob. Leaving here also keeps the pixmap
        // width below at 1 or more.
        mKnobPixmap = QPixmap();
        return;
    }
    // One pixel narrower than the widget, so paintEvent finds a size unlike the knob's rectangle
    // and stretches the pixmap to it with smoothing.
    QPixmap knob(width - 1, cap.height());
    knob.fill(Qt::transparent);
    QPainter painter(&knob);
    // Centres the cap: a fader 41 wide with a cap 24 wide gives x = 20 - 12 = 8. A cap wider than
    // the pixmap gets a negative x and loses both edges.
    painter.drawImage(QPoint((width - 1) / 2 - cap.width() / 2, 0), cap);
    // The stripe goes out on a bypassed fader, but returns while that fader is dragged.
    if (row != nullptr && row->mStripeWidth != 0 && (!mFader->IsBypassed() || highlighted))
    {
        const double scale = cScreenScaling::GetScalingFactor();
        // Cut down to whole pixels, not rounded as the cap is: 21 × 4 at scale 1.5 gives 31 × 6.
        const int stripeWidth = UBYTE(int(row->mStripeWidth * scale));
        const int stripeHeight = UBYTE(int(row->mStripeHeight * scale));
        const int left = int(0.5 * knob.width() - 0.5 * stripeWidth);
        const int top = int(0.5 * knob.height() - 0.5 * stripeHeight);
        painter.fillRect(QRect(left, top, stripeWidth, stripeHeight),
                         QColor(255, 200, 0, row->mOpaqueStripe ? 255 : 200));
    }
    painter.end();
    mKnobPixmap = knob;
}

void cFaderStyles::CreateBackground()
{
    if (mFader == nullptr)
    {
        return;
    }
    // The track follows the connection being shown, whereas the knob follows the drag and bypass
    // states.
    const QString state = mFader->IsDisplayedAsConnected() ? QStringLiteral(" ACTIVE") : QStringLiteral(" INACTIVE");
    // Faders of one size and style show the same track: one pixmap of it, not a copy each.
    mTrackPixmap =
        nSharedPixmaps::FromImage(tFactory::GetImage<cProjectGraphicsFactory::FaderSlot>(mFader->size(), mStyle + state));
}
