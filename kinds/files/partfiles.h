#pragma once

#include <filesystem>

// A copy is made under a hidden part name beside its target and renamed once complete. The name
// carries the stamp of the process making it, so that a part left by a copy that was killed or
// lost its power can be told from one a running copy is still writing.
namespace partfiles {

// A name beside target that no one else uses: .NAME.vellorin-part-STAMP-SERIAL.
std::filesystem::path partName(const std::filesystem::path &target);

// Removes a part, opening the read-only folders of a partial tree copy first.
void removePart(const std::filesystem::path &part);

// Removes the parts in folder that this program made and no running copy of it owns.
void sweepLeftParts(const std::filesystem::path &folder);

} // namespace partfiles
