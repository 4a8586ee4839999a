#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "game/board/BattleBoardManager.h"
#include "game/board/MergeBoardDI.h"
#include "game/board/MergeCellManager.h"
#include "game/board/MergeController.h"
#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelDI.h"
#include "game/character/CharacterManager.h"
#include "game/collect/BoxingTrap.h"
#include "game/collect/DestructiveTriggerable.h"
#include "game/collect/EnableFallingTriggerable.h"
#include "game/collect/ItemDoorRedBlue.h"
#include "game/collect/OneTimeDestructiveTriggerable.h"
#include "game/collect/OneTimeTrap.h"
#include "game/collect/PerpendicularTrap.h"
#include "game/level/LevelController.h"
#include "game/money/MoneyCoin.h"
#include "game/money/MoneyDI.h"
#include "game/track/PlayerMoveHorizontal.h"
#include "game/ui/ButtonAddCharacterMerge.h"
#include "game/ui/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace player {
namespace {

using LevelSystem::GameState;
using LevelSystem::LevelController;

// Where a tap that starts the run lands: the screen's middle, clear of the HUD's buttons.
constexpr platform::Vector2 kStartTouch{540, 960};
// Where the steering finger goes down, and how far it may travel before it is lifted and put back.
constexpr platform::Vector2 kSteerTouch{540, 1300};
constexpr float kSteerMinX = 140;
constexpr float kSteerMaxX = 940;
// Screen pixels of finger motion per frame for each unit the crowd is off its aim, and their cap.
constexpr float kSteerGain = 3.5f;
constexpr float kSteerMaxStep = 9;
// How far ahead of the crowd (along the road) a gate pair is aimed at.
constexpr float kGateLookAhead = 45;
// How far ahead traps are dodged, how wide a berth each gets, how far the lanes reach from the crowd.
// The crowd's members trail its middle, so a hazard counts until it is well behind.
constexpr float kHazardLookAhead = 9;
constexpr float kHazardLookBehind = 4;
constexpr float kHazardReach = 1.2f;
constexpr float kLaneReach = 5;
// Seconds after a battle's end by which a won one has moved the saved level on.
constexpr float kBattleSettleSeconds = 10;
// Real seconds the level's waiting screen and the board's view need before a touch counts.
constexpr float kWaitBeforeStart = 1.0f;
constexpr float kWaitBeforeBoard = 1.5f;

// The buttons of the popups, result screens and simulated ad views that move
// the game on, best first: an ad view ends as watched, a popup closes, a
// result screen takes its reward or starts the retry, the lucky boxes take
// what they gave, the rate popup first needs a star before it can close.
constexpr std::array<std::string_view, 10> kMoveOnButtons{
    "Button Finish", "Button Success", "Button Close", "Button Claim", "Button No Thanks",
    "Button Retry",  "Button Accept",  "Star 4",       "Button Skip",  "Button Continue"};
constexpr std::string_view kLuckyBoxPrefix = "Box ";

// The screen point at the middle of a control on a screen-space canvas.
platform::Vector2 ScreenCentre(const platform::SceneObject* object) {
    auto* rt = object->GetComponent<platform::RectTransform>();
    if (!rt) return {-1, -1};
    const auto corners = rt->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// True when a tap at the control's middle would click it: it is active,
// interactable, and nothing drawn above it takes the touch.
bool Pressable(const platform::Button* button, platform::Vector2& at) {
    if (!button || !button->IsActiveAndInteractable()) return false;
    at = ScreenCentre(button->gameObject());
    if (at.x < 0 || at.y < 0 || at.x > platform::Screen::width() || at.y > platform::Screen::height())
        return false;
    return platform::EventSystem::ClickHandlerAt(at) == button->gameObject();
}

// The crowd a gate leaves from `count` members.
std::int64_t After(const CollectSystem::ItemDoorRedBlue& gate, std::int64_t count) {
    using CollectSystem::ItemDoorCalculation;
    switch (gate.itemDoorCalculation) {
        case ItemDoorCalculation::Plus:
            return count + gate.number;
        case ItemDoorCalculation::Multiply:
            return count * gate.number;
        case ItemDoorCalculation::Subtract:
            return count - gate.number;
        case ItemDoorCalculation::Divide:
            return gate.number == 0 ? count : count / gate.number;
    }
    return count;
}

// Adds the places of the live hazards of type T just ahead of the crowd, in the crowd's frame.
template <class T>
void AddHazards(const platform::Transform* self, std::vector<platform::Vector3>& out) {
    for (T* hazard : platform::Engine::Current()->FindObjectsOfType<T>()) {
        const platform::Vector3 local = self->InverseTransformPoint(hazard->transform()->position());
        if (local.z > -kHazardLookBehind && local.z < kHazardLookAhead && local.y > -2 && local.y < 5)
            out.push_back(local);
    }
}

}  // namespace

Autopilot::Autopilot(int loseLevel, int levels) : m_loseLevel(loseLevel), m_levels(levels) {}

bool Autopilot::PlayingBadly() const {
    return m_loseLevel > 0 && m_level == m_loseLevel && !m_lostOnce;
}

void Autopilot::Observe(float now) {
    m_now = now;
    LevelController* level = LevelController::Instance();
    if (!level) {
        m_state = -1;
        m_levelSince = now;
        return;
    }
    const int saved = DataSystem::LevelDI::GetCurrentLevel();
    if (m_battleOver && saved == m_level && now - m_battleEndedAt > kBattleSettleSeconds) {
        // The finish routine saves the next level within seconds of a won battle.
        m_battleOver = false;
        platform::Log::Info("Autopilot: level " + std::to_string(m_level) + " attempt " +
                            std::to_string(m_attempt) + " lost the battle");
        if (PlayingBadly()) m_lostOnce = true;
    }
    if (saved != m_level) {
        m_battleOver = false;
        if (m_level > 0 && saved > m_level) ++m_wins;
        m_level = saved;
        m_attempt = 0;
        m_levelSince = now;
    }
    const int state = static_cast<int>(level->gameState);
    if (state != m_state) {
        // A run that ends in the waiting state without a win was a loss.
        if (state == static_cast<int>(GameState::Run)) {
            ++m_attempt;
        } else if (state == static_cast<int>(GameState::WaitInput) && m_attempt > 0 &&
                   (m_state == static_cast<int>(GameState::Run) ||
                    m_state == static_cast<int>(GameState::Fight))) {
            // Back to waiting from the road (the crowd is gone) or from the battle; a
            // won battle is told apart later, when the saved level moves on.
            if (m_state == static_cast<int>(GameState::Run)) {
                platform::Log::Info("Autopilot: level " + std::to_string(m_level) + " attempt " +
                                    std::to_string(m_attempt) + " lost on the road");
                if (PlayingBadly()) m_lostOnce = true;
            } else {
                m_battleOver = true;
                m_battleEndedAt = now;
            }
        }
        m_state = state;
        m_stateSince = now;
    }
}

void Autopilot::Tap(const platform::Vector2& point) {
    m_gesture = {{Step::Kind::Down, point}, {Step::Kind::Wait, point}, {Step::Kind::Up, point}};
    m_next = 0;
}

void Autopilot::Drag(const platform::Vector2& from, const platform::Vector2& to) {
    m_gesture.clear();
    m_next = 0;
    m_gesture.push_back({Step::Kind::Down, from});
    m_gesture.push_back({Step::Kind::Wait, from});
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        m_gesture.push_back({Step::Kind::Move, from + (to - from) * t});
    }
    m_gesture.push_back({Step::Kind::Wait, to});
    m_gesture.push_back({Step::Kind::Up, to});
}

