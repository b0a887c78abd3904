#pragma once

// A PAFL bus as a row: a destination of an external input on the input matrix, a source of outputs
// on the output matrix. Always stereo; shown while the mixer configuration has the bus. GUI thread;
// the bus outlives the row, which its maker owns.
#include "TouchScreen/Forms/IO/IORow.h"

#include <QPointer>

class cPAFLObject;

class cPAFLIORow : public cIORow
{
    Q_OBJECT
public:
    cPAFLIORow(cPAFLObject* pafl, ePatchingMatrixType type, QObject* parent = nullptr);

    QString name() const override;
    QString ShortName() const override;
    QString part() const override;
    bool Stereo() const override { return true; }
    bool LeftHandSide() const override;
    QColor colour() const override;
    bool Visible() const override;
    eAudioSourceType SourceType() const override { return eAudioSourceType(16); }
    int SourceNumber() const override;
    bool Assigned() const override;
    QObject* raw() const override;
    ePatchScreenGroupings Grouping() const override;
    cSocket* lookupAssignment() const override;
    QString AssignmentString() const override;

private:
    QPointer<cPAFLObject> mPAFL;
    const ePatchingMatrixType mType;
};
