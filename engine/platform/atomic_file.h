// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

// Writes text to a temporary file in the same folder, flushes it to disk and renames it over path, so a
// reader sees either the old content or the new one. False (with the reason in error) on failure, in
// which case the old file is untouched and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Background writing. When on, WriteFileAtomically checks in the call that the temporary file can be made
// (its folder takes new files, its place is free) and leaves writing, flushing and renaming it to one writer
// thread, in the order of the calls; the call does not wait for earlier writes. So a file still always
// holds one whole write, the last one landing last. A failure there (a full disk, a failed flush or rename)
// is logged as an error line and the old file stays. Off (the default), the whole write happens in the call.
void SetBackgroundFileSync(bool on);
// Waits until every write handed to the writer thread has landed; a program calls it before it exits.
void FinishPendingFileWrites();
// Waits until no write of that file is pending (readers call it, so they see what was written).
void WaitForPendingWrite(const std::string& path);

// Reads a whole file. False when it cannot be opened or read (error says why); a missing file sets
// missing to true.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, bool* missing = nullptr);

}  // namespace engine::platform
