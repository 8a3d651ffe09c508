// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

// Writes text to a temporary file in the same folder, flushes it to disk and renames it over path, so a
// reader sees either the old content or the new one. False (with the reason in error) on failure, in
// which case the old file is untouched and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Reads a whole file. False when it cannot be opened or read (error says why); a missing file sets
// missing to true.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, bool* missing = nullptr);

}  // namespace engine::platform
