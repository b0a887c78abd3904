#pragma once

// The soft-key functions as the set-up pages build and show them: for each of the 38 function
// codes, how a new setting is made from the page's named values (a script object) and how a held
// setting is handed to QML as a value of its own class. One table drives both. GUI thread; every
// setting returned is new and the caller's.
#include "Common/SoftSettings/SoftSetting.h"

#include <QJSValue>
#include <QVariant>

#include <memory>

namespace nSoftKeySettings
{
// A new setting of the class that carries function, read from data; the colour is colour except
// where the function fixes it. Null for a code of 38 or more.
std::unique_ptr<cSoftSetting> Build(nSoftKey::eFunction function, eRGBLEDColours colour, const QJSValue& data);
// The setting as a value of its class, for QML; invalid, with a trace, for a code of 38 or more or a
// setting that is not of the class its code names.
QVariant ToVariant(const cSoftSetting& setting);
// The enumerator's name, or the code in decimal for one past the last.
QByteArray FunctionName(int function);
} // namespace nSoftKeySettings
