/*
 * Maps a switch style name to a row of a constant table and builds the switch's images the way
 * that row says. GetSwitchImages looks the name up twice: GetDefaultNumberOfSwitchStates matches
 * it exactly, apart from the prefix rows, and fixes the number of states, then a second search by
 * prefix picks the recipe. BuildFromEntry carries the recipe out, and a name without a row goes to
 * BuildGeneric. The only state shared between calls is the constant table.
 */
#include "QtGUIComponents/Widgets/ProjectSwitchImageFactory.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include "JVNet/Core/Trace.h"

#include <QTransform>

#include <cmath>
#include <cstring>

namespace
{
// How a style's images are made.
enum eImageSource
{
    // Graphics factory at the requested size: the style name with a marker for the state and, when
    // down or disabled, one for the look.
    GENERIC,
    EQ_TYPE,        // graphics factory at a fixed size; down and disabled derived
    PULLOUT,        // one resource image turned by an angle, for every state and look
    RESOURCES,      // resource files: up, down, disabled of state 0, then of state 1
    FACTORY_STATES, // graphics factory at the requested size: one style text per state
    STATUS_PANEL,   // the style name itself, then followed by "*ON*"
};

// One row of the style table. Which of the later fields count depends on mSource; the others stay
// 0 or empty.
struct sSwitchStyle
{
    const char* mName;
    // Lets longer names match this row in the exact search too, so that "LATCHING_GREEN" gets the
    // two states of "LATCHING".
    bool mPrefix;
    // For EQ_TYPE and FACTORY_STATES mImages needs this many texts, for RESOURCES three times as
    // many paths; with fewer, BuildFromEntry would read null entries.
    UBYTE mStates;
    eImageSource mSource;
    // Width and height are used by EQ_TYPE only, before screen scaling.
    int mFixedWidth;
    int mFixedHeight;
    // Used by PULLOUT only, in degrees; positive turns clockwise on the screen.
    int mAngle;
    // Up to three states' style texts or six resource paths (up, down, disabled per state).
    const char* mImages[6];
};

// FindStyle takes the first row that matches, so a row whose name begins with the whole name of
// another row must stand before it, or the prefix search would never reach it.
constexpr sSwitchStyle kStyles[] = {
    {"BLUE_RECT_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"GREY_OVAL_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"BLUE_OVAL_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"RED_OVAL_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"LF_EQ_TYPE_SWITCH", false, 3, EQ_TYPE, 46, 106, 0,
     {"TYPE_SWITCH_LF_SHELF", "TYPE_SWITCH_LF_BELL", "TYPE_SWITCH_LF_LPASS"}},
    {"HF_EQ_TYPE_SWITCH", false, 3, EQ_TYPE, 46, 106, 0,
     {"TYPE_SWITCH_HF_SHELF", "TYPE_SWITCH_HF_BELL", "TYPE_SWITCH_HF_HPASS"}},
    {"LF_EQ_TYPE_SMALL_SWITCH", false, 3, EQ_TYPE, 28, 28, 0, {"LF_SHELF", "BELL", "LPASS"}},
    {"HF_EQ_TYPE_SMALL_SWITCH", false, 3, EQ_TYPE, 28, 28, 0, {"HF_SHELF", "BELL", "HPASS"}},
    {"PULLOUT_MENU_NORTH_BUTTON", false, 2, PULLOUT, 0, 0, 180, {":/Buttons/Form_Popup_Drag_Button.png"}},
    {"PULLOUT_MENU_SOUTH_BUTTON", false, 2, PULLOUT, 0, 0, 0, {":/Buttons/Form_Popup_Drag_Button.png"}},
    {"PULLOUT_MENU_EAST_BUTTON", false, 2, PULLOUT, 0, 0, -90, {":/Buttons/Form_Popup_Drag_Button.png"}},
    {"PULLOUT_MENU_WEST_BUTTON", false, 2, PULLOUT, 0, 0, 90, {":/Buttons/Form_Popup_Drag_Button.png"}},
    {"OPAQUE_PULLOUT_MENU_NORTH_BUTTON", false, 2, PULLOUT, 0, 0, 180, {":/Buttons/Form_Popup_Drag_Button_Opaque.png"}},
    {"OPAQUE_PULLOUT_MENU_SOUTH_BUTTON", false, 2, PULLOUT, 0, 0, 0, {":/Buttons/Form_Popup_Drag_Button_Opaque.png"}},
    {"OPAQUE_PULLOUT_MENU_EAST_BUTTON", false, 2, PULLOUT, 0, 0, -90, {":/Buttons/Form_Popup_Drag_Button_Opaque.png"}},
    {"OPAQUE_PULLOUT_MENU_WEST_BUTTON", false, 2, PULLOUT, 0, 0, 90, {":/Buttons/Form_Popup_Drag_Button_Opaque.png"}},
    {"HELP_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Buttons/HelpButton_40x40_Up.png", ":/Buttons/HelpButton_40x40_Up.png",
      ":/Buttons/HelpButton_40x40_Disabled.png", ":/Buttons/HelpButton_40x40_Down.png",
      ":/Buttons/HelpButton_40x40_Down.png", ":/Buttons/HelpButton_40x40_Disabled.png"}},
    {"KEYBOARD_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Buttons/KeyboardButton_40x40_Up.png", ":/Buttons/KeyboardButton_40x40_Up.png",
      ":/Buttons/KeyboardButton_40x40_Disabled.png", ":/Buttons/KeyboardButton_40x40_Down.png",
      ":/Buttons/KeyboardButton_40x40_Down.png", ":/Buttons/KeyboardButton_40x40_Disabled.png"}},
    {"TEXT_ENTRY_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"TEXT_EDIT_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"QUICK_NAME_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"TRANSPORT_PLAY_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Icons/Play_pause.png", ":/Icons/Play_pause.png", ":/Icons/Play_pause_dis.png", ":/Icons/Play_pause_on.png",
      ":/Icons/Play_pause_on.png", ":/Icons/Play_pause_on_dis.png"}},
    {"TRANSPORT_PAUSE_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"TRANSPORT_STOP_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Icons/Stop.png", ":/Icons/Stop.png", ":/Icons/Stop_dis.png", ":/Icons/Stop_on.png", ":/Icons/Stop_on.png",
      ":/Icons/Stop_on_dis.png"}},
    {"TRANSPORT_RECORD_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Icons/REC.png", ":/Icons/REC.png", ":/Icons/REC_dis.png", ":/Icons/REC_on.png", ":/Icons/REC_on.png",
      ":/Icons/REC_on_dis.png"}},
    {"TRANSPORT_SKIP_FORWARD_BUTTON", false, 1, RESOURCES, 0, 0, 0,
     {":/Icons/Forward.png", ":/Icons/Forward.png", ":/Icons/Forward_dis.png"}},
    {"TRANSPORT_SKIP_BACKWARD_BUTTON", false, 1, RESOURCES, 0, 0, 0,
     {":/Icons/Rewind.png", ":/Icons/Rewind.png", ":/Icons/Rewind_dis.png"}},
    {"TRANSPORT_SCRUB_FORWARD_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Icons/FF.png", ":/Icons/FF_dis.png", ":/Icons/FF_dis.png", ":/Icons/FF_on.png", ":/Icons/FF_on_dis.png",
      ":/Icons/FF_on_dis.png"}},
    {"TRANSPORT_SCRUB_BACKWARD_BUTTON", false, 2, RESOURCES, 0, 0, 0,
     {":/Icons/REW.png", ":/Icons/REW_dis.png", ":/Icons/REW_dis.png", ":/Icons/REW_on.png", ":/Icons/REW_on_dis.png",
      ":/Icons/REW_on_dis.png"}},
    {"MAIN_LR_GANGED_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"MAIN_LR_INDIVIDUAL_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"MOMENTARY", true, 2, GENERIC, 0, 0, 0, {}},
    {"LATCHING", true, 2, GENERIC, 0, 0, 0, {}},
    {"ROUND_ICON", true, 2, GENERIC, 0, 0, 0, {}},
    {"SYSTEM_STATUS_PANEL_BUTTON", false, 2, STATUS_PANEL, 0, 0, 0, {}},
    {"SYSTEM_STATUS_PANEL_FIRST_BUTTON", false, 2, STATUS_PANEL, 0, 0, 0, {}},
    {"INDICATOR_ONLY", false, 2, GENERIC, 0, 0, 0, {}},
    {"EDITOR_BLUE_RECT_BUTTON", false, 2, GENERIC, 0, 0, 0, {}},
    {"TAB_STYLE_BUTTON", false, 2, FACTORY_STATES, 0, 0, 0,
     {"DEFAULT_GLASS_TAB NORMAL_TAB INACTIVE", "DEFAULT_GLASS_TAB NORMAL_TAB ACTIVE"}},
    {"TAB_STYLE_ROUND_TR_BUTTON", false, 2, FACTORY_STATES, 0, 0, 0,
     {"DEFAULT_GLASS_TAB LAST_TAB INACTIVE", "DEFAULT_GLASS_TAB LAST_TAB ACTIVE"}},
};

