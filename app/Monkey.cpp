#include "app/Monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/LayoutReport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/hud/ClickMaskNode.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace app {

using engine::input::InputEvent;
using engine::input::Key;
using engine::input::KeyEvent;
using engine::input::PointerEvent;
using engine::input::PointerPhase;
using engine::input::TextEvent;
using engine::input::WheelEvent;

namespace {
constexpr int kBackPresses = 10;
constexpr int kFramesAfterBack = 60;  // a pop-up's close or the way home has played out by then
}  // namespace

std::filesystem::path FreshMonkeyDataDir(uint64_t seed) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / fmt::format("clearway-monkey-{}-XXXXXX", seed)).string();
    if (!mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path() / fmt::format("clearway-monkey-{}", seed);
    return pattern;
}

Monkey::Monkey(int64_t events, uint64_t seed, engine::IMarkerSink* next)
    : _events(events), _seed(seed), _state(seed), _next(next) {
    engine::SetMarkerSink(this);
    engine::log::SetObserver(&Monkey::ObserveLog, this);
    _walletListener =
        game::Wallet::AddListener([this](const game::Grant& g) { _ledger += static_cast<double>(g.Amount); });
}

Monkey::~Monkey() {
    game::Wallet::RemoveListener(_walletListener);
    engine::log::SetObserver(nullptr, nullptr);
    engine::SetMarkerSink(_next);
    engine::ui::EventSystem::Main().Back().SetQuit(nullptr);
}

