// Shared pieces of the fuzz targets: a private scratch folder that serves as the resource root, and
// a log sink that keeps the engine's log lines out of the fuzzer's output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A folder of this process's own under the system's temporary folder, made on first use and set as
// the engine's resource root.
const std::string& scratchDir();
// Writes `data` to `name` inside the scratch folder and returns the full path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, std::size_t size);
// Removes every file of the scratch folder whose name starts with `prefix` (a file, its temporary
// copy and the damaged copies set aside beside it).
void removeScratchFiles(const std::string& prefix);
// Sends the engine's log to nowhere (the fuzzer reports what matters: crashes and sanitizer reports).
void silenceLog();

}  // namespace fuzz
