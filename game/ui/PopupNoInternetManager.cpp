#include "game/ui/PopupNoInternetManager.h"

namespace UI {

void PopupNoInternetManager::Open() {}

}  // namespace UI
