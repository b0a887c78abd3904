#pragma once

// The answers, icons and buttons of the touch screen's pop-up messages, and
// the shared button sets. A button set is four entries; the first entry equal
// to the empty entry ends it.
#include <QMetaType>
#include <QString>

enum eMessageResult
{
    POSITIVE_ACTION = 0,
    NEGATIVE_ACTION = 1,
    NO_ACTION = 2,
    CUSTOM_ACTION = 3,
};

enum eMessageIcon
{
    WARNING_ICON = 0,
    INFORMATION_ICON = 1,
    QUESTION_ICON = 2,
    ERROR_ICON = 3,
    POWER_ICON = 4,
    NO_ICON = 5,
};

struct sButtonDetail
{
    QString mText;
    eMessageResult mResult;
    int mRequestedWidth;
    QString mStyle;

    bool operator==(const sButtonDetail& other) const
    {
        return mText == other.mText && mResult == other.mResult && mRequestedWidth == other.mRequestedWidth &&
               mStyle == other.mStyle;
    }
    bool operator!=(const sButtonDetail& other) const { return !(*this == other); }
};

constexpr int kButtonSetSize = 4;

namespace nDialogButtons
{
const sButtonDetail& EmptyButton();
// Four empty entries: the pop-up has no buttons and does not close itself.
const sButtonDetail* NoButtons();
const sButtonDetail* OkButtons();
const sButtonDetail* OkCancelButtons();
const sButtonDetail* YesNoButtons();
const sButtonDetail* ApplyDiscardCancelButtons();
const sButtonDetail* DiscardCancelButtons();
const sButtonDetail* DiscardReturnButtons();
} // namespace nDialogButtons

// The common message texts, translated in the context "Common Popup Messages".
namespace nCommonPopupMessages
{
constexpr const char* kContext = "Common Popup Messages";
// The title and text of the message for a store with an empty name.
constexpr const char* EMPTY_NAME_TITLE = "Empty Name";
constexpr const char* ENTER_NAME_TEXT = "Please enter a name";
} // namespace nCommonPopupMessages

class cSwitchWidget;
// Styles a switch by name, with the label styles of its behaviour: a name beginning "MOMENTARY_"
// takes the momentary trio (and its label shifts while pressed), one beginning "LATCHING_" the
// latching trio, any other the plain trio; the prefixes are case-sensitive. The switch itself
// turns momentary wherever "MOMENTARY_" occurs in the name.
void ApplySwitchStyle(cSwitchWidget* button, const QString& style);

Q_DECLARE_METATYPE(eMessageResult)
