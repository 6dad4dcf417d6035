/*
 * Runs one line's picture and motion: a tap goes to the game manager, and the outcome it hands
 * back picks the animation, which is an erase, a fly-out or a shake. Fly-out and erase edit the
 * head-first list of points frame by frame and copy it to the polyline renderer, so from then on
 * the points no longer match the board's cells. Grow, fly-out, erase and shake set the generating
 * flag, and taps are ignored while it stands. A line in motion is taken out of the cached board
 * root and goes back once it settles. The points and the arrow must be filled in before Init,
 * which looks up the arrow's renderer and starts the grow.
 */
#include "game/play/LineController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/Wallet.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/ThemeColors.h"

namespace game {

using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265358979323846f;

// A vector shorter than 1e-5 gives zero instead of being divided by almost nothing, so a caller
// can spot "no direction" by the dot product of the result with itself.
Vec2 Normalize(Vec2 v) {
    const float len = v.Length();
    return len < 1e-5f ? Vec2{} : Vec2{v.x / len, v.y / len};
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

void LineController::Init(int lineId, bool isSpecial, bool isColor) {
    _lineId = lineId;
    _isSpecialLine = isSpecial;
    _isColorLine = isColor;
    _lr = GetComponent<engine::render::PolylineRenderer>();
    // RestColor below paints the head through this pointer, so it has to be found first.
    if (auto* a = arrow.Get()) _arrowSp = a->GetComponent<engine::render::ShapeRenderer>();
    if (_lr) {
        _lr->CornerVertices = 4;
        _lr->CapVertices = 4;
    }
    _drawBuffer.reserve(points.size() + 8);
    RestColor();
    StartRoutine(Grow());
}

engine::Vec3 LineController::ArrowWorldPosition() const {
    if (auto* a = arrow.Get()) return a->Position();
    return Owner()->Position();
}

// Switches the line between the cached root and that root's parent. Without a cached root, or with
// one that is being destroyed, the line stays where it is. The parent is set only when it differs,
// so repeated calls change nothing.
void LineController::SetMoving(bool moving) {
    auto* scene = LineGeneratorScene::Instance() ? LineGeneratorScene::Instance() : nullptr;
    engine::GameObject* cached = scene ? scene->CachedRoot() : nullptr;
    if (!cached || cached->IsDestroying()) return;
    engine::GameObject* target = moving ? cached->Parent() : cached;
    if (target && Owner()->Parent() != target) Owner()->SetParent(target, false);
}

void LineController::Draw(const std::vector<Vec2>& pts) {
    if (_lr) _lr->Points.assign(pts.begin(), pts.end());
}

// atan2 measures from the positive x axis, while the triangle points up at rotation zero, hence
// the 90 degrees taken off: heading right, (1, 0), gives 0 - 90 = -90, and heading up, (0, 1),
// gives 90 - 90 = 0.
void LineController::SetArrowDirection(Vec2 d) {
    if (auto* a = arrow.Get()) a->SetLocalRotationZ(std::atan2(d.y, d.x) * 180.0f / kPi - 90.0f);
}

// ---- tap -----------------------------------------------------------------------------------

void LineController::HandleClick() {
    if (_isGenerating) return;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    // The money line's coins fly from where it lay, before the move takes it off the board.
    if (_isSpecialLine && !manager->EraseMode() && manager->WouldLeave(_lineId)) FlyMoney();
    Show(manager->Tap(_lineId));
}

void LineController::Show(const TapOutcome& outcome) {
    ArrowGameManager* manager = ArrowGameManager::Instance();
    IPlayShell& shell = PlayHud::Shell();
    if (outcome.What == TapOutcome::Kind::Erased) {
        PlayEraseAnim();
        // Without a head bar to pass the change through, erase mode is switched off on the manager
        // itself, so one use erases one line.
        if (IHeadBar* head = PlayHud::Head())
            head->ChangeEraseState();
        else
            manager->SetEraseMode(false);
        return;
    }
    if (outcome.Left()) {
        // A hint blink has to be killed before the line leaves, or its next step would write a
        // faded alpha over the resting colour.
        StopFadeLineColor();
        RestColor();
        PlayLineAnim();
        return;
    }
    if (!outcome.Blocked()) return;

    const int blocker = outcome.BlockedBy;
    GameData& data = GameData::Get();
    // Held until the shake's callback clears it. Besides blocking taps, it keeps StopFadeLineColor
    // from putting the line back under the cached root in mid-shake.
    _isGenerating = true;
    if (data.VibrateOn) shell.Vibrate();
    shell.PlaySound("Mistake", 1);
    // The blocker's number is a line id or a wall id, and BlockedByWall tells which. A line in the
    // way wears the error colour until the shake ends; a wall pulses instead.
    const bool lineBlocker = !outcome.BlockedByWall();
    if (lineBlocker) {
        if (LineController* other = manager->GetLine(blocker))
            other->SetColor(LineGeneratorScene::ErrorLineColor);
    } else if (LineGeneratorScene* grid = LineGeneratorScene::Instance()) {
        grid->PlayWallScaleAnim(blocker);
    }
    if (IHeadBar* head = PlayHud::Head()) head->PlayWarningBreathingAnimation(0.5f);
    SetMoving(true);
    // The callback runs when the shake is over, and either line may be gone by then. It therefore
    // holds a handle instead of a bare pointer and looks the other line up again by id. The serial
    // read here tells the manager which level the bump came from.
    engine::Handle<LineController> self = this;
    const uint64_t serial = manager->LevelSerial();
    _shakeTween = GetTweens()
                      .ShakePosition(Owner(), ShakeTime, 0.2f, 10, 90, false, true)
                      .OnComplete([self, blocker, lineBlocker, serial] {
                          LineController* me = self.Get();
                          if (!me) return;
                          ArrowGameManager* m = ArrowGameManager::Instance();
                          if (lineBlocker)
                              if (LineController* other = m->GetLine(blocker)) other->RestColor();
                          m->BumpShown(me->_lineId, serial);
                          me->_isGenerating = false;
                          // The bumped line keeps the error colour after the shake, unlike the
                          // line in its way. The colour is set before the line goes back under the
                          // cached root.
                          me->SetColor(LineGeneratorScene::ErrorLineColor);
                          me->SetMoving(false);
                      });
}

bool LineController::DeductedHeart() const {
    const ArrowGameManager* manager = ArrowGameManager::Instance();
    return manager && manager->Bumped(_lineId);
}

// ---- colours -------------------------------------------------------------------------------

void LineController::SetColor(engine::Color c) {
    if (!_lr) return;
    if (!_isColorLine) {
        _lr->ColorGradient.reset();
        _lr->SetColors(c, c);
        if (_arrowSp) _arrowSp->color = c;
        return;
    }
    engine::render::Gradient g;
    g.colorKeys = {{c, 0}, {c, 1}};
    g.alphaKeys = {{1, 0}, {1, 1}};
    _lr->ColorGradient = std::move(g);
}

// The rainbow is tested first, so a line that is both rainbow and special rests in the rainbow.
// Other plain lines take the colour of the current skin.
void LineController::RestColor() {
    if (!_lr) return;
    if (_isColorLine) {
        _lr->ColorGradient = LineGeneratorScene::RainbowGradient();
        // The head gets red, the first key of the rainbow.
        if (_arrowSp) _arrowSp->color = {1, 0, 0, 1};
    } else if (_isSpecialLine) {
        SetColor(LineGeneratorScene::SpecialLineColor);
    } else {
        SetColor(ThemeColors::GetColor(GameData::Get().SkinIndex));
    }
}

// Changes the alpha and leaves the hues alone. The rainbow gradient is shared between lines, so a
// fresh one is built from its colour keys with the same alpha at both ends.
void LineController::ApplyAlpha(float alpha) {
    if (!_lr) return;
    if (_isColorLine) {
        engine::render::Gradient g;
        g.colorKeys = LineGeneratorScene::RainbowGradient().colorKeys;
        g.alphaKeys = {{alpha, 0}, {alpha, 1}};
        _lr->ColorGradient = std::move(g);
    } else {
        _lr->StartColor.a = alpha;
        _lr->EndColor.a = alpha;
    }
    if (_arrowSp) _arrowSp->color.a = alpha;
}

// A running blink is stopped first, so two tweens don't write the alpha at once. That stop also
// clears the manager's hint flag, which is why the flag is set after it.
void LineController::StartFadeLineColor() {
    StopFadeLineColor();
    if (ArrowGameManager::HasInstance()) ArrowGameManager::Instance()->SetHintShowing(true);
    SetMoving(true);
    engine::Handle<LineController> self = this;
    // Alpha runs from 1 to 0 in half a second and back in the next, so one blink takes a second.
    // It repeats until StopFadeLineColor kills it.
    _fadeTween = GetTweens()
                     .FromTo<float>(
                         this,
                         [self](float a) {
                             if (LineController* me = self.Get()) me->ApplyAlpha(a);
                         },
                         1.0f, 0.0f, 0.5)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::InOutSine)
                     .SetTarget(Owner())
                     .SetLink(Owner());
}

void LineController::StopFadeLineColor() {
    if (ArrowGameManager::HasInstance()) ArrowGameManager::Instance()->SetHintShowing(false);
    // Read before the kill, which ends the tween. Only a blink that was running has taken the line
    // out of the cached root, and the line isn't put back while another animation needs it
    // outside.
    const bool wasBlinking = _fadeTween.IsActive();
    _fadeTween.Kill();
    _fadeTween = {};
    if (!_lr) return;
    if (_isColorLine) {
        _lr->ColorGradient = LineGeneratorScene::RainbowGradient();
    } else {
        _lr->StartColor.a = 1;
        _lr->EndColor.a = 1;
    }
    if (_arrowSp) _arrowSp->color.a = 1;
    if (wasBlinking && !_isGenerating) SetMoving(false);
}

// ---- grow ----------------------------------------------------------------------------------

engine::Routine LineController::Grow() {
    // The line grows out of its tail: the head starts at the last point and runs along the
    // polyline to point 0, and the part drawn is the stretch from the head back to the tail.
    _isGenerating = true;
    SetMoving(true);
    const size_t n = points.size();
    if (n == 0) {
        _isGenerating = false;
        co_return;
    }
    double elapsed = 0;
    const int lastIndex = static_cast<int>(n) - 1;
    const float minSegment = (_lr ? _lr->StartWidth : 0) * 0.6f;
    _drawBuffer.reserve(n + 1);
    while (elapsed < GENERATE_ANIMATION_DURATION) {
        elapsed += GetClock().DeltaTime();
        // p is a fractional index that falls from lastIndex to 0, so each segment takes the same
        // time whatever its length. With 5 points and 0.9 s gone, p = 0.4 * 4 = 1.6, hi = 2, lo =
        // 1 and f = 0.4: the head is 0.4 of the way from point 2 to point 1.
        const float p = (1 - Clamp01(static_cast<float>(elapsed / GENERATE_ANIMATION_DURATION))) * lastIndex;
        const int hi = static_cast<int>(std::ceil(p));
        const int lo = static_cast<int>(std::floor(p));
        const float f = Clamp01(static_cast<float>(hi) - p);
        const Vec2 head = Lerp(points[hi], points[lo], f);
        if (auto* a = arrow.Get()) a->SetLocalPosition({head.x, head.y, 0});
        Vec2 dir;
        // Exactly on a point, the direction is that of the segment ahead. At point 0 there is
        // none; EndGrow sets the final angle.
        if (lo != hi)
            dir = Normalize(points[lo] - points[hi]);
        else if (lo > 0)
            dir = Normalize(points[lo - 1] - points[lo]);
        if (Dot(dir, dir) >= 1e-10f) SetArrowDirection(dir);
        _drawBuffer.clear();
        // A head closer to the next point than 0.6 of the line's width is left out of the drawing,
        // which then begins at that point. This avoids a tiny first segment.
        if ((head - points[lo]).Length() < minSegment) {
            _drawBuffer.insert(_drawBuffer.end(), points.begin() + lo, points.end());
        } else {
            _drawBuffer.push_back(head);
            _drawBuffer.insert(_drawBuffer.end(), points.begin() + hi, points.end());
        }
        Draw(_drawBuffer);
        co_await engine::NextFrame();
    }
    EndGrow();
}

// The settled state, reached from the end of Grow or from FinishGrow. Both make sure there is at
// least one point, which the code here relies on.
void LineController::EndGrow() {
    Draw(points);
    if (auto* a = arrow.Get()) a->SetLocalPosition({points[0].x, points[0].y, 0});
    if (points.size() >= 2) SetArrowDirection(Normalize(points[0] - points[1]));
    _isGenerating = false;
    // A hint may have started during the grow; the line then stays outside the cached root until
    // the blink stops.
    if (!_fadeTween.IsActive()) SetMoving(false);
}

void LineController::FinishGrow() {
    if (!_isGenerating || points.empty()) return;
    // Stopped before the final state is drawn, or the routine would wake next frame and draw a
    // half-grown line over it.
    StopAllRoutines();
    EndGrow();
}

// ---- fly out -------------------------------------------------------------------------------

void LineController::ConsumeTail(float step, float minSegment) {
    // Eats step units off the tail, measured along the polyline, and stops at two points because
    // Fly and Erase treat the last segment themselves. With four points, tail segments of 1 and 3
    // and a step of 1.5, the first segment goes, and the remaining 0.5 moves the tail into the
    // second, which keeps 2.5.
    while (points.size() >= 3) {
        const Vec2 last = points.back();
        const Vec2 prev = points[points.size() - 2];
        const float len = (last - prev).Length();
        // A segment this short is dropped without being charged to step, so the tail may move
        // slightly further than asked.
        if (len <= minSegment) {
            points.pop_back();
            continue;
        }
        if (step < len) {
            points.back() = last + (prev - last) * (step / len);
            break;
        }
        points.pop_back();
        step -= len;
        if (step <= 0) break;
    }
    // Clean-up: drop short segments at the tail, and short ones inside a straight run.
    for (int i = static_cast<int>(points.size()) - 1; i >= 2; --i) {
        if (i >= static_cast<int>(points.size())) continue;
        if ((points[i] - points[i - 1]).Length() >= minSegment) continue;
        // Away from the tail, a point goes only if the segments on both sides of it run nearly the
        // same way: 0.95 is an angle of about 18 degrees. At a real corner it stays, or the line
        // would cut across. Walking down from the tail keeps an erase from shifting points not yet
        // visited.
        if (i == static_cast<int>(points.size()) - 1) {
            points.pop_back();
        } else if (Dot(Normalize(points[i] - points[i + 1]), Normalize(points[i - 1] - points[i])) >= 0.95f) {
            points.erase(points.begin() + i);
        }
    }
}

void LineController::PlayLineAnim() {
    _isGenerating = true;
    PlayHud::Shell().PlaySound("LineLeave", 1);
    // A routine still running would edit or draw the same points, so it ends before the fly-out
    // begins.
    StopAllRoutines();
    StartRoutine(Fly());
}

// The head advances by step while the tail is eaten by the same step, so the line snakes out along
// its own path. Once two points are left, both move along the head's direction. At the default
// speed of 30, a frame of 0.02 s makes a step of 0.6.
engine::Routine LineController::Fly() {
    SetMoving(true);
    const int keyCount = static_cast<int>(LineGeneratorScene::RainbowGradient().colorKeys.size());
    while (true) {
        float step = _moveSpeed * GetClock().DeltaTime();
        const float minSegment = (_lr ? _lr->StartWidth : 0) * 1.5f;
        Vec2 dir;
        if (points.size() >= 2) {
            dir = Normalize(points[0] - points[1]);
            points[0] = points[0] + dir * step;
            if (auto* a = arrow.Get()) a->SetLocalPosition({points[0].x, points[0].y, 0});
        }
        if (points.size() > 2) ConsumeTail(step, minSegment);
        if (points.size() == 2) points[1] = points[1] + dir * step;
        // With fewer points than the rainbow has colour keys, extra ones are laid along the line
        // for drawing. The points themselves are untouched, so the motion doesn't change.
        if (_isColorLine && static_cast<int>(points.size()) < keyCount)
            Draw(SubdivideForRainbow(points, keyCount));
        else
            Draw(points);
        // The tail decides, since it is the last part to leave: the line is switched off when its
        // last point is more than board units from the local origin on either axis.
        if (points.empty() || std::fabs(points.back().x) > board || std::fabs(points.back().y) > board) {
            Owner()->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// ---- erase ---------------------------------------------------------------------------------

void LineController::PlayEraseAnim() {
    _isGenerating = true;
    Owner()->SetLayer(2);
    // The flag set above makes this leave the line where it is, instead of putting it back under
    // the cached root just before Erase takes it out.
    StopFadeLineColor();
    StopAllRoutines();
    StartRoutine(Erase());
}

engine::Routine LineController::Erase() {
    SetMoving(true);
    IBottomBar* bottom = PlayHud::Bottom();
    // Looked up again at each use, since the picture may disappear during the waits. Without a
    // bottom bar the line is erased with no eraser shown.
    engine::Handle<engine::GameObject> eraser = bottom ? bottom->EraseImage() : nullptr;
    auto lastWorld = [this] {
        const Vec2 w = Owner()->TransformPoint(points.empty() ? Vec2{} : points.back());
        return engine::Vec3{w.x, w.y, 0};
    };
    // The wait is as long as the move, so nothing is rubbed out before the eraser reaches the
    // tail.
    if (auto* e = eraser.Get()) {
        e->SetActive(true);
        GetTweens().Move(e, lastWorld(), 0.3);
        co_await engine::WaitSeconds(0.3);
    }
    const float minSegment = (_lr ? _lr->StartWidth : 0) * 1.5f;
    while (points.size() > 1) {
        float step = _moveSpeed * GetClock().DeltaTime();
        bool done = false;
        if (points.size() > 2) {
            ConsumeTail(step, minSegment);
        } else {
            const Vec2 seg = points[0] - points[1];
            const float len = seg.Length();
            // A last segment of zero length also ends here, so the division below always has a
            // length above zero.
            if (step >= len) {
                points.pop_back();
                done = true;
            } else {
                points[1] = points[1] + seg * (step / len);
            }
        }
        if (auto* e = eraser.Get()) e->SetPosition(lastWorld());
        Draw(points);
        if (done) break;
        co_await engine::NextFrame();
    }
    if (auto* a = arrow.Get()) a->SetActive(false);
    if (auto* e = eraser.Get()) e->SetActive(false);
    if (IBottomBar* b = PlayHud::Bottom()) b->ResetErasePos();
    Owner()->SetActive(false);
}

// ---- rainbow -------------------------------------------------------------------------------

std::vector<Vec2> LineController::SubdivideForRainbow(const std::vector<Vec2>& pts, int minCount) {
    // Gives back exactly minCount points on the same path, the old ones included, with the new
    // ones shared out by segment length. A list that is long enough, has under two points or has
    // no length comes back unchanged. For segments of 3 and 1 and a minCount of 8, extra is 5: the
    // shares 3.75 and 1.25 are cut to 3 and 1, and the one left over makes it 4 and 1.
    const int n = static_cast<int>(pts.size());
    if (n >= minCount || n < 2) return pts;
    std::vector<float> lengths(static_cast<size_t>(n - 1));
    float sum = 0;
    for (int i = 0; i + 1 < n; ++i) {
        lengths[static_cast<size_t>(i)] = (pts[i + 1] - pts[i]).Length();
        sum += lengths[static_cast<size_t>(i)];
    }
    if (sum <= 0) return pts;
    const int extra = minCount - n;
    std::vector<int> k(static_cast<size_t>(n - 1));
    int given = 0;
    for (int i = 0; i + 1 < n; ++i) {
        k[static_cast<size_t>(i)] =
            static_cast<int>(std::floor(lengths[static_cast<size_t>(i)] / sum * extra));
        given += k[static_cast<size_t>(i)];
    }
    // Every point left over goes to the longest segment (the first on ties).
    const size_t longest =
        static_cast<size_t>(std::max_element(lengths.begin(), lengths.end()) - lengths.begin());
    k[longest] += extra - given;
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(minCount));
    for (int i = 0; i + 1 < n; ++i) {
        out.push_back(pts[i]);
        const int ki = k[static_cast<size_t>(i)];
        // ki new points cut the segment into ki + 1 equal parts; a single one lands in the middle.
        for (int j = 1; j <= ki; ++j)
            out.push_back(Lerp(pts[i], pts[i + 1], static_cast<float>(j) / (ki + 1)));
    }
    out.push_back(pts.back());
    return out;
}

// ---- money ---------------------------------------------------------------------------------

void LineController::FlyMoney() {
    // The points are local, so they go through world space to the screen. Without a camera no
    // coins fly, but the money is still credited below.
    if (auto* cam = OwnerScene() ? engine::render::Camera::Main(*OwnerScene()) : nullptr) {
        std::vector<engine::Vec2> screen;
        screen.reserve(points.size());
        for (const engine::Vec2& p : points) screen.push_back(cam->WorldToScreen(Owner()->TransformPoint(p)));
        const float scale =
            LineGeneratorScene::HasInstance() ? LineGeneratorScene::Instance()->ScaleSize() : 1.0f;
        PlayHud::Shell().FlyLineCoins(screen, scale);
    }
    // Credited now, when the line is cleared; the head bar shows it a second later, when the
    // coins arrive. The call belongs to the game manager, which outlives every level.
    const int cash =
        RewardManager::GetReward(GameData::Get().PassCount.Value(), GameData::Get().CashCount.Value()) / 5;
    // A fifth of the reward with the fraction dropped: 52 pays 10.
    Wallet::Credit(cash, "money_line");
    engine::Lifetime owner = ArrowGameManager::Instance() ? engine::Lifetime(ArrowGameManager::Instance())
                                                          : engine::Lifetime::Unowned();
    // The head bar is looked up when the call fires, because the one on screen may have changed
    // within that second.
    GetTweens().DelayedCall(owner, 1.0, [cash] {
        if (IHeadBar* head = PlayHud::Head()) {
            head->ShowAddMoneyAnim(cash);
            head->UpdateMoneyTxt();
        }
    });
}

}  // namespace game
