#pragma once
// Registration of the merge board's component types.

namespace platform {
class ComponentRegistry;
}

namespace BattleBoardSystem {

// Registers the board, its cells, the drag input, the sell area, the gifts,
// the formation loader and the cheat enemy button. Once per registry.
void RegisterBoardTypes(platform::ComponentRegistry& registry);

}  // namespace BattleBoardSystem
