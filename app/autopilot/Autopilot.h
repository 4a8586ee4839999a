#pragma once
// The autopilot: plays the game scene as a person would, through the engine's
// input only. Each frame, before the input refresh, it reads the scene (the
// game state, the gates ahead of the crowd, the buttons that a tap would hit,
// the board's cells) and writes the one finger it moves: it taps the screen to
// start a level, drags the crowd toward the better gate of each pair ahead,
// buys characters while the coins last, drags equal characters onto each
// other, taps the fight button, takes the result screen and taps away every
// popup and simulated ad view the game opens. It draws nothing from the
// random source, so a recorded run replays without it. A level that is not
// over within the play budget is a soft lock (Stuck). Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

namespace player {

class Autopilot {
public:
    // Simulated (unscaled) seconds a level may take, its retries, result
    // screens and popups included, before the run counts as soft-locked.
    static constexpr float kLevelBudgetSeconds = 600;

    // `loseLevel`: the level whose first attempt is played badly (the worse
    // gate of each pair, no buys, no merges); 0 for none. `levels`: the run
    // is done once this many levels were won (0: never).
    Autopilot(int loseLevel, int levels);

    // The input source: writes this frame's finger into `state`.
    void Drive(std::int64_t frame, platform::InputState& state);

    // True once the number of levels asked for were won and the next one
    // waits for its first touch (its save written).
    bool Done() const { return m_finished; }
    // After a frame: true once the current level outlasted the budget.
    bool Stuck(float now);
    // The error line of a soft lock: the level, the game state and the open views.
    std::string Describe() const;

private:
    // One finger step of a gesture: down at, move to, or lift.
    struct Step {
        enum class Kind { Down, Move, Up, Wait } kind;
        platform::Vector2 point{0};
    };

    void Observe(float now);
    bool PressPopupButton();
    void Steer(platform::InputState& state);
    bool PlayBoard();
    void Tap(const platform::Vector2& point);
    void Drag(const platform::Vector2& from, const platform::Vector2& to);
    bool PlayingBadly() const;
    std::string OpenViews() const;
    std::string StateName() const;
    void LogLevelStart() const;

    int m_loseLevel;
    int m_levels;
    int m_wins = 0;
    std::vector<Step> m_gesture;  // the steps still to play, in order
    std::size_t m_next = 0;
    bool m_down = false;
    platform::Vector2 m_finger{0};
    int m_cooldown = 0;  // frames to wait before the next decision

    int m_level = 0;    // the saved current level last seen
    int m_attempt = 0;  // attempts at m_level so far (the first is 1)
    int m_state = -1;   // the game state last seen, -1 without a level
    float m_levelSince = 0;
    float m_stateSince = 0;
    float m_now = 0;
    bool m_lostOnce = false;  // the level played badly has been lost once
    bool m_finished = false;
    bool m_battleOver = false;            // a battle ended and its result is not known yet
    float m_battleEndedAt = 0;            // when it ended
    std::pair<int, int> m_logged{0, -1};  // the (level, attempt) whose start was logged
};

}  // namespace player
