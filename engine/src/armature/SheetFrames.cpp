/*
 * Two functions that accept sheet paths and do nothing with them.
 */
#include "SheetFrames.h"

namespace engine {

void addSheetFrames(const std::string&, const std::string&) {}

void removeSheetFrames(const std::string&) {}

} // namespace engine
