/*
 * Registers the passive purchase component by name; the module mark makes a repeated call on one
 * registry do nothing.
 */
#include "game/purchase/PurchaseModule.h"

#include "game/purchase/PassivePurchaseProcessor.h"
#include "platform/core/ComponentRegistry.h"

void RegisterGamePurchaseTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_purchase")) return;
    registry.Register<PassivePurchaseProcessor>("PassivePurchaseProcessor");
}
