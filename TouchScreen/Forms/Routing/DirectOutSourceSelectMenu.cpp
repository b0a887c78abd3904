#include "TouchScreen/Forms/Routing/DirectOutSourceSelectMenu.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;

QStringList SourcePointTexts()
{
    return {QStringLiteral("Post Preamp"), QStringLiteral("Post LPF"), QStringLiteral("Post Gate"),
            QStringLiteral("Post Ins A Ret"), QStringLiteral("Post PEQ"), QStringLiteral("Post Comp"),
            QStringLiteral("Post Ins B Ret"), QStringLiteral("Post Delay")};
}

QList<eInputChannelSourcePoint> SourcePoints()
{
    return {INPUT_SOURCE_POST_PREAMP, INPUT_SOURCE_POST_LPF,     INPUT_SOURCE_POST_GATE,
            INPUT_SOURCE_POST_INS_A_RET, INPUT_SOURCE_POST_PEQ, INPUT_SOURCE_POST_COMP,
            INPUT_SOURCE_POST_INS_B_RET, INPUT_SOURCE_POST_DELAY};
}
} // namespace

cDirectOutSourceSelectMenu::cDirectOutSourceSelectMenu(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("DirectOutSourceSelectMenu"));
    const nTouchScreen::ePosition position = GetPosition();
    mSourceSelect = new cQtListBoxBackend<eInputChannelSourcePoint>(
        ApplyPrefix(position, "Direct Out Source Menu").Text(), SourcePointTexts(), SourcePoints(), this);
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
