#include "app/Session.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

#include "engine/render/StateHash.h"
#include "game/save/PrefsStore.h"
#include "game/sdk/core/VynMessageRouter.h"

namespace app {

using engine::input::InputEvent;
using engine::input::Key;
using engine::input::KeyEvent;
using engine::input::PadAxis;
using engine::input::PadAxisEvent;
using engine::input::PadButton;
using engine::input::PadButtonEvent;
using engine::input::PointerEvent;
using engine::input::PointerPhase;
using engine::input::TextEvent;
using engine::input::WheelEvent;
using json = nlohmann::json;

namespace {

constexpr int kFormat = 1;

constexpr std::array<const char*, 4> kPhases{"down", "move", "up", "cancel"};
constexpr std::array<const char*, 17> kKeys{"unknown", "escape", "back", "enter", "backspace", "left",
                                            "right",   "up",     "down", "tab",   "space",     "letter",
                                            "digit",   "f1",     "f2",   "f3",    "shift"};
constexpr std::array<const char*, 12> kPadButtons{
    "a",       "b",         "x",         "y",         "back", "start", "left_shoulder", "right_shoulder",
    "dpad_up", "dpad_down", "dpad_left", "dpad_right"};
constexpr std::array<const char*, 2> kPadAxes{"left_x", "left_y"};

template <size_t N>
std::optional<size_t> IndexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return i;
    return std::nullopt;
}

json StoreJson(const StoreImage& image) {
    json out = json::array();
    for (const auto& [key, value] : image) {
        if (const auto* i = std::get_if<int32_t>(&value)) out.push_back({key, "int", *i});
        if (const auto* f = std::get_if<float>(&value)) out.push_back({key, "float", *f});
        if (const auto* s = std::get_if<std::string>(&value)) out.push_back({key, "string", *s});
    }
    return out;
}

StoreImage StoreFromJson(const json& j) {
    StoreImage image;
    for (const auto& row : j.get_ref<const json::array_t&>()) {
        const std::string& key = row.at(0).get_ref<const std::string&>();
        const std::string& kind = row.at(1).get_ref<const std::string&>();
        if (kind == "int")
            image[key] = row.at(2).get<int32_t>();
        else if (kind == "float")
            image[key] = row.at(2).get<float>();
        else if (kind == "string")
            image[key] = row.at(2).get<std::string>();
        else
            throw std::runtime_error("unknown kind \"" + kind + "\" of stored key " + key);
    }
    return image;
}

json Text(const TarvoSDK::VynText& t) {
    return t ? json(*t) : json(nullptr);
}
TarvoSDK::VynText Text(const json& j) {
    if (j.is_null()) return std::nullopt;
    return j.get<std::string>();
}

std::string ValueText(const StoredValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
    return json(std::get<std::string>(v)).dump();
}

}  // namespace

StoreImage ReadStore() {
    StoreImage image;
    for (const std::string& key : game::PrefsStore::Keys()) {
        auto kind = game::PrefsStore::KindOf(key);
        if (!kind) continue;
        switch (*kind) {
            case game::PrefsStore::Kind::Integer:
                if (auto v = game::PrefsStore::GetInt(key)) image[key] = *v;
                break;
            case game::PrefsStore::Kind::Float:
                if (auto v = game::PrefsStore::GetFloat(key)) image[key] = *v;
                break;
            case game::PrefsStore::Kind::String:
                if (auto v = game::PrefsStore::GetString(key)) image[key] = *v;
                break;
        }
    }
    return image;
}

void WriteStore(const StoreImage& image) {
    for (const std::string& key : game::PrefsStore::Keys())
        if (!image.contains(key)) game::PrefsStore::DeleteKey(key);
    for (const auto& [key, value] : image) {
        if (const auto* i = std::get_if<int32_t>(&value)) game::PrefsStore::SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) game::PrefsStore::SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) game::PrefsStore::SetString(key, *s);
    }
}

std::vector<std::string> CompareStores(const StoreImage& recorded, const StoreImage& replayed) {
    std::vector<std::string> out;
    for (const auto& [key, value] : recorded) {
        auto it = replayed.find(key);
        if (it == replayed.end())
            out.push_back(key + ": only in the recording");
        else if (it->second != value)
            out.push_back(
                fmt::format("{}: recorded {}, replayed {}", key, ValueText(value), ValueText(it->second)));
    }
    for (const auto& [key, value] : replayed)
        if (!recorded.contains(key)) out.push_back(key + ": only in the replay");
    return out;
}

