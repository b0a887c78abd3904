#pragma once

// The fourteen safes families, each the safes-model template over its column
// and row enumerations, with its family, tab text and whether its tab shows.
// The families' own header builders join with the safes pages; until then
// every family lays out the places the grids show for it. GUI thread only.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

template <>
struct sSafesFamily<nSafeTypes::eInputColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::INPUT_SAFES;
    static constexpr const char* kName = "Inputs";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eMixColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::MIX_SAFES;
    static constexpr const char* kName = "Mixes";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eFXUnitColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::FX_UNIT_SAFES;
    static constexpr const char* kName = "FX Units";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eFXSendColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::FX_SEND_SAFES;
    static constexpr const char* kName = "FX Sends";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eFXReturnColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::FX_RETURN_SAFES;
    static constexpr const char* kName = "FX Returns";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eDCAColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::DCA_SAFES;
    static constexpr const char* kName = "DCAs";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eMuteGroupColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::MUTE_GROUP_SAFES;
    static constexpr const char* kName = "Mute Groups";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eSoftKeyColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::SOFT_KEY_SAFES;
    static constexpr const char* kName = "SoftKeys";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eMIDIColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::MIDI_SAFES;
    static constexpr const char* kName = "MIDI";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eIPControllerColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::IP_CONTROLLER_SAFES;
    static constexpr const char* kName = "Controllers";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eDynamicsColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::DYNAMICS_SAFES;
    static constexpr const char* kName = "Wistro";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eSocketColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::SOCKET_SAFES;
    static constexpr const char* kName = "Preamps";
    static constexpr bool kShouldShow = false;
};
template <>
struct sSafesFamily<nSafeTypes::eOtherColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::OTHER_SAFES;
    static constexpr const char* kName = "Other";
    static constexpr bool kShouldShow = true;
};
template <>
struct sSafesFamily<nSafeTypes::eMiscColumn>
{
    static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::MISC_SAFES;
    static constexpr const char* kName = "Misc";
    static constexpr bool kShouldShow = false;
};

class cInputSafesModel : public cSafesModelImpl<nSafeTypes::eInputColumn, nSafeTypes::eInputRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cMixSafesModel : public cSafesModelImpl<nSafeTypes::eMixColumn, nSafeTypes::eMixRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cFXUnitSafesModel : public cSafesModelImpl<nSafeTypes::eFXUnitColumn, nSafeTypes::eFXUnitRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cFXSendSafesModel : public cSafesModelImpl<nSafeTypes::eFXSendColumn, nSafeTypes::eFXSendRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cFXReturnSafesModel : public cSafesModelImpl<nSafeTypes::eFXReturnColumn, nSafeTypes::eFXReturnRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cDCASafesModel : public cSafesModelImpl<nSafeTypes::eDCAColumn, nSafeTypes::eDCARow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cMuteGroupSafesModel : public cSafesModelImpl<nSafeTypes::eMuteGroupColumn, nSafeTypes::eMuteGroupRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cSoftKeySafesModel : public cSafesModelImpl<nSafeTypes::eSoftKeyColumn, nSafeTypes::eSoftKeyRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cMIDISafesModel : public cSafesModelImpl<nSafeTypes::eMIDIColumn, nSafeTypes::eMIDIRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cIPControllerSafesModel : public cSafesModelImpl<nSafeTypes::eIPControllerColumn, nSafeTypes::eIPControllerRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cDynamicsSafesModel : public cSafesModelImpl<nSafeTypes::eDynamicsColumn, nSafeTypes::eDynamicsRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cSocketSafesModel : public cSafesModelImpl<nSafeTypes::eSocketColumn, nSafeTypes::eSocketRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cOtherSafesModel : public cSafesModelImpl<nSafeTypes::eOtherColumn, nSafeTypes::eOtherRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
class cMiscSafesModel : public cSafesModelImpl<nSafeTypes::eMiscColumn, nSafeTypes::eMiscRow>
{
public:
    using cSafesModelImpl::cSafesModelImpl;
};
