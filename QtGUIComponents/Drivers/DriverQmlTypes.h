#pragma once

// Makes the Qt drivers known to QML in module "JVDrivers" 1.0, none creatable
// from QML (pages reach drivers as properties of their back ends), with the
// value types their properties carry. GUI thread, before the first page.
namespace nDriverQmlTypes
{
void Register();
} // namespace nDriverQmlTypes