uint64_t PictureDigest(const engine::render::DrawList& list) {
    using namespace engine::render;
    StateHash h;
    h.Add(list.Width);
    h.Add(list.Height);
    h.Add(list.ClearColor);
    for (const Item& item : list.Items()) {
        h.Add(static_cast<int>(item.kind));
        switch (item.kind) {
            case Kind::Sprite: {
                const SpriteCmd& c = list.Sprite(item.index);
                h.Add(list.String(c.sprite));
                h.Add(c.center);
                h.Add(c.size);
                h.Add(c.rotation);
                h.Add(c.color);
                h.Add(static_cast<int>(c.fill));
                h.Add(c.fillAmount);
                break;
            }
            case Kind::Shape: {
                const ShapeCmd& c = list.Shape(item.index);
                h.Add(static_cast<int>(c.kind));
                h.Add(c.center);
                h.Add(c.size);
                h.Add(c.rotation);
                h.Add(c.cornerRadius);
                h.Add(c.outline);
                h.Add(c.points);
                h.Add(c.innerRatio);
                h.Add(c.color);
                h.Add(c.color2);
                h.Add(c.gradient);
                h.Add(c.fillAmount);
                h.Add(c.blur);
                break;
            }
            case Kind::Polyline: {
                const PolylineCmd& c = list.Polyline(item.index);
                h.Add(list.Points(c.points));
                h.Add(c.startWidth);
                h.Add(c.endWidth);
                for (const ColorKey& k : list.ColorKeys(c.colorKeys)) {
                    h.Add(k.color);
                    h.Add(k.time);
                }
                for (const AlphaKey& k : list.AlphaKeys(c.alphaKeys)) {
                    h.Add(k.alpha);
                    h.Add(k.time);
                }
                h.Add(c.startColor);
                h.Add(c.endColor);
                h.Add(c.cornerVertices);
                h.Add(c.capVertices);
                h.Add(c.loop);
                break;
            }
            case Kind::Text: {
                const TextCmd& c = list.Text(item.index);
                for (const TextRun& r : list.Runs(c.runs)) {
                    h.Add(list.TextOf(r.text));
                    h.Add(r.color);
                    h.Add(r.bold);
                }
                h.Add(engine::Vec2{c.box.x, c.box.y});
                h.Add(engine::Vec2{c.box.w, c.box.h});
                h.Add(c.fontSize);
                h.Add(static_cast<int>(c.hAlign));
                h.Add(static_cast<int>(c.vAlign));
                h.Add(c.wrap);
                h.Add(c.lineSpacing);
                h.Add(c.rotation);
                h.Add(c.minFontSize);
                h.Add(std::string_view(c.language));
                break;
            }
            case Kind::Mask: {
                const MaskCmd& c = list.Mask(item.index);
                h.Add(c.color);
                h.Add(static_cast<int>(c.hole));
                h.Add(c.center);
                h.Add(c.size);
                h.Add(c.cornerRadius);
                break;
            }
            case Kind::Clip: {
                const ClipCmd& c = list.Clip(item.index);
                h.Add(engine::Vec2{c.rect.x, c.rect.y});
                h.Add(engine::Vec2{c.rect.w, c.rect.h});
                h.Add(c.pop);
                break;
            }
            case Kind::Group: {
                // Group ids and versions count cache rebuilds, which differ between runs that
                // draw different frames: only the nesting is part of the picture.
                h.Add(list.Group(item.index).end);
                break;
            }
        }
    }
    return h.Value();
}

// Recording

SessionRecorder::SessionRecorder(const std::filesystem::path& file) : _out(file, std::ios::trunc) {}

SessionRecorder::~SessionRecorder() {
    _out.flush();
}

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& file,
                                                       const SessionStart& start, std::string& error) {
    std::unique_ptr<SessionRecorder> r(new SessionRecorder(file));
    if (!r->_out) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    json head = {{"clearway_session", kFormat}, {"step", start.Step},
                 {"width", start.Width},        {"height", start.Height},
                 {"level", start.Level},        {"test_scene", start.TestScene},
                 {"language", start.Language},  {"country", start.Country},
                 {"seed", start.Seed},          {"store", StoreJson(ReadStore())}};
    r->Line(head.dump());
    r->_width = start.Width;
    r->_height = start.Height;
    return r;
}

void SessionRecorder::Line(const std::string& text) {
    _out << text << '\n';
}

