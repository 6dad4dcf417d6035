#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;
struct GroupState;

struct UiDrawContext {
    render::DrawList& List;
    Affine LocalToScreen;
    float Alpha = 1;  // from canvas groups
    int WindowWidth = 1080;
    int WindowHeight = 1920;
    const char* Language = "en";
    std::vector<render::RichTextRun>& ScratchRuns;
    std::vector<render::TextRun>& ScratchTextRuns;
};

// Base of what a canvas draws and hit-tests. Drawn in hierarchy order (later siblings on
// top); the topmost raycast target under a pointer gets it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool RaycastTarget = true;
    // Set by a button or toggle for its pressed or disabled look; multiplies color.
    Color Tint = Color::White();

    RectTransform* Rect() const { return _rect; }
    Color FinalColor(float groupAlpha) const {
        return {color.r * Tint.r, color.g * Tint.g, color.b * Tint.b, color.a * Tint.a * groupAlpha};
    }

    virtual void Emit(UiDrawContext& ctx) const = 0;
    // point is in the rectangle's local space (y up).
    virtual bool HitTest(Vec2 localPoint, Vec2 screenPoint) const;
    // A picture smaller than a finger still takes a finger-sized tap: the hit area grows to at
    // least this many canvas units each way, around the picture's centre. Controls set it.
    float MinHitSize = 0;
    // The rectangle HitTest takes, in local space.
    engine::Rect HitRect() const;

    // Canvas groups from this object up to the root.
    static GroupState GroupsOf(const GameObject* object);

protected:
    void Awake() override;

private:
    RectTransform* _rect = nullptr;
};

}  // namespace engine::ui
