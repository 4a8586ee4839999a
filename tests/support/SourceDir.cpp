/*
 * Keeps one path, built from MORVANE_SOURCE_DIR on the first call.
 */
#include "tests/support/SourceDir.h"

namespace test {

const std::filesystem::path& SourceDir() {
    static const std::filesystem::path dir(MORVANE_SOURCE_DIR);
    return dir;
}

}  // namespace test
