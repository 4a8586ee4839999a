#pragma once

#include <filesystem>

namespace test {

// The source tree's root, so tests find their fixture files whatever their
// working folder. Defined in one file, so moving the tree rebuilds only it.
const std::filesystem::path& SourceDir();

}  // namespace test
