#include "QtGUIComponents/Widgets/PopupMessageTypes.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include <QImage>

#include <array>

namespace
{
// Every button asks for the smallest width that fits its text.
constexpr int kRequestedWidth = 80;

sButtonDetail Button(const char* text, eMessageResult result, const char* style)
{
    return {QString::fromLatin1(text), result, kRequestedWidth, QString::fromLatin1(style)};
}

// The sets are made on first use, so that no set is read before it is made, whichever source
// file's start-up code asks first.
struct sButtonSets
{
    using tSet = std::array<sButtonDetail, kButtonSetSize>;

    sButtonDetail mEmpty{QString(), NO_ACTION, 0, QStringLiteral("MOMENTARY_DEFAULT")};
    sButtonDetail mOk = Button("OK", POSITIVE_ACTION, "MOMENTARY_GREEN");
    sButtonDetail mApply = Button("Apply", POSITIVE_ACTION, "MOMENTARY_GREEN");
    sButtonDetail mDiscard = Button("Discard", NEGATIVE_ACTION, "MOMENTARY_RED");
    sButtonDetail mCancel = Button("Cancel", NO_ACTION, "MOMENTARY_DEFAULT");
    sButtonDetail mYes = Button("Yes", POSITIVE_ACTION, "MOMENTARY_GREEN");
    sButtonDetail mNo = Button("No", NEGATIVE_ACTION, "MOMENTARY_RED");

    tSet mNoButtons{mEmpty, mEmpty, mEmpty, mEmpty};
    tSet mOkButtons{mOk, mEmpty, mEmpty, mEmpty};
    tSet mOkCancelButtons{mOk, Button("Cancel", NO_ACTION, "MOMENTARY_RED"), mEmpty, mEmpty};
    tSet mYesNoButtons{mYes, mNo, mEmpty, mEmpty};
    tSet mApplyDiscardCancelButtons{mApply, mDiscard, mCancel, mEmpty};
    tSet mDiscardCancelButtons{mDiscard, mCancel, mEmpty, mEmpty};
    tSet mDiscardReturnButtons{mDiscard, Button("Return", NO_ACTION, "MOMENTARY_DEFAULT"), mEmpty, mEmpty};
};

const sButtonSets& Sets()
{
    static const sButtonSets sets;
    return sets;
}
} // namespace

namespace nDialogButtons
{
const sButtonDetail& EmptyButton()
{
    return Sets().mEmpty;
}
const sButtonDetail* NoButtons()
{
    return Sets().mNoButtons.data();
}
const sButtonDetail* OkButtons()
{
    return Sets().mOkButtons.data();
}
const sButtonDetail* OkCancelButtons()
{
    return Sets().mOkCancelButtons.data();
}
const sButtonDetail* YesNoButtons()
{
    return Sets().mYesNoButtons.data();
}
const sButtonDetail* ApplyDiscardCancelButtons()
{
    return Sets().mApplyDiscardCancelButtons.data();
}
const sButtonDetail* DiscardCancelButtons()
{
    return Sets().mDiscardCancelButtons.data();
}
const sButtonDetail* DiscardReturnButtons()
{
    return Sets().mDiscardReturnButtons.data();
}
} // namespace nDialogButtons

namespace
{
// Whether the painter draws the style's lit latching face dark: the trio's dark on label is for the
// bright faces, and a dark one takes the light label of the off state instead.
bool LitFaceIsDark(const QString& style)
{
    const QImage face = cProjectGraphicsFactory::CreateLatchingButtonPixmap(QSize(40, 20), style + QStringLiteral(" *ON*"));
    if (face.isNull())
    {
        return false;
    }
    // The face's lower half shows its body; the gloss covers the upper half.
    return qGray(face.pixel(face.width() / 2, face.height() * 3 / 4)) < 128;
}
} // namespace

void ApplySwitchStyle(cSwitchWidget* button, const QString& style)
{
    if (button == nullptr)
    {
        return;
    }
    const bool momentary = style.startsWith(QLatin1String("MOMENTARY_"));
    button->SetStyle(style, momentary);
    if (!cProjectFontManager::HasInstance())
    {
        // Before the project's fonts (a widget test without them): the widget library's one style.
        const sFontStyle font = cFontManager::HasInstance() ? cFontManager::Instance()->mSwitchLabelStyle : sFontStyle();
        button->SetFonts(font, font, font);
        return;
    }
    const cProjectFontManager* const fonts = cProjectFontManager::Instance();
    const cProjectFontManager::tSwitchLabelStyles& trio =
        momentary ? fonts->mMomentaryButtonStyles
                  : (style.startsWith(QLatin1String("LATCHING_")) ? fonts->mLatchingButtonStyles : fonts->mPlainButtonStyles);
    const bool darkLit = !momentary && style.startsWith(QLatin1String("LATCHING_")) && LitFaceIsDark(style);
    button->SetFonts(trio[0], darkLit ? trio[0] : trio[1], trio[2]);
}
