/*
 * Enters the road objects' component types in a registry, each under a plain string name. The
 * module mark is checked first, so calling again with the same registry adds nothing. The name
 * strings carry no namespace: ItemWithButton::ItemButton goes in as ItemButton. A new kind of road
 * object needs both its header above and a line in the list below.
 */
#include "game/obstacle/RoadObjectModule.h"

#include "game/collect/AllyTriggerable.h"
#include "game/collect/BoxingTrap.h"
#include "game/collect/DestructiveTriggerable.h"
#include "game/collect/EnableFallingTriggerable.h"
#include "game/collect/JumpBooster.h"
#include "game/collect/KeyTriggerable.h"
#include "game/collect/OneTimeDestroyEnemy.h"
#include "game/collect/OneTimeDestructiveTriggerable.h"
#include "game/collect/OneTimeTrap.h"
#include "game/collect/PerpendicularTrap.h"
#include "game/collect/TriggerHeightChange.h"
#include "game/obstacle/BridgeWithButton.h"
#include "game/obstacle/DoublePendulum.h"
#include "game/obstacle/DoubleSlamHammer.h"
#include "game/obstacle/ImmobileSphere.h"
#include "game/obstacle/ItemButton.h"
#include "game/obstacle/MoveLeftRight.h"
#include "game/obstacle/MoveUpDown.h"
#include "game/obstacle/NeutralCharacterSpawner.h"
#include "game/obstacle/ObstacleGun.h"
#include "game/obstacle/SelfRotate.h"
#include "game/obstacle/SelfSwing.h"
#include "game/obstacle/TNT.h"
#include "game/obstacle/TNTManager.h"
#include "platform/core/ComponentRegistry.h"

namespace ObstacleBehaviourSystem {

void RegisterRoadObjectTypes(platform::ComponentRegistry& registry) {
    // The one call both tests and sets the mark, and the mark lives in the registry, so a second
    // registry still gets the full list.
    if (!registry.MarkModuleRegistered("game_road_objects")) return;
    registry.Register<CollectSystem::AllyTriggerable>("AllyTriggerable");
    registry.Register<CollectSystem::KeyTriggerable>("KeyTriggerable");
    registry.Register<CollectSystem::JumpBooster>("JumpBooster");
    registry.Register<CollectSystem::TriggerHeightChange>("TriggerHeightChange");
    registry.Register<CollectSystem::DestructiveTriggerable>("DestructiveTriggerable");
    registry.Register<CollectSystem::OneTimeDestructiveTriggerable>("OneTimeDestructiveTriggerable");
    registry.Register<CollectSystem::OneTimeTrap>("OneTimeTrap");
    registry.Register<CollectSystem::PerpendicularTrap>("PerpendicularTrap");
    registry.Register<CollectSystem::BoxingTrap>("BoxingTrap");
    registry.Register<CollectSystem::EnableFallingTriggerable>("EnableFallingTriggerable");
    registry.Register<CollectSystem::OneTimeDestroyEnemy>("OneTimeDestroyEnemy");
    // A TNT looks for a TNTManager among its parents when it is raised, so the two types belong
    // together in a group.
    registry.Register<TNTManager>("TNTManager");
    registry.Register<TNT>("TNT");
    registry.Register<ImmobileSphere>("ImmobileSphere");
    registry.Register<DoublePendulum>("DoublePendulum");
    registry.Register<DoubleSlamHammer>("DoubleSlamHammer");
    // The shared base PingPongMove is not listed because it is abstract and cannot be created; its
    // two concrete forms are.
    registry.Register<MoveLeftRight>("MoveLeftRight");
    registry.Register<MoveUpDown>("MoveUpDown");
    registry.Register<ObstacleGun>("ObstacleGun");
    registry.Register<SelfRotate>("SelfRotate");
    registry.Register<SelfSwing>("SelfSwing");
    registry.Register<NeutralCharacterSpawner>("NeutralCharacterSpawner");
    // The button finds its targets through IActivatedByButton, an interface that needs no entry of
    // its own; BridgeWithButton and TNT implement it and are registered as ordinary components.
    registry.Register<ItemWithButton::ItemButton>("ItemButton");
    registry.Register<ItemWithButton::BridgeWithButton>("BridgeWithButton");
}

}  // namespace ObstacleBehaviourSystem