// The comparison is case-sensitive. asPrefix treats every row as a prefix row, whatever its
// mPrefix says.
bool Matches(const sSwitchStyle& entry, const QString& style, bool asPrefix)
{
    const QLatin1String name(entry.mName);
    return (asPrefix || entry.mPrefix) ? style.startsWith(name) : style == name;
}

// Gives the first matching row, or null if there is none. The row lives in the constant table, so
// the pointer stays valid.
const sSwitchStyle* FindStyle(const QString& style, bool asPrefix)
{
    for (const sSwitchStyle& entry : kStyles)
    {
        if (Matches(entry, style, asPrefix))
        {
            return &entry;
        }
    }
    return nullptr;
}

QImage FactoryImage(QSize size, const QString& style)
{
    return tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Button>(size, style);
}

// The equaliser type faces are icons ("TYPE_SWITCH_LF_BELL", "BELL", ...), the tab-like switches tab
// backgrounds: the button dispatcher knows neither the small names nor the tab styles.
QImage EqualiserTypeImage(QSize size, const QString& style)
{
    return tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(size, style);
}

QImage TabImage(QSize size, const QString& style)
{
    return tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::TabBackground>(size, style);
}

// For styles that look the same whether up, pressed or disabled.
void SetAllLooks(cSwitchImages& images, UBYTE state, const QImage& image)
{
    images.SetPixmap(state, cSwitchImages::UP, image);
    images.SetPixmap(state, cSwitchImages::DOWN, image);
    images.SetPixmap(state, cSwitchImages::DISABLED, image);
}

