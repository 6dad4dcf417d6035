#pragma once
// The home screen and the pop-ups around it, above the play screen's bars, and their samples
// for the screen catalogue.
namespace engine {
class Scene;
namespace screens {
struct ScreenSample;
}
}  // namespace engine

namespace game {

class MainNode;

// Canvases over the bars: the home screen, then its pop-ups (settings, feedback, rating,
// developer), then the tips, so a tip shows over all of them. openHome false builds the home
// screen hidden (a run that goes straight into a level).
MainNode* BuildHomeScreens(engine::Scene& scene, bool openHome);

void BuildLoginUISample(engine::screens::ScreenSample& sample);
void BuildMainNodeSample(engine::screens::ScreenSample& sample);
void BuildSettingPageSample(engine::screens::ScreenSample& sample);
void BuildSettingNodeSample(engine::screens::ScreenSample& sample);
void BuildFeedbackNodeSample(engine::screens::ScreenSample& sample);
void BuildRateNodeSample(engine::screens::ScreenSample& sample);
void BuildDebugNodeSample(engine::screens::ScreenSample& sample);

}  // namespace game
