#pragma once

// The touch screen's FX rack, as far as the channels need it yet: its units by
// rack index, made with the rack and kept for its life. The unit identities
// and formats come with the FX forms. GUI thread; no lock.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QVector>

class cFXUnit;

class cFXRack : public QObject
{
    Q_OBJECT
public:
    // One unit per FX send; the FX return legs are numbered in pairs by it.
    static constexpr UBYTE kNumberOfUnits = 12;

    explicit cFXRack(QObject* parent = nullptr);
    // A rack of fewer units, as a smaller console has; more than kNumberOfUnits are not made.
    cFXRack(UBYTE numberOfUnits, QObject* parent);
    ~cFXRack() override;

    // Null beyond the rack's unit list.
    cFXUnit* GetFXUnit(UBYTE index) const;

private:
    QVector<cFXUnit*> mUnits;
};