bool Autopilot::PressPopupButton() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return false;
    const std::vector<platform::Button*> buttons = engine->FindObjectsOfType<platform::Button>();
    for (std::string_view name : kMoveOnButtons)
        for (platform::Button* b : buttons) {
            platform::Vector2 at;
            if (b->gameObject()->name() == name && Pressable(b, at)) {
                Tap(at);
                return true;
            }
        }
    for (platform::Button* b : buttons) {
        platform::Vector2 at;
        if (b->gameObject()->name().starts_with(kLuckyBoxPrefix) && Pressable(b, at)) {
            Tap(at);
            return true;
        }
    }
    return false;
}

void Autopilot::Steer(platform::InputState& state) {
    LevelController* level = LevelController::Instance();
    platform::SceneObject* player = level ? level->player.Lock() : nullptr;
    if (!player) return;
    if (!m_down) {
        state.fingers = {{0, kSteerTouch}};
        state.mouseButtons[0] = true;
        state.mousePosition = kSteerTouch;
        m_down = true;
        m_finger = kSteerTouch;
        return;
    }
    platform::Transform* self = player->transform();
    auto* crowd = player->GetComponentInChildren<CharacterSystem::CharacterManager>();
    const std::int64_t count = crowd ? static_cast<std::int64_t>(crowd->listCharacter.size()) : 1;
    // The nearest pair of unused gates ahead: aim at the better one (the
    // worse one when playing badly). Without one, back to the road's middle.
    float aim = 0;
    bool aimed = false;
    float nearest = kGateLookAhead;
    for (CollectSystem::ItemDoorRedBlue* gate :
         platform::Engine::Current()->FindObjectsOfType<CollectSystem::ItemDoorRedBlue>()) {
        CollectSystem::ItemDoorRedBlue* other = gate->nextDoor.Lock();
        if (gate->isActivated || !other || other->isActivated) continue;
        const platform::Vector3 local = self->InverseTransformPoint(gate->transform()->position());
        if (local.z < 0.5f || local.z >= nearest) continue;
        const std::int64_t mine = After(*gate, count);
        const std::int64_t theirs = After(*other, count);
        const bool pick = PlayingBadly() ? mine < theirs : mine > theirs || (mine == theirs && local.x < 0);
        if (!pick) continue;
        nearest = local.z;
        aim = local.x;
        aimed = true;
    }
    // The road's middle, unless a gate is aimed at: the follower's lateral
    // offset is how far the crowd is off the middle.
    if (!aimed)
        if (auto* follower = player->GetComponent<platform::SplineFollower>();
            follower && !follower->offsetModifier.keys.empty())
            aim = -follower->offsetModifier.keys.front().offset.x;
    // Traps, blades and holes just ahead push the aim to the nearest clear lane
    // (playing badly, the crowd runs into them).
    std::vector<platform::Vector3> hazards;
    AddHazards<CollectSystem::DestructiveTriggerable>(self, hazards);
    AddHazards<CollectSystem::OneTimeDestructiveTriggerable>(self, hazards);
    AddHazards<CollectSystem::OneTimeTrap>(self, hazards);
    AddHazards<CollectSystem::EnableFallingTriggerable>(self, hazards);
    AddHazards<CollectSystem::PerpendicularTrap>(self, hazards);
    AddHazards<CollectSystem::BoxingTrap>(self, hazards);
    if (!hazards.empty() && crowd && !PlayingBadly()) {
        // Lanes are where the crowd's middle may go, relative to where it is:
        // within the road's band for its outermost members. A lane costs its
        // distance from the aim, and much more for each hazard it would sweep
        // through, by how deep.
        const float left = crowd->GetFurthestCharacterOffsetXLeft();
        const float right = crowd->GetFurthestCharacterOffsetXRight();
        const float halfWidth = std::max(-left, right);
        float low = -kLaneReach;
        float high = kLaneReach;
        auto* steering = player->GetComponent<PlayerSystem::PlayerMoveHorizontal>();
        auto* follower = player->GetComponent<platform::SplineFollower>();
        if (steering && follower && !follower->offsetModifier.keys.empty()) {
            const float offset = follower->offsetModifier.keys.front().offset.x;
            low = -steering->maxXOffsetLeft - left - offset;
            high = steering->maxXOffsetRight - right - offset;
        }
        float best = aim;
        float bestCost = std::numeric_limits<float>::infinity();
        for (float lane = low; lane <= high + 0.01f; lane += 0.25f) {
            float cost = std::fabs(lane - aim);
            for (const platform::Vector3& h : hazards) {
                const float gap = std::fabs(lane - h.x);
                if (gap < kHazardReach + halfWidth) cost += 100 * (kHazardReach + halfWidth - gap);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = lane;
            }
        }
        aim = best;
    }
    const float step = std::clamp(aim * kSteerGain, -kSteerMaxStep, kSteerMaxStep);
    const float x = m_finger.x + step;
    if (x < kSteerMinX || x > kSteerMaxX) {
        // Out of room on the screen: lift, and put the finger back in the middle next frame.
        state.fingers.clear();
        state.mouseButtons[0] = false;
        m_down = false;
        return;
    }
    m_finger.x = x;
    if (!state.fingers.empty()) state.fingers[0].position = m_finger;
    state.mousePosition = m_finger;
}

