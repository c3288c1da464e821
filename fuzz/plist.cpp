// Property lists: whatever parses is written out again, and what is written reads back to the same document.
#include <cstdlib>
#include <string>
#include <string_view>

#include "HeadlessEngine.h"
#include "engine/platform/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceLog();
    engine::Value root;
    std::string error;
    if (!engine::plist::tryParse(std::string_view(reinterpret_cast<const char*>(data), size), root, error)) return 0;
    const std::string written = engine::plist::serialize(root);
    engine::Value again;
    if (!engine::plist::tryParse(written, again, error)) std::abort(); // the writer made what the reader refuses
    if (engine::plist::serialize(again) != written) std::abort();       // a value changed on the way
    return 0;
}
