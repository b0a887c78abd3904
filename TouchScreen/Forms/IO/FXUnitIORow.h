#pragma once

// One output (0 or 1) of an FX unit of the rack as a row of the output matrix: mono, always shown,
// coloured by its unit so both outputs of a unit match, a source of the FX-return type, assigned
// while its send point feeds an output socket. GUI thread; the unit outlives the row, which its
// maker owns.
#include "TouchScreen/Forms/IO/IORow.h"

#include <QPointer>

class cAudioSendPoint;
class cFXUnit;

class cFXUnitIORow : public cIORow
{
    Q_OBJECT
    Q_PROPERTY(QString UnitName READ UnitName NOTIFY UnitNameChanged)
    Q_PROPERTY(QString OutputName READ OutputName CONSTANT)
    Q_PROPERTY(int numberOfFXOuts READ numberOfFXOuts CONSTANT)
public:
    static constexpr int kNumberOfFXOuts = 2;
    static constexpr int kSaturation = 180;
    static constexpr int kValue = 180;

    cFXUnitIORow(cFXUnit* unit, int output, QObject* parent = nullptr);

    QString name() const override;
    QString ShortName() const override;
    bool Stereo() const override { return false; }
    bool LeftHandSide() const override { return true; }
    QColor colour() const override;
    bool Visible() const override { return true; }
    eAudioSourceType SourceType() const override { return SOURCE_FX_RETURN; }
    int SourceNumber() const override;
    // Patched to an output socket.
    bool Assigned() const override { return lookupAssignment() != nullptr; }
    QObject* raw() const override;
    ePatchScreenGroupings Grouping() const override { return PATCH_GROUP_RACK_FX; }
    // The first output socket the output feeds, or null.
    cSocket* lookupAssignment() const override;
    // That socket's name, or empty.
    QString AssignmentString() const override;
    // The unit's send point of this output; null without a unit.
    cAudioSendPoint* GetSendPoint() const;

    QString UnitName() const;
    QString OutputName() const;
    int numberOfFXOuts() const { return kNumberOfFXOuts; }
    int Output() const { return mOutput; }
    // The hue of a unit's rows, from its rack index.
    static int HueOf(unsigned unitIndex);

public slots:
    void FXUnitTypeChanged();

signals:
    void UnitNameChanged(QString name);

private:
    int UnitIndex() const;

    QPointer<cFXUnit> mUnit;
    const int mOutput;
};
