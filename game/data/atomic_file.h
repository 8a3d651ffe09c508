// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <string>

namespace game::data {

// Writes text to a temporary file beside path, flushes it to disk and renames it over path, so a crash
// mid-write leaves the old file whole. False with the reason in error.
bool WriteTextAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace game::data
