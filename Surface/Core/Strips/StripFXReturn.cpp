/*
 * Links one stereo FX return to the mixer's parameters and routes its faders and rotaries to the
 * send, pan and level handling inherited from cChannelSendStrip. The constructor first derives the
 * mono channel number from the return number, because the mixer links are computed from it.
 * Surface input is then sorted by fader type or by the mode of the rotary row, and types or modes
 * without a case here are ignored.
 */
#include "Surface/Core/Strips/StripFXReturn.h"

namespace
{
constexpr const char* kFXReturnMixer = "FX Return Mixer";

// The mixer's per-channel parameters, first of 32, and the strip's own.
constexpr sChannelLink kMixerLinks[] = {
    {0x1700, cChannelStripControl::MAIN_GAIN, true},
    {0x1720, cChannelStripControl::MAIN_ASSIGN, true},
    {0x1740, cChannelStripControl::MAIN_MONO_ASSIGN, true},
    {0x1760, cChannelStripControl::MAIN_MUTE, true},
    {0x3EC0, cChannelStripControl::MUTED_BY_DCA, false},
    {0x1780, cChannelStripControl::IMAGE_CONTROL_1, true},
    {0x17A0, cChannelStripControl::IMAGE_CONTROL_2, true},
    {0x17C0, cChannelStripControl::MAIN_LCR_MODE, true},
    {0x17E0, cChannelStripControl::MAIN_DIVERGENCE, true},
    {0x1800, cChannelStripControl::MAIN_LFE_SEND, true},
    {0x1820, cChannelStripControl::MAIN_NON_LFE_LEVEL, true},
};

// The mixer's first method of each send block (per channel 56 apart): level, on, pre, pan.
constexpr UWORD kGroupAssign = 0x18C0;
// The four entries are indexed together with the blocks array in CreateSendAssignments, so both
// must keep the same order, with pan last.
constexpr UWORD kAuxSends[4] = {0x2DC0, 0x1FC0, 0x26C0, 0x34C0};
constexpr UWORD kMatrixSends[4] = {0x4DC8, 0x3FC8, 0x46C8, 0x54C8};
} // namespace

// The strip number counts stereo pairs while the mixer counts mono channels, so return 5 becomes
// channel 10, its left side.
cStripFXReturnChannel::cStripFXReturnChannel(const char* name, sChannelStripKey key, cBankSwitcherManager* manager,
                                             const sStripEngine& engine)
    : cChannelSendStrip(name, kNumberOfParameters, key, manager, engine, kSendMethods),
      mChannel(UBYTE(2 * mKey.mChannelStripTypeNumber))
{
    mStereo = true;
    // Must be set before CreateAssignments, like mChannel, so that the links are made with the
    // strip's numbers in place.
    mMixNumber = mSecondMixNumber = mChannel;
    CreateAssignments();
}

cStripFXReturnChannel::~cStripFXReturnChannel()
{
    Unregister();
}

// ---- links ----

void cStripFXReturnChannel::CreateAssignments()
{
    const UWORD f = mChannel;
    LinkChannelParameters(kFXReturnMixer, kMixerLinks, f, false);
    CreateSendAssignments();
    for (UWORD d = 0; d < kNumberOfDCAs; ++d)
    {
        // A channel takes 24 consecutive DCA parameters: channel 10 with DCA 3 gives 0x3BC0 + 240
        // + 3 = 0x3CB3.
        LinkFromEngine(kFXReturnMixer, UWORD(0x3BC0 + 24 * f + d), UWORD(FIRST_DCA_ASSIGN + d), true);
    }
    LinkFromEngine(kFXReturnMixer, UWORD(0x3EE0 + f), WEDGE_ASSIGN, true);
    LinkFromEngine(kFXReturnMixer, UWORD(0x3F00 + f), IEM_ASSIGN, true);
    LinkFromEngine("Scene safe manager", UWORD(0x10B0 + f), MAIN_SCENE_SAFE, true);
    // Colour and metering are numbered by return, not by mono channel, so n is used from here on
    // instead of f.
    const UWORD n = mKey.mChannelStripTypeNumber;
    LinkFromEngine("FX Return Channel Name Colour Manager", UWORD(0x1010 + n), COLOUR, false);
    // A return has one peak indication.
    LinkFromEngine("Metering Repeater", UWORD(0x19B2 + n), PEAK_LEFT, false);
}

