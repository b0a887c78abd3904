#include "TouchScreen/Forms/ZezovuControlForm.h"

#include "Common/TouchScreen/DynamicsUnitClient.h"

#include <cstdio>

cZezovuControlForm::cZezovuControlForm(const char* name, cFormBase* parentForm, cDynamicsUnitClient* client,
                                       bool stereo)
    : cFormBase(parentForm), mUnitNumber(client != nullptr ? client->GetDynamicsUnitNumber() : 0),
      mStereo(stereo), mClient(client)
{
    std::snprintf(mUnitName.data(), mUnitName.size(), "%s: Unit: %d", name != nullptr ? name : "",
                  mUnitNumber + 1);
    setObjectName(QStringLiteral("ZezovuControlForm: %1").arg(QString::fromLatin1(mUnitName.data())));
    SetDynamicsUnitStereo(stereo);
}

cZezovuControlForm::~cZezovuControlForm() { ClosePopups(); }

void cZezovuControlForm::SetDynamicsUnitStereo(bool stereo)
{
    mStereo = (mUnitNumber % 2 == 0) && stereo;
    emit dynamicsUnitStereoChanged(mStereo);
}

void cZezovuControlForm::ClosePopups() {}

void cZezovuControlForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
    ClosePopups();
}

void cZezovuControlForm::ActionPopupResult(cPopupMessage*, eMessageResult) {}

void cZezovuControlForm::DynEQFrequencyDragged(eZezovuDynEQBandSubType, UWORD) {}
void cZezovuControlForm::DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType) {}
void cZezovuControlForm::DynEQCutBoostDragged(eZezovuDynEQBandSubType, UWORD) {}
void cZezovuControlForm::DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType) {}
double cZezovuControlForm::DynEQGetRatioForCutBoost(SBYTE) { return 1.0; }
void cZezovuControlForm::MultiBandCompGainDragged(eZezovuMBCBandSubType, UWORD) {}
void cZezovuControlForm::MultiBandCompGainDragpointActive(eZezovuMBCBandSubType) {}
void cZezovuControlForm::MultiBCompFrequencyDragged(eDynMBCFreqParam, UWORD) {}
void cZezovuControlForm::MultiBCompFrequencyDragpointActive(eDynMBCFreqParam) {}

bool cZezovuControlForm::showingMBCControls() const
{
    return mMultiBandLowerPanel != nullptr && mMultiBandLowerPanel->isVisibleTo(mMultiBandLowerPanel->parentWidget());
}

bool cZezovuControlForm::showingDynEqControls() const
{
    return mDynEQLowerPanel != nullptr && mDynEQLowerPanel->isVisibleTo(mDynEQLowerPanel->parentWidget());
}

void cZezovuControlForm::LayoutGraphsByMode(UBYTE) {}
void cZezovuControlForm::UnassignPressed() {}
void cZezovuControlForm::MBCGraphMouseRedirectionPressed() {}
void cZezovuControlForm::DynEqGraphMouseRedirectionPressed() {}
void cZezovuControlForm::SetDynamicsUnitBypassed() {}
void cZezovuControlForm::SetInsertIn() {}
void cZezovuControlForm::DynamicsTypeChanged() {}