void SessionRecorder::Frame(uint64_t frame, const engine::input::InputQueue& input, int width, int height) {
    if (width != _width || height != _height) {
        Line(json{{"f", frame}, {"view", {width, height}}}.dump());
        _width = width;
        _height = height;
    }
    for (const InputEvent& e : input.events) {
        json line = {{"f", frame}};
        if (const auto* p = std::get_if<PointerEvent>(&e))
            line["pointer"] = {p->pointerId, kPhases.at(static_cast<size_t>(p->phase)), p->position.x,
                               p->position.y};
        else if (const auto* w = std::get_if<WheelEvent>(&e))
            line["wheel"] = {w->position.x, w->position.y, w->delta};
        else if (const auto* k = std::get_if<KeyEvent>(&e))
            line["key"] = {kKeys.at(static_cast<size_t>(k->key)),
                           std::string(k->character ? 1 : 0, k->character), k->down, k->ctrl, k->shift};
        else if (const auto* t = std::get_if<TextEvent>(&e))
            line["text"] = t->utf8;
        else if (const auto* b = std::get_if<PadButtonEvent>(&e))
            line["pad"] = {kPadButtons.at(static_cast<size_t>(b->button)), b->down};
        else if (const auto* a = std::get_if<PadAxisEvent>(&e))
            line["axis"] = {kPadAxes.at(static_cast<size_t>(a->axis)), a->value};
        Line(line.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    if (input.quitRequested) Line(json{{"f", frame}, {"quit", true}}.dump());
}

void SessionRecorder::HostAnswer(uint64_t frame, const TarvoSDK::VynHostMessage& m) {
    Line(json{{"f", frame}, {"answer", {m.ObjectName, m.MethodName, Text(m.Payload)}}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

void SessionRecorder::HostCall(uint64_t frame, const std::string& method, const TarvoSDK::VynHostResult& r) {
    Line(json{{"f", frame}, {"call", {method, Text(r.Value), Text(r.Error)}}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

void SessionRecorder::Finish(uint64_t lastFrame, const engine::render::DrawList& last) {
    if (_finished) return;
    _finished = true;
    Line(json{{"end", lastFrame},
              {"width", last.Width},
              {"height", last.Height},
              {"picture", fmt::format("{:016x}", PictureDigest(last))},
              {"store", StoreJson(ReadStore())}}
             .dump(-1, ' ', false, json::error_handler_t::replace));
    _out.flush();
}

TarvoSDK::VynHostResult RecordingHost::Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                            const TarvoSDK::VynText& jsonParams) {
    TarvoSDK::VynHostResult result =
        _inner ? _inner->Call(method, requestId, jsonParams) : TarvoSDK::VynHostResult::Failed("no host");
    _recorder.HostCall(_frame, method, result);
    return result;
}

// Replay

std::unique_ptr<SessionReplay> SessionReplay::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the recording " + file.string();
        return nullptr;
    }
    auto r = std::make_unique<SessionReplay>();
    std::string text;
    size_t lineNo = 0;
    try {
        while (std::getline(in, text)) {
            ++lineNo;
            if (text.empty()) continue;
            json j = json::parse(text);
            if (lineNo == 1) {
                if (!j.contains("clearway_session") || j.at("clearway_session").get<int>() != kFormat)
                    throw std::runtime_error("not a session recording of this version");
                SessionStart& s = r->_start;
                s.Step = j.at("step").get<double>();
                if (!(s.Step > 0 && s.Step <= 0.1)) throw std::runtime_error("the step is not in (0, 0.1] s");
                s.Width = j.at("width").get<int>();
                s.Height = j.at("height").get<int>();
                if (s.Width < 64 || s.Height < 64 || s.Width > 8192 || s.Height > 8192)
                    throw std::runtime_error("the window size is out of range");
                s.Level = j.value("level", 0);
                s.TestScene = j.value("test_scene", false);
                s.Language = j.value("language", "");
                s.Country = j.value("country", "");
                s.Seed = j.value("seed", uint64_t{0});
                r->_startStore = StoreFromJson(j.at("store"));
                r->_finalWidth = s.Width;
                r->_finalHeight = s.Height;
                continue;
            }
            if (j.contains("end")) {
                r->_lastFrame = j.at("end").get<uint64_t>();
                r->_picture = std::stoull(j.at("picture").get<std::string>(), nullptr, 16);
                r->_endStore = StoreFromJson(j.at("store"));
                r->_finalWidth = j.value("width", r->_finalWidth);
                r->_finalHeight = j.value("height", r->_finalHeight);
                r->_hasEnd = true;
                continue;
            }
            const uint64_t f = j.at("f").get<uint64_t>();
            FrameData& frame = r->_frames[f];
            if (j.contains("view")) {
                frame.Width = j.at("view").at(0).get<int>();
                frame.Height = j.at("view").at(1).get<int>();
            } else if (j.contains("pointer")) {
                const json& p = j.at("pointer");
                auto phase = IndexOf(kPhases, p.at(1).get<std::string>());
                if (!phase) throw std::runtime_error("unknown pointer phase");
                frame.Events.push_back(PointerEvent{p.at(0).get<int32_t>(),
                                                    static_cast<PointerPhase>(*phase),
                                                    {p.at(2).get<float>(), p.at(3).get<float>()}});
            } else if (j.contains("wheel")) {
                const json& w = j.at("wheel");
                frame.Events.push_back(
                    WheelEvent{{w.at(0).get<float>(), w.at(1).get<float>()}, w.at(2).get<float>()});
            } else if (j.contains("key")) {
                const json& k = j.at("key");
                auto key = IndexOf(kKeys, k.at(0).get<std::string>());
                if (!key) throw std::runtime_error("unknown key");
                const std::string c = k.at(1).get<std::string>();
                frame.Events.push_back(KeyEvent{static_cast<Key>(*key), c.empty() ? '\0' : c[0],
                                                k.at(2).get<bool>(), k.at(3).get<bool>(),
                                                k.at(4).get<bool>()});
            } else if (j.contains("text")) {
                frame.Events.push_back(TextEvent{j.at("text").get<std::string>()});
            } else if (j.contains("pad")) {
                const json& b = j.at("pad");
                auto button = IndexOf(kPadButtons, b.at(0).get<std::string>());
                if (!button) throw std::runtime_error("unknown controller button");
                frame.Events.push_back(PadButtonEvent{static_cast<PadButton>(*button), b.at(1).get<bool>()});
            } else if (j.contains("axis")) {
                const json& a = j.at("axis");
                auto axis = IndexOf(kPadAxes, a.at(0).get<std::string>());
                if (!axis) throw std::runtime_error("unknown controller axis");
                frame.Events.push_back(PadAxisEvent{static_cast<PadAxis>(*axis), a.at(1).get<float>()});
            } else if (j.contains("quit")) {
                frame.Quit = true;
            } else if (j.contains("answer")) {
                const json& a = j.at("answer");
                frame.Answers.push_back(
                    {a.at(0).get<std::string>(), a.at(1).get<std::string>(), Text(a.at(2))});
            } else if (j.contains("call")) {
                const json& c = j.at("call");
                r->_calls.push_back({c.at(0).get<std::string>(), {Text(c.at(1)), Text(c.at(2))}});
            } else {
                throw std::runtime_error("a line of no known kind");
            }
        }
    } catch (const std::exception& e) {
        error = fmt::format("{} line {}: {}", file.string(), lineNo, e.what());
        return nullptr;
    }
    if (lineNo == 0) {
        error = file.string() + " is empty";
        return nullptr;
    }
    return r;
}

uint64_t SessionReplay::FramesToPlay() const {
    if (_hasEnd) return _lastFrame;
    return _frames.empty() ? 1 : _frames.rbegin()->first;
}

void SessionReplay::Frame(uint64_t frame, engine::input::InputQueue& input, int& width, int& height) {
    input.Clear();
    input.quitRequested = false;
    // Sizes stand until the next change.
    auto it = _frames.find(frame);
    if (it == _frames.end()) return;
    const FrameData& d = it->second;
    if (d.Width > 0) {
        width = d.Width;
        height = d.Height;
    }
    for (const auto& e : d.Events) input.Push(e);
    for (const auto& m : d.Answers) TarvoSDK::VynMessageRouter::Post(m.ObjectName, m.MethodName, m.Payload);
}

TarvoSDK::VynHostResult SessionReplay::NextCall(const std::string& method) {
    if (_nextCall >= _calls.size())
        return TarvoSDK::VynHostResult::Failed("the replay made more host calls than the recording");
    const Call& c = _calls[_nextCall++];
    if (c.Method != method)
        return TarvoSDK::VynHostResult::Failed("the replay called " + method +
                                               " where the recording called " + c.Method);
    return c.Result;
}

std::vector<std::string> SessionReplay::CompareEnd(const StoreImage& store,
                                                   const engine::render::DrawList& last) const {
    std::vector<std::string> out;
    if (!_hasEnd) return {"the recording has no end line: nothing to compare"};
    out = CompareStores(_endStore, store);
    if (PictureDigest(last) != _picture) out.push_back("the last picture differs");
    return out;
}

}  // namespace app
