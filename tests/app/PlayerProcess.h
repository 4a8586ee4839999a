#pragma once
// Runs the player binary as its own process, as a user does: its standard
// output and error go to files in a folder and come back as text with its
// exit status.

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

struct PlayerRun {
    int status = -1;  // the exit status, or -1 when the process did not exit
    std::string err;  // the log, as the player wrote it
    std::string out;  // the hash lines
};

// A file's whole text (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);

// Runs the player with `args`, writing "out.txt" and "err.txt" in `folder`.
PlayerRun RunPlayerProcess(const std::filesystem::path& folder, const std::vector<std::string>& args);

}  // namespace apptest
