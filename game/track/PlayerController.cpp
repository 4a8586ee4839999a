/*
 * Turns calls and events into changes on the crowd, the follower, the steering and the count
 * label. Start subscribes to the crowd's count and to the follower's end, and OnDestroy takes both
 * listeners off again. A count change leads to the death event, the label and an animation chosen
 * by the game state, while the end of the track leads to the road-completed event. SetPath,
 * RestartRoad and SetFollowing can run before Start, because they look the follower up themselves
 * when the field is still empty.
 */
#include "game/track/PlayerController.h"

#include "game/campaign/GlobalStream.h"
#include "game/campaign/LevelDI.h"
#include "game/level/LevelController.h"
#include "game/track/ModuleConnector.h"
#include "game/track/PlayerMoveHorizontal.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"

using CharacterSystem::CharacterAnimType;

void PlayerController::Fields(platform::FieldVisitor& v) {
    v("characterManager", characterManager);
    v("pathFollower", pathFollower);
    v("characterUI", characterUI);
    v("soundRunning", soundRunning);
}

void PlayerController::Start() {
    splineFollower = GetComponent<platform::SplineFollower>();
    CharacterSystem::CharacterManager* crowd = characterManager.Lock();
    platform::SplineFollower* follower = splineFollower.Lock();
    // A lacking reference is only logged. The subscriptions below are still made for whichever of
    // the crowd and the follower exists.
    if (!crowd || !follower || !pathFollower.IsAlive() || !characterUI.IsAlive()) {
        platform::Log::Error("PlayerController on \"" + gameObject()->name() +
                             "\" lacks its crowd, follower, path follower or count label");
    }
    if (crowd)
        m_countListener = crowd->onCharacterNumberChange.AddListener(
            [this](const DataSystem::IntChangeData& d) { OnCharacterNumberChange(d); });
    if (follower) m_endListener = follower->onEndReached.AddListener([this](double p) { OnReachedEnd(p); });
    m_subscribed = true;
}

void PlayerController::OnDestroy() {
    if (!m_subscribed) return;
    if (auto* crowd = characterManager.Lock()) crowd->onCharacterNumberChange.RemoveListener(m_countListener);
    if (auto* follower = splineFollower.Lock()) follower->onEndReached.RemoveListener(m_endListener);
    m_subscribed = false;
}

// Only the spline changes here; the position along it is set back to 0 by RestartRoad.
void PlayerController::SetPath(platform::SplineComputer* spline) {
    platform::SplineFollower* follower =
        splineFollower.IsAlive() ? splineFollower.Lock() : GetComponent<platform::SplineFollower>();
    if (follower) follower->set_spline(spline);
}

// Idle is set last so that it reaches the members that are in the crowd after InitCharacter.
// Steering has to be switched on again here because OnReachedEnd switches it off.
void PlayerController::RestartRoad() {
    if (auto* path = pathFollower.Lock()) path->ResetOffset();
    if (auto* crowd = characterManager.Lock()) crowd->InitCharacter();
    if (auto* steering = GetComponent<PlayerSystem::PlayerMoveHorizontal>()) steering->enableSwipeMove = true;
    ResetOffsetUI();
    platform::SplineFollower* follower =
        splineFollower.IsAlive() ? splineFollower.Lock() : GetComponent<platform::SplineFollower>();
    if (follower) follower->SetPercent(0);
    SetAnim(CharacterAnimType::Idle);
}

void PlayerController::SetFollowing(bool flag) {
    platform::SplineFollower* follower =
        splineFollower.IsAlive() ? splineFollower.Lock() : GetComponent<platform::SplineFollower>();
    if (follower) follower->follow = flag;
    // The controller returned by Play is kept so that a later call with false can stop that same
    // sound. Stopping without an earlier start only sets Idle.
    if (flag) {
        soundPlaying = soundRunning.Play();
        SetAnim(CharacterAnimType::Run);
    } else {
        SetAnim(CharacterAnimType::Idle);
        if (soundPlaying) soundPlaying->Stop();
    }
}

void PlayerController::SetAnim(CharacterAnimType animType) {
    CharacterSystem::CharacterManager* crowd = characterManager.Lock();
    if (!crowd) return;
    // The list holds weak references, so members already destroyed are skipped, and a jumping
    // member keeps its current animation.
    for (const auto& r : crowd->listCharacter)
        if (CharacterSystem::Character* member = r.Lock(); member && !member->isJumping)
            member->SetAnim(animType);
}

void PlayerController::SetEnableUI(bool flag) {
    if (auto* label = characterUI.Lock()) label->gameObject()->SetActive(flag);
}

// Offsets add up: two calls with 1.5 raise the label by 3 until ResetOffsetUI sets its height to
// 0.
void PlayerController::SetOffsetUI(float offset) {
    auto* label = characterUI.Lock();
    if (!label) return;
    platform::Vector3 p = label->transform()->position();
    p.y += offset;
    label->transform()->set_position(p);
}

void PlayerController::ResetOffsetUI() {
    auto* label = characterUI.Lock();
    if (!label) return;
    platform::Vector3 p = label->transform()->position();
    p.y = 0;
    label->transform()->set_position(p);
}

void PlayerController::OnCharacterNumberChange(const DataSystem::IntChangeData& data) {
    // The death event goes out before the label is updated and before the game state is read, so a
    // state set by one of its listeners during the call already decides the animation below.
    if (data.newNumber == 0) DataSystem::GlobalStream::Player::onPlayerDead().Emit();
    if (auto* label = characterUI.Lock()) label->UpdateCharacterUI(data);
    LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level) return;
    // In any state other than Run and WaitInput the members keep the animation they have.
    if (level->gameState == LevelSystem::GameState::Run)
        SetAnim(CharacterAnimType::Run);
    else if (level->gameState == LevelSystem::GameState::WaitInput)
        SetAnim(CharacterAnimType::Idle);
}

void PlayerController::OnReachedEnd(double) {
    platform::SplineFollower* follower = splineFollower.Lock();
    platform::SplineComputer* spline = follower ? follower->spline() : nullptr;
    if (!spline) return;
    // The connector is searched for upwards from the spline the follower is on now, which ties the
    // end reached to the track that owns it.
    auto* connector = spline->GetComponentInParent<ModuleSystem::ModuleConnector>();
    if (!connector) {
        platform::Log::Warning("PlayerController: the end of a path outside any track is ignored");
        return;
    }
    // The end of an earlier module is not the end of the road. Only the connector's end spline
    // stops the steering and reports the current level as completed.
    if (spline != connector->GetEndSpline()) return;
    if (auto* steering = GetComponent<PlayerSystem::PlayerMoveHorizontal>())
        steering->enableSwipeMove = false;
    DataSystem::GlobalStream::Player::onCharacterRoadCompleted().Emit(DataSystem::LevelDI::GetCurrentLevel());
}
