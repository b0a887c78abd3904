#pragma once

// The links behind the FX rack's bottom panels: for each of the twelve units, the commands that bind
// its send-side fader, PAFL and mute to the channel feeding it, its return-side ones to the channel
// it feeds, its current-mix send level, and the insert-in switches of an inserted unit. Which engine
// object and parameter each binds to follows the unit's patching, the mixer and input
// configurations, the surface PAFL number and the current mix, so the commands are kept in four
// lists per unit and removed (remove flag set) before they are issued anew. What the lists read of
// the world comes from the callbacks the owner sets; commands go to the issuer, the system builder
// by default. GUI thread only; no lock of its own (the builder queues under its own).
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Types.h"

#include <QList>

#include <array>
#include <functional>
#include <string>

class cFXRackLinks
{
public:
    static constexpr UBYTE kNumberOfUnits = 12;
    // A driver's own value.
    static constexpr UWORD kDriverParameter = 0x1000;

    // The drivers of a unit that the links end at.
    enum eDriver
    {
        SEND_FADER,
        SEND_PAFL,
        SEND_MUTE,
        RETURN_FADER,
        RETURN_PAFL,
        RETURN_MUTE,
        CURRENT_MIX_SEND_LEVEL,
        FIRST_INSERT_IN,
        SECOND_INSERT_IN,
    };

    // What a unit is patched to. A missing end gives no links for that side.
    struct sUnitPatch
    {
        bool mHasSource = false;
        sAudioSource mSource;
        bool mHasTarget = false;
        sAudioTarget mTarget;
        // The source of the second input, read only for a dual-mono insert.
        bool mDualMonoInsert = false;
        bool mHasSecondSource = false;
        sAudioSource mSecondSource;
    };

    // The mix whose send levels the current-mix panels show; none when not set.
    struct sCurrentMix
    {
        bool mSet = false;
        sChannelStripKey mKey;
        bool mRightHandSide = false;
    };

    struct sWorld
    {
        // The engine's name prefix.
        std::function<std::string()> mEnginePrefix;
        std::function<sMixerConfigurationSettings()> mMixerConfiguration;
        std::function<sInputConfigurationSettings()> mInputConfiguration;
        std::function<sUnitPatch(UBYTE unit)> mUnitPatch;
        // The net-object name of a unit's driver.
        std::function<std::string(UBYTE unit, eDriver driver)> mDriverName;
    };

    typedef std::function<bool(const sParameterLinkingCommand&, bool bidirectional)> tIssuer;

    // A world missing any of its callbacks is traced and gives no links.
    explicit cFXRackLinks(sWorld world);
    // The lists go without removal commands: their drivers go with the form.
    ~cFXRackLinks() = default;

    // For the tests: where the commands go instead of the system builder.
    void SetIssuer(tIssuer issuer) { mIssuer = std::move(issuer); }

    // Every list of every unit, as at construction of the form; the current mix starts unset.
    void CreateAll();
    // The surface PAFL number the first links are made with; a number outside 0 and 1 is traced and
    // ignored (later changes go through SurfacePAFLChanged).
    void SetInitialSurfacePAFL(UBYTE pafl);

    // The events that change what the links are; unit numbers above 11 are traced and ignored.
    void ReceivePointUpdated(UBYTE unit);
    void SendPointUpdated(UBYTE unit);
    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void SurfacePAFLChanged(UBYTE pafl);
    // False when it is the current mix already.
    bool MixChannelChanged(const sCurrentMix& mix);

    bool IsCurrentMixChannelTypeRelivantForFXSendLevel() const;
    UBYTE GetSurfacePAFL() const { return mSurfacePAFL; }
    const sCurrentMix& GetCurrentMix() const { return mCurrentMix; }

    const QList<sParameterLinkingCommand>& GetSendLinks(UBYTE unit) const { return mUnits.at(unit).mSend; }
    const QList<sParameterLinkingCommand>& GetReturnLinks(UBYTE unit) const { return mUnits.at(unit).mReturn; }
    const QList<sParameterLinkingCommand>& GetCurrentMixLinks(UBYTE unit) const { return mUnits.at(unit).mCurrentMix; }
    const QList<sParameterLinkingCommand>& GetInsertInLinks(UBYTE unit) const { return mUnits.at(unit).mInsertIn; }

    void CreateDynamicSendAssignments(UBYTE unit);
    void CreateDynamicReturnAssignments(UBYTE unit);
    void CreateInsertInAssignments(UBYTE unit);
    void CreateCurrentMixSendAssignments(UBYTE unit);

    void MakeLinks(QList<sParameterLinkingCommand>* list);
    void RemoveLinks(QList<sParameterLinkingCommand>* list);

private:
    struct sUnitLists
    {
        QList<sParameterLinkingCommand> mSend;
        QList<sParameterLinkingCommand> mReturn;
        QList<sParameterLinkingCommand> mCurrentMix;
        QList<sParameterLinkingCommand> mInsertIn;
    };

    // A two-way, synchronised command from source to a unit's driver; false, traced, when a name does
    // not fit.
    bool AppendDriverLink(QList<sParameterLinkingCommand>* list, const std::string& source, UWORD parameter,
                          UBYTE unit, eDriver driver) const;
    std::string EngineObject(const char* format, int number) const;
    bool IsInputPairStereo(const sInputConfigurationSettings& inputs, UWORD input) const;
    // The insert intermediate of an insert-send source, empty when it gets none.
    std::string InsertIntermediate(const sAudioSource& source, const sMixerConfigurationSettings& mixer,
                                   const sInputConfigurationSettings& inputs, bool stereoTest) const;
    void RecreateCurrentMix(UBYTE unit);
    // The unit exists (traced if not) and the world is complete.
    bool CanCreate(UBYTE unit) const;

    sWorld mWorld;
    tIssuer mIssuer;
    std::array<sUnitLists, kNumberOfUnits> mUnits;
    UBYTE mSurfacePAFL = 0;
    sCurrentMix mCurrentMix;
    bool mComplete = false;
};