void cStripFXReturnChannel::CreateSendAssignments()
{
    const sMixWalk walk = WalkMixes();
    // Channel 10 starts 560 (0x230) into a block, so its level to aux mix 4 is 0x2DC0 + 0x230 + 4
    // = 0x2FF4.
    const UWORD base = UWORD(56 * mChannel);
    for (UBYTE m : walk.mGroups)
    {
        LinkFromEngine(kFXReturnMixer, UWORD(kGroupAssign + base + m), SendMethod(GROUP_ASSIGN, m), true);
    }
    struct sRun
    {
        const std::vector<UBYTE>& mMixes;
        const UWORD* mEngine;
        eSendBlock mLevel;
        bool mPan;
    };
    const sRun runs[] = {
        {walk.mMonoAuxes, kAuxSends, AUX_LEVEL, false},
        {walk.mStereoAuxes, kAuxSends, AUX_LEVEL, true},
        {walk.mMonoMatrices, kMatrixSends, MATRIX_LEVEL, false},
        {walk.mStereoMatrices, kMatrixSends, MATRIX_LEVEL, true},
    };
    for (const sRun& run : runs)
    {
        const bool matrix = run.mLevel == MATRIX_LEVEL;
        const eSendBlock blocks[4] = {run.mLevel, matrix ? MATRIX_ON : AUX_ON, matrix ? MATRIX_PRE : AUX_PRE,
                                      matrix ? MATRIX_PAN : AUX_PAN};
        for (UBYTE m : run.mMixes)
        {
            // Mono mixes stop after level, on and pre; the fourth block, pan, is linked for stereo
            // mixes alone.
            for (int i = 0; i < (run.mPan ? 4 : 3); ++i)
            {
                LinkFromEngine(kFXReturnMixer, UWORD(run.mEngine[i] + base + m), SendMethod(blocks[i], m), true);
            }
        }
    }
}

void cStripFXReturnChannel::CreatePAFLAssignments(UBYTE remove, UBYTE pafl)
{
    // The doubled mono channel leaves four numbers per return: return 5 (channel 10) with pafl 1
    // uses 0x1840 + 20 + 1 = 0x1855.
    LinkFromEngine(kFXReturnMixer, UWORD(0x1840 + 2 * mChannel + pafl), PAFL, true, true, remove != 0);
}

// ---- what the controls show ----

tRotaryState cStripFXReturnChannel::GetRotaryState(UBYTE row) const
{
    // Starts empty, so a row for which the shared code sets nothing shows nothing.
    tRotaryState state;
    SharedRotaryState(row, state, true);
    return state;
}

void cStripFXReturnChannel::ChannelColoursChanged()
{
    // Rows in the two send modes are the ones refreshed on a colour change; rows in other modes
    // are left as they are.
    RefreshRotaries(nRotaryMode::SEND_LEVEL);
    RefreshRotaries(nRotaryMode::SEND_ON_ROTARIES);
}

// ---- surface actions ----

void cStripFXReturnChannel::SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin)
{
    if (type == CHANNEL_FADER)
    {
        cChannelSendStrip::SurfaceFader(type, value, raw, origin);
    }
    else if (type == SENDS_ON_FADER)
    {
        SurfaceSendFader(value);
    }
}

void cStripFXReturnChannel::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    switch (RowMode(row))
    {
    case nRotaryMode::PAN_BALANCE:
        // The turned value is shown first and corrected afterwards if the pan was refused. With no
        // pan type for the selection, it is shown but not applied.
        UpdateRotaryValue(origin, row, value);
        if (PanType() != nPanTypes::None)
        {
            SurfacePan(value);
            // A refused pan has put the kept value back; the turned rotary shows what holds.
            UpdateRotaryValue(origin, row, GetPanValue());
        }
        break;
    case nRotaryMode::SEND_ON_ROTARIES:
        UpdateRotaryValue(origin, row, value);
        SurfaceSendOnRotaries(value);
        break;
    case nRotaryMode::SEND_LEVEL:
        // Unlike the case above, this passes the row on, since the send is chosen per row and not
        // by the one selected mix.
        SurfaceSendLevel(row, value);
        break;
    case nRotaryMode::CHANNEL_LEVEL:
        SetMainGain(value);
        break;
    case nRotaryMode::DIVERGENCE:
        SurfaceDivergence(row, value, origin);
        break;
    default:
        break;
    }
}
