/*
 * Resets, copies and logs the settings of one decoration category; the configuration code calls
 * init() first and then overwrites the fields it finds.
 */
#include "managers/DecorateConfigData.h"

#include "engine/base/Log.h"

void DecorateConfigData::init()
{
    small = false;
    rotatable = true;
    zoomable = true;
    eatable = true;
    single = true;
    beginIndex = 0;
    totalCount = 0;
    // typeName is not touched, so a reused object carries its old type name over.
    name.clear();
}

DecorateConfigData DecorateConfigData::copy(const DecorateConfigData& data) { return data; }

void DecorateConfigData::display() const
{
    engine::log("rotatable:%d", rotatable ? 1 : 0);
    engine::log("zoomable:%d", zoomable ? 1 : 0);
    engine::log("beginIndex:%d", beginIndex);
    engine::log("totalCount:%d", totalCount);
}
