#include "TouchScreen/Forms/East/EastComponentBlock.h"

cEastComponentBlock::cEastComponentBlock(UBYTE index, const cControlData& controlData, sSoftControlBlock block,
                                         QObject* parent)
    : QObject(parent), cControlData(controlData), mBlockIndex(index), mBlock(block)
{
    setObjectName(QStringLiteral("EastComponent%1").arg(index));
}

cEastComponentBlock::~cEastComponentBlock() = default;

void cEastComponentBlock::DestroyDriver() { mDestroyed = true; }

UBYTE cEastComponentBlock::GetSurfaceRotaryNumber() const
{
    return UBYTE(mBlockIndex + 1 + (GetPosition() == nTouchScreen::Left ? 0 : 3));
}

QColor cEastComponentBlock::rotaryColour() const { return QColor(Qt::transparent); }
int cEastComponentBlock::getCCFormatValue() const { return 0; }
int cEastComponentBlock::getDecimalPlaces() const { return 0; }
void cEastComponentBlock::setTitle(const QString& text) { if (text != mTitle) { mTitle = text; emit titleChanged(); } }
void cEastComponentBlock::setChannelName(const QString& text) { if (text != mChannelName) { mChannelName = text; emit channelNameChanged(); } }
void cEastComponentBlock::setChannelInfo(const QString& text) { if (text != mChannelInfo) { mChannelInfo = text; emit channelInfoChanged(); } }
void cEastComponentBlock::setControlLabel(const QString& text) { if (text != mControlLabel) { mControlLabel = text; emit controlLabelChanged(); } }
void cEastComponentBlock::setControlLabel2(const QString& text) { if (text != mControlLabel2) { mControlLabel2 = text; emit controlLabel2Changed(); } }
void cEastComponentBlock::SetControlVisibility(bool visible) { if (visible != mControlVisible) { mControlVisible = visible; emit controlVisibleChanged(); } }
nSoftRotary::eControlType cEastComponentBlock::GetForcedControl(const nSoftRotary::eControlType& type) const { return type; }
bool cEastComponentBlock::IsFXControl(nSoftRotary::eControlType type) { return type >= nSoftRotary::SRCT_FX_PARAMETER_0 && type <= nSoftRotary::SRCT_FX_PARAMETER_5; }
bool cEastComponentBlock::IsGateControl(nSoftRotary::eControlType type) { return type >= 1 && type <= 5; }
bool cEastComponentBlock::IsCompressorControl(nSoftRotary::eControlType) { return false; }
QString cEastComponentBlock::GetTitle(nSoftRotary::eControlType) { return QString(); }
QColor cEastComponentBlock::EnumToColour(eRGBLEDColours) { return QColor(Qt::transparent); }
bool cEastComponentBlock::AttemptToLink(nSoftRotary::eControlType, UBYTE, UWORD) { return false; }
bool cEastComponentBlock::FollowSelLink(nSoftRotary::eControlType, UBYTE) { return false; }
bool cEastComponentBlock::FollowMixLink(nSoftRotary::eControlType, UBYTE) { return false; }
bool cEastComponentBlock::ChannelLockedLink(nSoftRotary::eControlType, UBYTE, UWORD) { return false; }
bool cEastComponentBlock::CreateDynamicFollowSelLink(nSoftRotary::eControlType, UBYTE, UBYTE) { return false; }
bool cEastComponentBlock::CreateDynamicFollowMixLink(nSoftRotary::eControlType, UBYTE, UBYTE) { return false; }
bool cEastComponentBlock::CreateSendLevelLink(cChannel*, UBYTE, UBYTE) { return false; }
bool cEastComponentBlock::CreateAMMPriorityLink(cChannel*, UBYTE, UBYTE) { return false; }
void cEastComponentBlock::LinkRotaryToSurfaceControls(UBYTE) {}
bool cEastComponentBlock::CouldControlBeConnected() const { return false; }
void cEastComponentBlock::UpdatePermission() {}
QString cEastComponentBlock::getTitle() const { return QString(); }
QString cEastComponentBlock::GetControlLabel() { return QString(); }
QString cEastComponentBlock::GetControlLabel2() const { return QString(); }
void cEastComponentBlock::FXProgramTypeChanged(cFXUnit*) {}
void cEastComponentBlock::ChangeChannel(cChannel*) {}
void cEastComponentBlock::MixChannelChanged(cChannel*) {}
void cEastComponentBlock::PreampStateChanged() {}
void cEastComponentBlock::FXProgramNameChanged(QString) {}
void cEastComponentBlock::ChannelNameChanged(QString) {}
void cEastComponentBlock::ResetControlLabel2s() {}
void cEastComponentBlock::CompressorStateChanged() {}
void cEastComponentBlock::GateTypeChanged() {}
void cEastComponentBlock::CheckPermisionsAndLinks() {}
void cEastComponentBlock::UpdateAMMNOMMode() {}
void cEastComponentBlock::UpdateAMMChannels() {}