bool Autopilot::PlayBoard() {
    LevelController* level = LevelController::Instance();
    auto* levelUI = platform::Engine::Current()->FindObjectOfType<UI::LevelUI>();
    platform::Button* fight = levelUI ? levelUI->buttonFight.Lock() : nullptr;
    platform::Vector2 fightAt;
    if (!level || !Pressable(fight, fightAt)) {
        m_stateSince = m_now;  // the board's view counts from when the fight button shows
        return false;
    }
    if (m_now - m_stateSince < kWaitBeforeBoard) return false;
    BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance();
    platform::Camera* camera = platform::Camera::main();
    if (!PlayingBadly() && board && camera) {
        // Buy while there is room and coins (or stored characters) pay for it.
        if (!board->GetListEmptyCell().empty()) {
            UI::ButtonAddCharacterMerge* best = nullptr;
            platform::Vector2 bestAt;
            for (UI::ButtonAddCharacterMerge* buy :
                 platform::Engine::Current()->FindObjectsOfType<UI::ButtonAddCharacterMerge>()) {
                platform::Vector2 at;
                if (buy->haveToWatchAds || !Pressable(buy->button.Lock(), at)) continue;
                if (!best || buy->price < best->price) {
                    best = buy;
                    bestAt = at;
                }
            }
            if (best) {
                Tap(bestAt);
                return true;
            }
        }
        // Drag one of two equal characters onto the other.
        const auto cells = board->GetAllCell();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto* a = cells[i];
            if (a->IsEmpty() || a->isHavingSpecialCharacter ||
                a->characterLevel >= BattleBoardSystem::MergeController::maxCharacterLevel)
                continue;
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                const auto* b = cells[j];
                if (b->isHavingSpecialCharacter || !(b->GetCellInfo() == a->GetCellInfo())) continue;
                const platform::Vector3 from = camera->WorldToScreenPoint(b->transform()->position());
                const platform::Vector3 to = camera->WorldToScreenPoint(a->transform()->position());
                Drag({from.x, from.y}, {to.x, to.y});
                return true;
            }
        }
    }
    Tap(fightAt);
    return true;
}

