// The headless player's entry point.

#include "app/Player.h"

int main(int argc, char** argv) {
    auto parsed = player::ParsePlayerOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return player::RunPlayer(*parsed.options);
}
