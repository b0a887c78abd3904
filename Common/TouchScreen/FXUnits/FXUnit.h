#pragma once

// One unit of the touch screen's FX rack, as far as the channels need it yet:
// a parent of patch points (kind FX unit) with its two short flags: the
// send is short when its FX send bus feeds the unit directly, the return is
// short when its FX return channel feeds the mixes. The effect panels come
// with the FX forms; the program the unit runs (its type and name) is kept
// here for the soft rotaries, set by whoever hears of it. GUI thread; no lock.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"

#include <QList>
#include <QObject>
#include <QString>

#include <string>

class cFXUnit : public QObject, public cAudioSendPointParent, public cAudioReceivePointParent
{
    Q_OBJECT
    Q_PROPERTY(bool IsFXReturnShort READ IsFXReturnShort NOTIFY FXReturnIsShort)
public:
    cFXUnit(UBYTE index, QObject* parent);
    ~cFXUnit() override;

    UBYTE GetIndex() const { return mIndex; }
    bool IsFXSendShort() const { return mSendIsShort; }
    bool IsFXReturnShort() const { return mReturnIsShort; }
    // Each emits its signal when the flag changes.
    void SetFXSendIsShort(bool isShort);
    void SetFXReturnIsShort(bool isShort);

    // The program's eJVFXProgramType, 0 (the empty rack) until one is set. Each setter emits its
    // signal on a change.
    ULONG GetProgramType() const { return mProgramType; }
    QString GetProgramName() const { return mProgramName; }
    void SetProgramType(ULONG type);
    void SetProgramName(const QString& name);
    // The unit's FX type, as the insert summaries and FX images number it: its program type.
    ULONG GetSFXUnitType() const { return mProgramType; }
    // The send point of one of the unit's outputs, in the order the unit claimed them; null for an
    // output it has not claimed.
    cAudioSendPoint* GetAudioSendPoint(UBYTE output) const;

    // The engine object of the unit's slot ("FX Manager %02d" after the stage-box prefix) and the
    // range and value parameters of its index-th FX parameter; an index beyond the slot's
    // parameters gives an empty name and parameter 0, traced.
    std::string GetFXCCNameToLinkTo(UWORD index) const;
    UWORD GetFXCCRangeParamToLinkTo(UWORD index) const;
    UWORD GetFXCCValueParamToLinkTo(UWORD index) const;
    static constexpr UWORD kNumberOfFXParameters = 72;
    static constexpr UWORD kFirstValueParameter = 0x1002;
    static constexpr UWORD kFirstRangeParameter = 0x104A;

    // The tasks that unassign every receive point fed by the unit's claimed outputs (its returns).
    QList<sAudioPatchTask> CreateUnassignInsertReturnTasks() const;

    void UpdateReceivePoint() override {}
    void UpdateSendPoint() override {}

signals:
    void FXSendIsShort(bool isShort);
    void FXReturnIsShort(bool isShort);
    void JVFXDSPProgTypeChanged(cFXUnit* unit);
    // With JVFXDSPProgTypeChanged, for those that only redraw.
    void EFXUnitTypeChanged();
    void ProgramNameChanged(QString name);

private:
    const UBYTE mIndex;
    bool mSendIsShort = false;
    bool mReturnIsShort = false;
    ULONG mProgramType = 0;
    QString mProgramName;
};
