/*
 * Stores a run's name and cell count, fixed from construction.
 */
#include "TouchScreen/Forms/Routing/MixGrouping.h"

cMixGrouping::cMixGrouping(QString name, int number, QObject* parent)
    : QObject(parent), mName(std::move(name)), mNumber(number)
{
}
