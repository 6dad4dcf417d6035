/*
 * Looks the pop-up up first, so an unknown name fails before an owner sees it, then offers the
 * step to the current owner and opens directly when that one is gone, being destroyed or declines.
 */
#include "game/ui/ScreenQueue.h"

#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace game {

bool ScreenQueue::Open(std::string_view screen, ShowType show, bool mask) {
    auto* node = dynamic_cast<UINode*>(NodeManager::GetUI(screen));
    if (!node) return false;
    ScreenQueue* flow = _current.Get();
    if (!flow || flow->IsDestroying() || !flow->Take({std::string(screen), show, mask}))
        node->Open(show, mask);
    return true;
}

}  // namespace game