void Autopilot::Drive(std::int64_t, platform::InputState& state) {
    Observe(platform::Time::unscaledTime());
    if (m_next < m_gesture.size()) {
        const Step& s = m_gesture[m_next++];
        switch (s.kind) {
            case Step::Kind::Down:
                state.fingers = {{0, s.point}};
                state.mouseButtons[0] = true;
                m_down = true;
                break;
            case Step::Kind::Move:
                if (!state.fingers.empty()) state.fingers[0].position = s.point;
                break;
            case Step::Kind::Up:
                state.fingers.clear();
                state.mouseButtons[0] = false;
                m_down = false;
                m_cooldown = 20;  // let the game answer before the next decision
                break;
            case Step::Kind::Wait:
                break;
        }
        state.mousePosition = s.point;
        m_finger = s.point;
        return;
    }
    if (m_cooldown > 0) {
        --m_cooldown;
        return;
    }
    const bool running = m_state == static_cast<int>(GameState::Run);
    if (m_down && !running) {
        state.fingers.clear();
        state.mouseButtons[0] = false;
        m_down = false;
        return;
    }
    if (!running && PressPopupButton()) return;
    switch (m_state) {
        case static_cast<int>(GameState::WaitInput): {
            auto* levelUI = platform::Engine::Current()->FindObjectOfType<UI::LevelUI>();
            platform::SceneObject* waiting = levelUI ? levelUI->groupUIWaitPlay.Lock() : nullptr;
            if (!levelUI || !levelUI->isWaitingPlay || !waiting || !waiting->activeInTree()) {
                m_stateSince = m_now;
                break;
            }
            if (m_now - m_stateSince < kWaitBeforeStart) break;
            if (m_logged != std::make_pair(m_level, m_attempt)) {
                m_logged = {m_level, m_attempt};
                LogLevelStart();
            }
            if (m_levels > 0 && m_wins >= m_levels) {
                m_finished = true;
                break;
            }
            Tap(kStartTouch);
            m_stateSince = m_now;  // a tap that a popup took is tried again later
            break;
        }
        case static_cast<int>(GameState::Run):
            Steer(state);
            break;
        case static_cast<int>(GameState::Merge):
            PlayBoard();
            break;
        default:
            break;
    }
}

