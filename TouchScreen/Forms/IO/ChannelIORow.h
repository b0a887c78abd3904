#pragma once

// A channel as a row of a patch matrix: its texts, colour and pairing follow the channel; what it
// is patched from, and whether it counts as assigned, depend on the kind of matrix it was made for
// (the input or the virtual sound-check input of the channel). GUI thread; the channel outlives
// the row, which its maker owns.
#include "TouchScreen/Forms/IO/IORow.h"

#include <QPointer>

class cAudioSendPoint;
class cChannel;

class cChannelIORow : public cIORow
{
    Q_OBJECT
public:
    cChannelIORow(cChannel* channel, ePatchingMatrixType type, QObject* parent = nullptr);

    QString name() const override;
    QString ShortName() const override;
    QString part() const override;
    bool Stereo() const override;
    bool LeftHandSide() const override;
    QColor colour() const override;
    bool Visible() const override;
    eAudioSourceType SourceType() const override;
    int SourceNumber() const override;
    bool Assigned() const override;
    QObject* raw() const override;
    ePatchScreenGroupings Grouping() const override;
    cSocket* lookupAssignment() const override;
    QString AssignmentString() const override;
    QString ChannelNumber() const override;
    bool virtualInputActive() const override;

    cChannel* Channel() const { return mChannel; }
    ePatchingMatrixType MatrixType() const { return mType; }

public slots:
    void setVirtualInputActive(bool Active) override;

private:
    // The point the row shows as its source: the virtual input's on the virtual sound-check
    // matrix, else the input's; null when nothing is patched.
    const cAudioSendPoint* ShownSource() const;
    void Relay();

    QPointer<cChannel> mChannel;
    const ePatchingMatrixType mType;
};