// splitmix64: the same stream on every machine for a seed.
uint64_t Monkey::Next() {
    uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Monkey::Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

void Monkey::ObserveLog(engine::log::Level level, std::string_view text, void* self) {
    if (level >= engine::log::Level::Error) static_cast<Monkey*>(self)->_errors.emplace_back(text);
}

void Monkey::WriteLine(std::string_view line) {
    constexpr std::string_view kOpen = "screen_open ", kClose = "screen_close ";
    if (line.starts_with(kOpen)) _open.emplace_back(line.substr(kOpen.size()));
    if (line.starts_with(kClose)) {
        auto it = std::find(_open.rbegin(), _open.rend(), line.substr(kClose.size()));
        if (it != _open.rend()) _open.erase(std::next(it).base());
    }
    if (line == "level_started") _played = true;
    if (line == "level_started" && _wins > 0 && !_failure)
        Fail("UNCOUNTED WIN",
             fmt::format("a new level started with {} won level(s) not counted (PassCount {})", _wins,
                         static_cast<int32_t>(game::GameData::Get().PassCount)));
    if (_next) _next->WriteLine(line);
}

std::string Monkey::OpenScreens() const {
    std::string out;
    for (const auto& s : _open) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

void Monkey::Fail(std::string_view invariant, const std::string& detail) {
    if (_failure) return;
    _failure = fmt::format("monkey: seed {} event {}: {}: {}", _seed, _event, invariant, detail);
}

engine::Vec2 Monkey::Anywhere(const engine::render::DrawList& list) {
    // A margin past the window: a finger sliding off the edge.
    return {static_cast<float>(Uniform(-40, list.Width + 40)),
            static_cast<float>(Uniform(-40, list.Height + 40))};
}

void Monkey::Plan(const engine::render::DrawList& list) {
    ++_event;
    const auto tap = [&](engine::Vec2 p, int32_t id) {
        _script.push_back({PointerEvent{id, PointerPhase::Down, p}});
        for (int i = Below(4); i > 0; --i) _script.emplace_back();  // a tap takes a moment
        _script.push_back({PointerEvent{id, PointerPhase::Up, p}});
    };
    const auto key = [&](Key k, char c) {
        _script.push_back({KeyEvent{k, c, true, false, false}});
        _script.push_back({KeyEvent{k, c, false, false, false}});
    };
    // Now and then the way home; not often, or the monkey would seldom finish a level.
    if (Below(250) == 0) {
        PlanBackProbe();
        return;
    }
    const int kind = Below(100);
    if (kind < 28) {
        tap(Anywhere(list), Below(10) == 0 ? 1 : 0);
    } else if (kind < 60) {
        // Mostly where something can be hit: a button of an open screen or a line's head.
        std::vector<LayoutTarget> targets = LayoutTargets(_played);
        // On a board, half of these go for its lines, so levels are won and the counter moves.
        if (Below(2) == 0 && std::any_of(targets.begin(), targets.end(),
                                         [](const auto& t) { return t.Name.starts_with("line "); })) {
            std::erase_if(targets, [](const auto& t) { return !t.Name.starts_with("line "); });
            // Mostly one that can leave, as a player looking at the board would; the rest bump.
            const game::LineGeneratorScene* board = game::LineGeneratorScene::Instance();
            auto blocked = [&](const LayoutTarget& t) {
                return board && board->Board().CanGo(std::stoi(t.Name.substr(5))) != -1;
            };
            if (board && Below(4) != 0 && !std::all_of(targets.begin(), targets.end(), blocked))
                std::erase_if(targets, blocked);
        }
        engine::Vec2 p = targets.empty() ? Anywhere(list) : targets[Next() % targets.size()].At;
        p.x += static_cast<float>(Uniform(-6, 6));
        p.y += static_cast<float>(Uniform(-6, 6));
        tap(p, 0);
    } else if (kind < 70) {
        const engine::Vec2 from = Anywhere(list), to = Anywhere(list);
        const int steps = 2 + Below(20);
        _script.push_back({PointerEvent{0, PointerPhase::Down, from}});
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            _script.push_back({PointerEvent{0, PointerPhase::Move, from + (to - from) * t}});
        }
        _script.push_back({PointerEvent{0, Below(8) == 0 ? PointerPhase::Cancel : PointerPhase::Up, to}});
    } else if (kind < 75) {
        _script.push_back({WheelEvent{Anywhere(list), static_cast<float>(Uniform(-3, 3))}});
    } else if (kind < 85) {
        static constexpr Key kKeys[] = {
            Key::Escape, Key::Back,  Key::Enter,  Key::Backspace, Key::Left,  Key::Right, Key::Up, Key::Down,
            Key::Tab,    Key::Space, Key::Letter, Key::Letter,    Key::Digit, Key::F1,    Key::F2, Key::F3};
        const Key k = kKeys[Below(static_cast<int>(std::size(kKeys)))];
        const char c = k == Key::Letter  ? static_cast<char>('a' + Below(26))
                       : k == Key::Digit ? static_cast<char>('0' + Below(10))
                                         : '\0';
        key(k, c);
    } else if (kind < 88) {
        static constexpr const char* kTexts[] = {
            "a", "hello",  "42",  "\xc3\xbc", "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80",
            " ", "%s%n{}", "\x7f"};
        _script.push_back({TextEvent{kTexts[Below(static_cast<int>(std::size(kTexts)))]}});
    } else if (kind < 91) {
        _width = 320 + Below(1281);
        _height = 320 + Below(1281);
        _script.emplace_back();
    } else if (kind < 93) {
        // Positions no finger makes, which a replay can hold.
        const float inf = std::numeric_limits<float>::infinity(),
                    nan = std::numeric_limits<float>::quiet_NaN();
        const engine::Vec2 odd[] = {{1e30f, 1e30f}, {-1e30f, 5}, {nan, nan}, {inf, -inf}, {5, -3e9f}};
        tap(odd[Below(static_cast<int>(std::size(odd)))], 0);
    } else {
        // Leave it be: timers, ad answers, animations and countdowns run on.
        for (int i = 20 + Below(120); i > 0; --i) _script.emplace_back();
    }
    for (int i = Below(6); i > 0; --i) _script.emplace_back();
}

void Monkey::PlanBackProbe() {
    _probing = true;
    _presses = 0;
    _home = false;
}

void Monkey::BeforeFrame(engine::input::InputQueue& input, engine::render::DrawList& list) {
    const auto now = std::chrono::steady_clock::now();
    if (_started) {
        // The frame before this one: its step and its drawing.
        const double ms = std::chrono::duration<double, std::milli>(now - _frameStart).count();
        _slowest.push_back({ms, _event});
        std::sort(_slowest.begin(), _slowest.end(), [](const Slow& a, const Slow& b) { return a.Ms > b.Ms; });
        if (_slowest.size() > 5) _slowest.pop_back();
    } else {
        _started = true;
        _width = list.Width;
        _height = list.Height;
        // The back key at home would quit: here it only tells the probe that home is reached.
        engine::ui::EventSystem::Main().Back().SetQuit([this] { _home = true; });
    }
    _frameStart = now;
    ++_frames;
    list.Width = _width;
    list.Height = _height;
    if (Done()) {
        input.quitRequested = true;
        return;
    }
    if (_script.empty() && _probing) {
        if (auto wrong = CheckBackLeadsHome()) {
            Fail("BACK", *wrong);
            input.quitRequested = true;
            return;
        }
    }
    if (_script.empty() && !_probing && _event < _events) Plan(list);
    if (_script.empty()) return;
    for (auto& e : _script.front()) {
        if (const auto* p = std::get_if<PointerEvent>(&e); p && p->phase == PointerPhase::Down && !_tapSent) {
            _tapSent = true;
            _topAtTap = game::NodeManager::TopScreen();
            _downsBefore = engine::ui::EventSystem::Main().Downs();
            _tapAt = p->position;
        }
        input.Push(std::move(e));
    }
    _script.pop_front();
}

std::optional<std::string> Monkey::CheckPopUpAloneTakesTaps() {
    if (!_tapSent) return std::nullopt;
    _tapSent = false;
    const auto& events = engine::ui::EventSystem::Main();
    const auto* top = dynamic_cast<const game::UINode*>(_topAtTap.Get());
    engine::GameObject* hit = events.LastDownHit();
    // No pop-up was up (a page is on top), the tap hit nothing, or it was not taken as a down.
    if (!top || !hit || events.Downs() == _downsBefore) return std::nullopt;
    // Off the window no backdrop reaches: only what a finger on the glass can do counts.
    if (!(_tapAt.x >= 0 && _tapAt.y >= 0 && _tapAt.x < static_cast<float>(_width) &&
          _tapAt.y < static_cast<float>(_height)))
        return std::nullopt;
    const engine::GameObject* root = top->FocusRoot();
    if (!root || hit->IsChildOf(top->Owner())) return std::nullopt;
    // A guide mask lets the tap through its hole to the one control it points at.
    if (const auto* mask = dynamic_cast<const game::ClickMaskNode*>(top))
        if (const engine::ui::RectTransform* target = mask->Target();
            target && hit->IsChildOf(target->Owner()))
            return std::nullopt;
    // Drawn over the pop-up (a tip, a coin): not a screen under it.
    const bool onCanvas = hit->GetComponentInParent<engine::ui::Canvas>() != nullptr;
    if (onCanvas && engine::ui::DrawnAbove(hit, root)) return std::nullopt;
    const auto* under = hit->GetComponentInParent<game::UIBase>();
    return fmt::format("a tap at ({:.0f}, {:.0f}) reached '{}'{} under the topmost pop-up {}", _tapAt.x,
                       _tapAt.y, hit->Name(), under ? " of " + under->ScreenName() : std::string(),
                       top->ScreenName());
}

std::optional<std::string> Monkey::CheckBackLeadsHome() {
    if (_home) {
        _probing = false;
        return std::nullopt;
    }
    if (_presses == kBackPresses) {
        // What one more press does, for whoever follows this up: Home again means the home
        // screen was shown and something hid it before the next press.
        auto& events = engine::ui::EventSystem::Main();
        const bool typing = dynamic_cast<engine::ui::IKeyboardHandler*>(events.Focus()) != nullptr;
        static constexpr const char* kResults[] = {"closed a pop-up", "was refused", "showed home", "quit"};
        const size_t depth = events.Back().Depth();
        const auto result = static_cast<size_t>(events.Back().Press());
        return fmt::format(
            "{} presses of the back key did not lead home (open: {}; back route depth {}; a text field "
            "{}; one more press {})",
            kBackPresses, OpenScreens(), depth, typing ? "has the keys" : "has not the keys",
            kResults[result]);
    }
    ++_presses;
    _script.push_back({KeyEvent{Key::Escape, '\0', true, false, false}});
    _script.push_back({KeyEvent{Key::Escape, '\0', false, false, false}});
    for (int i = 0; i < kFramesAfterBack; ++i) _script.emplace_back();
    return std::nullopt;
}

std::optional<std::string> Monkey::CheckPassCount() {
    const int32_t now = game::GameData::Get().PassCount;
    // Instance() would make one before the play scene does, and the game would use that stray one.
    const auto* manager =
        game::ArrowGameManager::HasInstance() ? game::ArrowGameManager::Instance() : nullptr;
    const bool won = manager && manager->LevelWon();
    if (won && !_wasWon) ++_wins;
    _wasWon = won;
    if (_frames <= 1) {
        // Where this data folder had got to: after a kill, no less than the last level counted.
        _passCount = now;
        std::printf("monkey: start PassCount %d\n", now);
        std::fflush(stdout);
    }
    if (now < _passCount) return fmt::format("PassCount fell from {} to {}", _passCount, now);
    if (now == _passCount) return std::nullopt;
    if (now - _passCount != 1) return fmt::format("PassCount rose from {} to {} at once", _passCount, now);
    if (_wins == 0) return fmt::format("PassCount rose from {} to {} with no level won", _passCount, now);
    --_wins;
    _passCount = now;
    // For scripts/monkey.sh: what a kill must not lose.
    std::printf("monkey: PassCount %d\n", now);
    std::fflush(stdout);
    return std::nullopt;
}

std::optional<std::string> Monkey::CheckNoLoggedError() {
    if (_errors.empty()) return std::nullopt;
    std::string first = _errors.front();
    _errors.clear();
    return first;
}

std::optional<std::string> Monkey::CheckMoney() {
    const double now = game::GameData::Get().CashCount.Value();
    if (!_startCash) {
        _startCash = now - _ledger;  // grants made while the game started count from here
        return std::nullopt;
    }
    const double expected = *_startCash + _ledger;
    // The balance is saved as a float: allow its rounding, never a grant's worth.
    if (std::abs(now - expected) <= 0.5 + std::abs(expected) * 1e-6) return std::nullopt;
    return fmt::format(
        "the balance is {:.0f}, but the start ({:.0f}) and the grants made since add up to {:.0f}", now,
        *_startCash, expected);
}

void Monkey::AfterStep() {
    if (_failure) return;
    if (auto wrong = CheckPassCount()) return Fail("PASSCOUNT", *wrong);
    if (auto wrong = CheckMoney()) return Fail("MONEY", *wrong);
    if (auto wrong = CheckNoLoggedError()) return Fail("LOG ERROR", *wrong);
    if (auto wrong = CheckPopUpAloneTakesTaps()) return Fail("POPUP", *wrong);
}

int Monkey::Finish(bool stoppedFromOutside) {
    if (!_failure && !Done() && !stoppedFromOutside)
        Fail("QUIT", fmt::format("the game ended by itself (open: {})", OpenScreens()));
    if (_failure) {
        std::printf("%s\n", _failure->c_str());
    } else {
        std::printf("monkey: seed %llu: %lld events over %llu frames%s, every invariant held\n",
                    static_cast<unsigned long long>(_seed), static_cast<long long>(_event),
                    static_cast<unsigned long long>(_frames),
                    stoppedFromOutside ? " (stopped by a signal)" : "");
    }
    std::string slow;
    for (const Slow& s : _slowest)
        slow += fmt::format("{}event {} {:.1f} ms", slow.empty() ? "" : ", ", s.Event, s.Ms);
    std::printf("monkey: slowest frames: %s\n", slow.c_str());
    std::fflush(stdout);
    return _failure ? 1 : 0;
}

}  // namespace app