bool Autopilot::Stuck(float now) {
    return m_state >= 0 && now - m_levelSince >= kLevelBudgetSeconds;
}

std::string Autopilot::StateName() const {
    static constexpr std::array<const char*, 4> names{"WaitInput", "Run", "Merge", "Fight"};
    return m_state >= 0 && m_state < 4 ? names[static_cast<std::size_t>(m_state)] : "no level";
}

std::string Autopilot::OpenViews() const {
    std::string out;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return out;
    for (platform::Canvas* canvas : engine->FindObjectsOfType<platform::Canvas>()) {
        if (!canvas->isActiveAndEnabled() || canvas->renderMode == platform::RenderMode::WorldSpace) continue;
        if (!out.empty()) out += ", ";
        out += "\"" + canvas->gameObject()->name() + "\"";
    }
    return out.empty() ? "none" : out;
}

std::string Autopilot::Describe() const {
    return "Autopilot: level " + std::to_string(m_level) + " (attempt " + std::to_string(m_attempt) +
           ") not won after " + std::to_string(static_cast<int>(kLevelBudgetSeconds)) + " s, state " +
           StateName() + ", open views: " + OpenViews();
}

void Autopilot::LogLevelStart() const {
    std::string board;
    if (auto* manager = BattleBoardSystem::BattleBoardManager::Instance())
        for (std::size_t i = 0; i < manager->mergeCells.size(); ++i) {
            const auto info = DataSystem::MergeBoardData::MergeBoardDI::GetCellInfo(static_cast<int>(i));
            if (!board.empty()) board += " ";
            board +=
                info.characterType == CharacterSystem::CharacterType::Null
                    ? "-"
                    : std::to_string(static_cast<int>(info.characterType)) + ":" + std::to_string(info.level);
        }
    platform::Log::Info("Autopilot: level " + std::to_string(m_level) + " ready, coins " +
                        DataSystem::Money::MoneyDI::Coin().Amount().ToString() + ", keys " +
                        std::to_string(DataSystem::KeyCollectedDI::GetKeyNumber()) + ", board [" + board +
                        "], won " + std::to_string(m_wins));
}

}  // namespace player
