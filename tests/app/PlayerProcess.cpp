/*
 * Builds one shell command that runs the player with its two output streams sent to files, waits
 * for it to end, then reads both files back.
 */
#include "tests/app/PlayerProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace apptest {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

PlayerRun RunPlayerProcess(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    std::string command = "'" MORVANE_PLAYER_BINARY "'";
    // The quotes keep an argument with a space, such as Sample Boot, in one piece.
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
    PlayerRun run;
    const int status = std::system(command.c_str());
    // The call returns a wait status, from which the exit code must be unpacked.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(folder / "err.txt");
    run.out = ReadFile(folder / "out.txt");
    return run;
}

}  // namespace apptest
