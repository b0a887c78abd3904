#pragma once

// The fourteen safes families, each the safes-model template over its column
// and row enumerations, with its family, tab text and whether its tab shows.
// The families' own header builders join with the safes pages; until then
// every family lays out the places the grids show for it. GUI thread only.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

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
