/*
 * Links the type, drive and level controllers once, in the constructor, to the channel selector,
 * so a channel change does not touch them. Only the two meters are moved by ChangeChannel, which
 * then announces the new channel.
 */
#include "TouchScreen/Forms/Processing/Preamp/TubeStageBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;

// Copies the text into a string, because the prefixed name is a temporary that ends with this
// statement.
std::string Named(const cControlData& data, const char* name)
{
    return cControlData::ApplyPrefix(data.GetPosition(), name).Text();
}

cQtSignalSlotContinuousControllerDriver* Continuous(QObject* parent, const cControlData& data, const char* name,
                                                    UWORD minimum, UWORD maximum)
{
    return new cQtSignalSlotContinuousControllerDriver(parent, Named(data, name).c_str(), minimum, maximum, false,
                                                       kReadDivider);
}
} // namespace

cTubeStageBackend::cTubeStageBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mType(Continuous(this, controlData, "Preamp Model SSV Type Control", 0x8000, 0x8050)),
      mDrive(Continuous(this, controlData, "Preamp Model SSV Drive Control", 0, 256)),
      mLevel(Continuous(this, controlData, "Preamp Model SSV Level Control", 0x6800, 0x8C00)),
      mMeters(cPreampMeterLinks::MakeMeter(this, Named(controlData, "Preamp Model SSV Meter Left").c_str()),
              cPreampMeterLinks::MakeMeter(this, Named(controlData, "Preamp Model SSV Meter Right").c_str()))
{
    setObjectName(QStringLiteral("PreampForm"));
    // This string must outlive the three Link calls, since s points into it.
    const std::string selector = cUIManagerHolder::GetStageBoxPrefix() + GetChannelSelectorName().Text();
    const char* const s = selector.c_str();
    mType->Link(s, 0x1019, kMake, true);
    mDrive->Link(s, 0x101A, kMake, true);
    // Shared with the dual stage's out trim.
    mLevel->Link(s, 0x1018, kMake, true);
}

cTubeStageBackend::~cTubeStageBackend()
{
    DestroyDrivers();
}

// 0x8030 gives 48 / 16 = 3, and 0x8050 gives 5.
int cTubeStageBackend::fxToSigned(UWORD value) const
{
    // Integer division truncates toward zero, as the type cases need.
    return (int(value) - 0x8000) / 16;
}

QString cTubeStageBackend::valueText(int word, QObject* driver) const
{
    constexpr int kFullDrive = 256;
    if (driver != nullptr && driver == mDrive)
    {
        // Adding half of 256 rounds to the nearest percent: 3 gives 428 / 256 = 1, and 255 gives
        // 100.
        return QStringLiteral("%1%").arg((word * 100 + kFullDrive / 2) / kFullDrive);
    }
    return QString::number(word);
}

void cTubeStageBackend::ChangeChannel(cChannel* channel)
{
    // A null channel or one without a preamp leaves the former channel and its meters in place,
    // and no signal is sent.
    if (channel == nullptr || !channel->HasChannelTypeGotPreamp())
    {
        return;
    }
    mChannel = channel;
    mMeters.Follow(channel);
    emit channelChanged(channel);
}

// The destructor calls this too, so it runs twice when the owner has called it earlier.
void cTubeStageBackend::DestroyDrivers()
{
    mType->DestroyDriver();
    mDrive->DestroyDriver();
    mLevel->DestroyDriver();
    mMeters.DestroyDrivers();
}
