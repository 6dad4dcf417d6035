#include "app/SaveFailedTip.h"

#include "engine/core/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/save/PrefsStore.h"
#include "game/ui/NodeManager.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/UIBase.h"

namespace app {

namespace {

bool& Failed() {
    static bool failed = false;
    return failed;
}

// The store may fail before any screen exists (at Open) and tips keep two seconds apart from
// the clock's start: the tip waits here until it can be seen.
class SaveFailedTip : public engine::Component {
public:
    void Update() override {
        if (_shown || !Failed()) return;
        if (!game::NodeManager::FindUI<game::TipsLayout>() || GetClock().Time() < game::UIBase::TipsInterval)
            return;
        _shown = true;
        game::UIBase::ShowTips("SaveFailedTips");
    }

private:
    bool _shown = false;
};

}  // namespace

void ShowSaveFailuresToThePlayer(engine::Scene& scene) {
    Failed() = false;
    scene.Create("SaveFailedTip")->AddComponent<SaveFailedTip>();
    game::PrefsStore::SetSaveFailedHandler([] { Failed() = true; });
}

void StopShowingSaveFailures() {
    game::PrefsStore::SetSaveFailedHandler(nullptr);
    Failed() = false;
}

}  // namespace app
