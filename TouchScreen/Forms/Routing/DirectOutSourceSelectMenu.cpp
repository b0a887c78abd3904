/*
 * Creates one list driver and three switch drivers and links them, in the constructor, to
 * parameters of a single global engine object, so the links do not follow the selected channel.
 * The drivers are QObject children and are deleted with this object; DestroyDrivers is the
 * separate step that comes before that.
 */
#include "TouchScreen/Forms/Routing/DirectOutSourceSelectMenu.h"

#include "Common/TouchScreen/InputSourcePointNames.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
} // namespace

cDirectOutSourceSelectMenu::cDirectOutSourceSelectMenu(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("DirectOutSourceSelectMenu"));
    const nTouchScreen::ePosition position = GetPosition();
    // Texts and source points are parallel lists: a row's text and its value share one position,
    // so both must keep the same order and length.
    mSourceSelect = new cQtListBoxBackend<eInputChannelSourcePoint>(
        ApplyPrefix(position, "Direct Out Source Menu").Text(), InputSourcePointTexts(), InputSourcePoints(), this);
    mFollowFader = new cQtBooleanSwitchDriver(ApplyPrefix(position, "Direct Out Follow Fader Switch").Text(),
                                              kReadDivider, true, this);
    mFollowMute = new cQtBooleanSwitchDriver(ApplyPrefix(position, "Direct Out Follow Mute Switch").Text(),
                                             kReadDivider, true, this);
    mFollowTotalMainGain = new cQtBooleanSwitchDriver(
        ApplyPrefix(position, "Direct Out Follow Total Main Gain Switch").Text(), kReadDivider, true, this);
    CreateAssignments();
}

cDirectOutSourceSelectMenu::~cDirectOutSourceSelectMenu() = default;

void cDirectOutSourceSelectMenu::CreateAssignments()
{
    // Held in a local string because the Link calls below take its c_str(), which must stay valid
    // through all four.
    const std::string object = cUIManagerHolder::GetStageBoxPrefix() + kObjectName;
    mSourceSelect->Link(object.c_str(), kSourceParameter, 0, 1);
    mFollowFader->Link(object.c_str(), kFollowFaderParameter, 0, 1, true);
    mFollowMute->Link(object.c_str(), kFollowMuteParameter, 0, 1, true);
    mFollowTotalMainGain->Link(object.c_str(), kFollowTotalMainGainParameter, 0, 1, true);
}

void cDirectOutSourceSelectMenu::DestroyDrivers()
{
    mSourceSelect->DestroyDriver();
    mFollowFader->DestroyDriver();
    mFollowMute->DestroyDriver();
    mFollowTotalMainGain->DestroyDriver();
}
