#pragma once

#include <string>

namespace engine::writer_temporaries {

// The mkstemp template of a temporary file for writing `target`: "<target>.tmp-<pid>-XXXXXX", naming the process
// that writes it.
std::string templateFor(const std::string& target);

// Removes the temporary files that writes killed before their rename left in `directory` ("" = the working
// directory): regular files named "<name>.tmp-<pid>-XXXXXX" whose process is gone, and any "<name>.tmp-XXXXXX"
// (the older form, without a pid) or "<name>.tmp-<pid>-XXXXXX" untouched for longer than a write can take. A file
// of a live process is kept while it is fresh, so a write in flight elsewhere is never cut short. One log line
// when something was removed. Returns how many files were removed.
int removeStale(const std::string& directory);

} // namespace engine::writer_temporaries
