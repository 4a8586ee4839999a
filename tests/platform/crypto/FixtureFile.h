/*
 * Turns a fixture file into rows of text fields and decodes the hex fields among them into bytes.
 */
#pragma once
// Reads the whitespace-separated fixture tables beside the crypto tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SourceDir.h"

namespace platform::cryptotest {

// A file that cannot be opened gives no rows instead of an error, so tests should assert the row
// count before looping; otherwise they would pass without checking anything.
inline std::vector<std::vector<std::string>> ReadFixture(const std::string& name) {
    const auto path = ::test::SourceDir() / "tests/platform/crypto/fixtures" / name;
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // "-" marks an empty value, because splitting at white space never produces an empty field.
    if (hex == "-") return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace platform::cryptotest