// Asks the factory for three images per state, with the look's marker added straight after the
// state's. For "LATCHING_GREEN" the down image of state 0 is "LATCHING_GREEN *OFF*DOWN*" and the
// disabled image of state 1 is "LATCHING_GREEN *State:1*DISABLED*".
void BuildGeneric(cSwitchImages& images, QSize size, const QString& style)
{
    for (int state = 0; state < images.GetNumberOfStates(); ++state)
    {
        // arg() works on the marker alone, before it is joined to the name, so a percent sign in
        // the style name is left as it is.
        const QString up = state == 0 ? style + QStringLiteral(" *OFF*")
                                      : style + QStringLiteral(" *State:%1*").arg(state);
        images.SetPixmap(UBYTE(state), cSwitchImages::UP, FactoryImage(size, up));
        images.SetPixmap(UBYTE(state), cSwitchImages::DOWN, FactoryImage(size, up + QStringLiteral("DOWN*")));
        images.SetPixmap(UBYTE(state), cSwitchImages::DISABLED, FactoryImage(size, up + QStringLiteral("DISABLED*")));
    }
}

// Only GENERIC, FACTORY_STATES and STATUS_PANEL follow the requested size; the equaliser faces
// have their own, and the resource images keep the size of their files.
void BuildFromEntry(cSwitchImages& images, const sSwitchStyle& entry, QSize size, const QString& style)
{
    // A name longer than the table's (a suffix) has fewer states than the entry: only those are written.
    const int states = qMin<int>(images.GetNumberOfStates(), entry.mStates);
    switch (entry.mSource)
    {
    case GENERIC:
        BuildGeneric(images, size, style);
        return;
    case EQ_TYPE:
    {
        const double factor = cScreenScaling::GetScalingFactor();
        // Rounded to the nearest pixel: at a factor of 0.75, 46 by 106 becomes 34.5 by 79.5 and so
        // 35 by 80.
        const QSize fixed(int(std::lround(entry.mFixedWidth * factor)), int(std::lround(entry.mFixedHeight * factor)));
        for (int state = 0; state < states; ++state)
        {
            images.SetPixmap(UBYTE(state), cSwitchImages::UP,
                             EqualiserTypeImage(fixed, QLatin1String(entry.mImages[state])));
        }
        // Both calls derive their images from the up images, so the loop above must have set these
        // for every state first.
        cProjectUIUtility::SetDownPixmapsFromUpPixmaps(&images, 0.98f);
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(&images);
        return;
    }
    case PULLOUT:
    {
        const QImage loaded(QString::fromLatin1(entry.mImages[0]));
        // The image is turned once and shared by all states. A quarter turn swaps its width and
        // height; an image that did not load is passed on null.
        const QImage turned = loaded.isNull() ? loaded : loaded.transformed(QTransform().rotate(entry.mAngle));
        for (int state = 0; state < states; ++state)
        {
            SetAllLooks(images, UBYTE(state), turned);
        }
        return;
    }
    case RESOURCES:
        for (int state = 0; state < states; ++state)
        {
            for (int look = 0; look < 3; ++look)
            {
                // Paths lie in threes: state 1 with look 2 reads entry 1 × 3 + 2 = 5, the last
                // one. The cast relies on UP, DOWN and DISABLED being 0, 1 and 2, in the order of
                // the table.
                images.SetPixmapFromFile(UBYTE(state), cSwitchImages::eDisplayState(look),
                                         entry.mImages[state * 3 + look]);
            }
        }
        return;
    case FACTORY_STATES:
        for (int state = 0; state < states; ++state)
        {
            // The texts come from the row alone, so a suffix on the style name does not change the
            // picture.
            SetAllLooks(images, UBYTE(state), TabImage(size, QLatin1String(entry.mImages[state])));
        }
        return;
    case STATUS_PANEL:
        SetAllLooks(images, 0, FactoryImage(size, style));
        // A suffixed name has a single state, so there is no state 1 to write.
        if (states > 1)
        {
            SetAllLooks(images, 1, FactoryImage(size, style + QStringLiteral("*ON*")));
        }
        return;
    }
}
} // namespace

// Searches exactly, so a suffix on a name outside the prefix rows counts as unknown and gives 1
// state.
UBYTE cProjectSwitchImageFactory::GetDefaultNumberOfSwitchStates(QString style) const
{
    const sSwitchStyle* const entry = FindStyle(style, false);
    if (entry == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled Style: %s", qPrintable(style));
        return 1;
    }
    return entry->mStates;
}

// For "HELP_BUTTON_X" the exact search fails, which is traced and gives 1 state; the prefix search
// then finds "HELP_BUTTON", and only the first three of its six images are loaded.
cSwitchImages* cProjectSwitchImageFactory::GetSwitchImages(QSize size, QString style)
{
    cSwitchImages* const images = new cSwitchImages(GetDefaultNumberOfSwitchStates(style));
    const sSwitchStyle* const entry = FindStyle(style, true);
    if (entry == nullptr)
    {
        // An unknown name has 1 state, so just its "*OFF*" images are made.
        BuildGeneric(*images, size, style);
    }
    else
    {
        BuildFromEntry(*images, *entry, size, style);
    }
    return images;
}
