#include "QtGUIComponents/Widgets/PopupMessageTypes.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

namespace
{
// Every button asks for the smallest width that fits its text.
constexpr int kRequestedWidth = 80;

#define EMPTY_BUTTON {QString(), NO_ACTION, 0, QStringLiteral("MOMENTARY_DEFAULT")}
#define OK_BUTTON {QStringLiteral("OK"), POSITIVE_ACTION, kRequestedWidth, QStringLiteral("MOMENTARY_GREEN")}
#define CANCEL_BUTTON(style) {QStringLiteral("Cancel"), NO_ACTION, kRequestedWidth, QStringLiteral(style)}
#define DISCARD_BUTTON {QStringLiteral("Discard"), NEGATIVE_ACTION, kRequestedWidth, QStringLiteral("MOMENTARY_RED")}

const sButtonDetail kNoButtons[kButtonSetSize] = {EMPTY_BUTTON, EMPTY_BUTTON, EMPTY_BUTTON, EMPTY_BUTTON};
const sButtonDetail kOkButtons[kButtonSetSize] = {OK_BUTTON, EMPTY_BUTTON, EMPTY_BUTTON, EMPTY_BUTTON};
const sButtonDetail kOkCancelButtons[kButtonSetSize] = {OK_BUTTON, CANCEL_BUTTON("MOMENTARY_RED"), EMPTY_BUTTON,
                                                        EMPTY_BUTTON};
const sButtonDetail kYesNoButtons[kButtonSetSize] = {
    {QStringLiteral("Yes"), POSITIVE_ACTION, kRequestedWidth, QStringLiteral("MOMENTARY_GREEN")},
    {QStringLiteral("No"), NEGATIVE_ACTION, kRequestedWidth, QStringLiteral("MOMENTARY_RED")}, EMPTY_BUTTON,
    EMPTY_BUTTON};
const sButtonDetail kApplyDiscardCancelButtons[kButtonSetSize] = {
    {QStringLiteral("Apply"), POSITIVE_ACTION, kRequestedWidth, QStringLiteral("MOMENTARY_GREEN")}, DISCARD_BUTTON,
    CANCEL_BUTTON("MOMENTARY_DEFAULT"), EMPTY_BUTTON};
const sButtonDetail kDiscardCancelButtons[kButtonSetSize] = {DISCARD_BUTTON, CANCEL_BUTTON("MOMENTARY_DEFAULT"),
                                                             EMPTY_BUTTON, EMPTY_BUTTON};
const sButtonDetail kDiscardReturnButtons[kButtonSetSize] = {
    DISCARD_BUTTON, {QStringLiteral("Return"), NO_ACTION, kRequestedWidth, QStringLiteral("MOMENTARY_DEFAULT")},
    EMPTY_BUTTON, EMPTY_BUTTON};

#undef EMPTY_BUTTON
#undef OK_BUTTON
#undef CANCEL_BUTTON
#undef DISCARD_BUTTON
} // namespace

namespace nDialogButtons
{
const sButtonDetail& EmptyButton()
{
    return kNoButtons[0];
}
const sButtonDetail* NoButtons()
{
    return kNoButtons;
}
const sButtonDetail* OkButtons()
{
    return kOkButtons;
}
const sButtonDetail* OkCancelButtons()
{
    return kOkCancelButtons;
}
const sButtonDetail* YesNoButtons()
{
    return kYesNoButtons;
}
const sButtonDetail* ApplyDiscardCancelButtons()
{
    return kApplyDiscardCancelButtons;
}
const sButtonDetail* DiscardCancelButtons()
{
    return kDiscardCancelButtons;
}
const sButtonDetail* DiscardReturnButtons()
{
    return kDiscardReturnButtons;
}
} // namespace nDialogButtons

void ApplySwitchStyle(cSwitchWidget* button, QString style)
{
    if (button == nullptr)
    {
        return;
    }
    // The switch takes "MOMENTARY_" names as momentary itself.
    button->SetStyle(style);
    sFontStyle font;
    if (cFontManager::HasInstance())
    {
        font = cFontManager::Instance()->mSwitchLabelStyle;
    }
    button->SetFonts(font, font, font);
}
