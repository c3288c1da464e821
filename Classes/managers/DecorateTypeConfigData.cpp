/*
 * Clears and logs a record of three plain strings; clearing leaves it equal to a newly constructed
 * one.
 */
#include "managers/DecorateTypeConfigData.h"

#include "engine/base/Log.h"

void DecorateTypeConfigData::init()
{
    decTypeName.clear();
    decPath.clear();
    decIconName.clear();
}

void DecorateTypeConfigData::display() const
{
    engine::log("decTypeName:%s", decTypeName.c_str());
    engine::log("decPath:%s", decPath.c_str());
    engine::log("decIconName:%s", decIconName.c_str());
}
