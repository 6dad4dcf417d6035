/*
 * Records a run as JSON, one object a line, and plays it back. The first line holds the start
 * settings and the store, the following ones carry input, host answers and host calls, and the end
 * line holds the final store and a digest of the last picture. SessionRecorder writes them, with
 * RecordingHost passing it the result of each host call. SessionReplay::Load reads the file whole;
 * Frame then hands out input and answers by frame number, while NextCall hands out call results in
 * file order. CompareEnd finally sets the replay's store and picture against the recorded ones.
 */
#include "app/Session.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// Goes into the header line, and Load refuses a file with any other number, so a change to the
// line layout that old readers would misread needs a new number here.
constexpr int kFormat = 1;

// In this table and the three after it a name's position is the numeric value of its enumerator.
// The recorder indexes by the enum and the loader casts the found index back: phase 2 is written
// as "up", and "up" is found at 2. The order must therefore follow the enums, and a name inserted
// in the middle changes what the enum values after it are called. An enumerator past the end of
// its table makes at() throw while recording.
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
    // One side of the comparison is a std::string, so the characters are compared, not the
    // pointers.
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return i;
    return std::nullopt;
}

// Each entry becomes [key, kind, value]. The kind is written out because a JSON number alone does
// not say whether the store held an int or a float. A float widens to a double here and narrows
// back to the same float on reading.
json StoreJson(const StoreImage& image) {
    json out = json::array();
    for (const auto& [key, value] : image) {
        if (const auto* i = std::get_if<int32_t>(&value)) out.push_back({key, "int", *i});
        if (const auto* f = std::get_if<float>(&value)) out.push_back({key, "float", *f});
        if (const auto* s = std::get_if<std::string>(&value)) out.push_back({key, "string", *s});
    }
    return out;
}

// The reverse of StoreJson. A row of the wrong shape makes get_ref or at() throw json's own
// exception, while a bad integer or an unknown kind throws runtime_error; StoreField words the two
// differently. When a key occurs twice, the later row wins.
StoreImage StoreFromJson(const json& j) {
    StoreImage image;
    for (const auto& row : j.get_ref<const json::array_t&>()) {
        const std::string& key = row.at(0).get_ref<const std::string&>();
        const std::string& kind = row.at(1).get_ref<const std::string&>();
        // The range is tested on the 64-bit value before it is narrowed: 2147483648 is refused
        // here instead of turning into -2147483648. A number with a fraction part, even 3.0, is
        // not an integer to the parser and is refused too.
        if (kind == "int" && !(row.at(2).is_number_integer() && row.at(2).get<int64_t>() >= INT32_MIN &&
                               row.at(2).get<int64_t>() <= INT32_MAX))
            throw std::runtime_error("the stored integer " + key + " is not a 32-bit whole number");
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

// A text that is absent becomes null, which keeps it apart from a text that is present but has no
// characters.
json Text(const TarvoSDK::VynText& t) {
    return t ? json(*t) : json(nullptr);
}
// The way back from null or a string. Any other type throws, and Load adds the file and line to
// the message.
TarvoSDK::VynText Text(const json& j) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) throw std::runtime_error("a host text that is neither text nor null: " + j.dump());
    return j.get<std::string>();
}

// Only for messages. A float prints in the shortest form that reads back to the same value, so two
// different floats do not look alike; a string is quoted and escaped, so spaces and control
// characters in it can be seen.
std::string ValueText(const StoredValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
    return json(std::get<std::string>(v)).dump();
}

}  // namespace

// Takes a snapshot of the whole store. Each value is read with the getter of its own kind, because
// the variant's alternative is what StoreJson and WriteStore later go by. A key without a kind or
// a value is left out rather than given a default, so a comparison can tell a missing key from a
// zero.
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
    // Keys that the image lacks are deleted first, so the store ends up with the image's keys
    // alone. A leftover one could steer the replay differently and would be reported by
    // CompareStores as present only in the replay.
    for (const std::string& key : game::PrefsStore::Keys())
        if (!image.contains(key)) game::PrefsStore::DeleteKey(key);
    for (const auto& [key, value] : image) {
        if (const auto* i = std::get_if<int32_t>(&value)) game::PrefsStore::SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) game::PrefsStore::SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) game::PrefsStore::SetString(key, *s);
    }
}

// An empty result means the stores agree. The first pass finds missing and changed keys, the
// second those that only the replay has. Variants differ when their kinds differ, so an int 1 and
// a float 1 do not match.
std::vector<std::string> CompareStores(const StoreImage& recorded, const StoreImage& replayed) {
    std::vector<std::string> out;
    for (const auto& [key, value] : recorded) {
        auto it = replayed.find(key);
        if (it == replayed.end())
            out.push_back("the saved state at " + key + ": only in the recording");
        else if (it->second != value)
            out.push_back(fmt::format("the saved state at {}: recorded {}, replayed {}", key,
                                      ValueText(value), ValueText(it->second)));
    }
    for (const auto& [key, value] : replayed)
        if (!recorded.contains(key)) out.push_back("the saved state at " + key + ": only in the replay");
    return out;
}

// Two lists give the same digest when they would draw the same things in the same order. Strings,
// points, runs and keys are hashed by the content the list returns for them, not by the references
// the commands hold. The fields and their order are part of the recording format in effect:
// adding, dropping or moving one changes the digest, and recordings made before no longer match.
uint64_t PictureDigest(const engine::render::DrawList& list) {
    using namespace engine::render;
    // Size and clear colour are hashed before the items, so even lists without items differ when
    // the window or the background does.
    StateHash h;
    h.Add(list.Width);
    h.Add(list.Height);
    h.Add(list.ClearColor);
    for (const Item& item : list.Items()) {
        // The kind leads each item, so commands of two kinds that happen to hold the same numbers
        // still hash differently.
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

// Writes no end line; that is left to Finish. A recording that stops without it can still be
// played, up to the last frame that has a line.
SessionRecorder::~SessionRecorder() {
    _out.flush();
}

// Writes the header at once, with the store as it stands at this moment, so the call belongs after
// the store is set up and before the run changes it. On failure the result is null and error holds
// the message.
std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& file,
                                                       const SessionStart& start, std::string& error) {
    std::unique_ptr<SessionRecorder> r(new SessionRecorder(file));
    if (!r->_out) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    // Load insists on step, width, height and store, and gives the other settings a default when
    // they are absent.
    json head = {{"clearway_session", kFormat}, {"step", start.Step},
                 {"width", start.Width},        {"height", start.Height},
                 {"level", start.Level},        {"test_scene", start.TestScene},
                 {"language", start.Language},  {"country", start.Country},
                 {"seed", start.Seed},          {"store", StoreJson(ReadStore())}};
    r->Line(head.dump());
    // A full disk or /dev/full takes the open but not the first write.
    if (!r->_out.flush()) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    // The header already states this size, so Frame writes a view line only once the window
    // departs from it.
    r->_width = start.Width;
    r->_height = start.Height;
    return r;
}

// A dump without indentation escapes line breaks inside strings, so an object never spreads over
// two lines; Load, which reads line by line, depends on that.
void SessionRecorder::Line(const std::string& text) {
    _out << text << '\n';
}

// A frame with no input and an unchanged size leaves no line, so a gap in the frame numbers means
// that nothing came in.
void SessionRecorder::Frame(uint64_t frame, const engine::input::InputQueue& input, int width, int height) {
    if (width != _width || height != _height) {
        Line(json{{"f", frame}, {"view", {width, height}}}.dump());
        _width = width;
        _height = height;
    }
    for (const InputEvent& e : input.events) {
        json line = {{"f", frame}};
        // The values in these arrays are known by position, and Load picks them out by the same
        // indexes, so a new value can only be added at the end. A key's character is stored as
        // text: the zero character becomes a string of length 0, which Load turns back into '\0'.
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
        // With replace, bytes that are not valid UTF-8 come out as the replacement character. The
        // default handler would throw in the middle of a frame, for instance on a key character
        // that is one lone byte of a longer sequence.
        Line(line.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    // The quit request is a flag on the queue and not one of its events, so it needs a line of its
    // own.
    if (input.quitRequested) Line(json{{"f", frame}, {"quit", true}}.dump());
    // Each frame reaches the file, so a crash keeps the session up to it and a full disk shows at once.
    _out.flush();
}

// Not flushed here: the line reaches the file at the latest with the next Frame or with Finish.
void SessionRecorder::HostAnswer(uint64_t frame, const TarvoSDK::VynHostMessage& m) {
    Line(json{{"f", frame}, {"answer", {m.ObjectName, m.MethodName, Text(m.Payload)}}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

// Keeps the method and what came back, not the parameters, so a replay can notice a call to
// another method but not one with other arguments.
void SessionRecorder::HostCall(uint64_t frame, const std::string& method, const TarvoSDK::VynHostResult& r) {
    Line(json{{"f", frame}, {"call", {method, Text(r.Value), Text(r.Error)}}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

void SessionRecorder::Finish(uint64_t lastFrame, const engine::render::DrawList& last) {
    // Finish closes the stream, so a second call must do nothing.
    if (_finished) return;
    _finished = true;
    // This line has "end" in place of "f", which is how Load tells it from a frame's line. The
    // digest is padded to 16 hex digits: 255 is written as 00000000000000ff and reads back as 255.
    Line(json{{"end", lastFrame},
              {"width", last.Width},
              {"height", last.Height},
              {"picture", fmt::format("{:016x}", PictureDigest(last))},
              {"store", StoreJson(ReadStore())}}
             .dump(-1, ' ', false, json::error_handler_t::replace));
    _out.flush();
    _out.close();
}

TarvoSDK::VynHostResult RecordingHost::Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                            const TarvoSDK::VynText& jsonParams) {
    // Without an inner host the call fails, and that failure is recorded like any other result, so
    // the replay receives it as well. The caller gets the result unchanged.
    TarvoSDK::VynHostResult result =
        _inner ? _inner->Call(method, requestId, jsonParams) : TarvoSDK::VynHostResult::Failed("no host");
    _recorder.HostCall(_frame, method, result);
    return result;
}

// Replay

namespace {

// A fault in one field of a recording's line: the message names the field.
struct BadField : std::runtime_error {
    BadField(const std::string& field, const std::string& what)
        : std::runtime_error("field \"" + field + "\" " + what) {}
};

// The reference points into j and is good only as long as j is.
const json& Need(const json& j, const char* field) {
    if (!j.is_object() || !j.contains(field)) throw BadField(field, "is missing");
    return j.at(field);
}

// A value of the field (or of one of its elements), its json type error renamed after it.
template <class T>
T As(const json& v, const char* field) {
    // get converts between number types without complaint (1.5 read as an int gives 1), so only a
    // value of another kind lands in the handler. Frame numbers, sizes and the level go through
    // Whole for that reason.
    try {
        return v.get<T>();
    } catch (const json::exception&) {
        throw BadField(field, "has a value of the wrong type: " + v.dump());
    }
}

template <class T>
T Field(const json& j, const char* field) {
    return As<T>(Need(j, field), field);
}

const json& Element(const json& v, size_t i, const char* field) {
    // The array test is needed besides the size: json gives a bare number the size 1, so index 0
    // would pass, and at() would then throw an error that does not name the field.
    if (!v.is_array() || i >= v.size()) throw BadField(field, "has too few elements");
    return v.at(i);
}

// An integer in [lo, hi], read without the wrap-around an unsigned conversion gives to -5.
int64_t Whole(const json& v, const char* field, int64_t lo, int64_t hi) {
    // The parser stores whole numbers without a minus sign as unsigned and negative ones as
    // signed, hence two branches. The limit hi must not be negative, as it is cast to unsigned for
    // the comparison.
    bool fits = false;
    int64_t n = 0;
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        fits = u <= static_cast<uint64_t>(hi);
        // Capped so that the cast stays in range. For 18446744073709551615 fits is already false,
        // and n becomes INT64_MAX instead of -1.
        n = static_cast<int64_t>(std::min<uint64_t>(u, static_cast<uint64_t>(INT64_MAX)));
    } else if (v.is_number_integer()) {
        n = v.get<int64_t>();
        fits = true;
    } else {
        throw BadField(field, "is not a whole number: " + v.dump());
    }
    // The message shows the value as it stands in the file, not the capped n. A frame number of -5
    // comes through the signed branch and fails on n < lo.
    if (!fits || n < lo || n > hi)
        throw BadField(field, fmt::format("is {}, outside {}..{}", v.dump(), lo, hi));
    return n;
}

// The pixel size of a picture, as the command line allows it.
int Side(const json& v, const char* field) {
    return static_cast<int>(Whole(v, field, 64, 8192));
}

StoreImage StoreField(const json& line) {
    // Stays outside the try: the handlers below would catch the BadField for a missing store and
    // wrap its message a second time.
    const json& store = Need(line, "store");
    try {
        return StoreFromJson(store);
    } catch (const json::exception&) {
        // This handler has to come first, since json's exceptions are std::exceptions too and the
        // next one would take them with the library's wording.
        throw BadField("store", "has an entry that is not [key, kind, value]");
    } catch (const std::exception& e) {
        throw BadField("store", std::string("has ") + e.what());
    }
}

float Coordinate(const json& v, const char* field) {
    // Tested first because get<float> would also accept true and read it as 1.
    if (!v.is_number()) throw BadField(field, "has a coordinate that is not a number: " + v.dump());
    return v.get<float>();
}

}  // namespace

// Checks the whole file before anything is played. The first fault ends the reading, drops what
// was read so far and returns null, with the place and the reason in error.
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
            // Blank lines are counted though skipped, so the number in a message is the one an
            // editor shows.
            ++lineNo;
            if (text.empty()) continue;
            json j = json::parse(text);
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            if (lineNo == 1) {
                if (!j.contains("clearway_session") || j.at("clearway_session") != kFormat)
                    throw std::runtime_error("not a session recording of this version");
                SessionStart& s = r->_start;
                s.Step = Field<double>(j, "step");
                if (!(s.Step > 0 && s.Step <= 0.1)) throw BadField("step", "is not in (0, 0.1] s");
                s.Width = Side(Need(j, "width"), "width");
                s.Height = Side(Need(j, "height"), "height");
                // 0: the level the store holds.
                s.Level = j.contains("level")
                              ? static_cast<int>(Whole(j.at("level"), "level", 0, SessionReplay::kMaxLevel))
                              : 0;
                // An optional setting may be absent, but one that is present with the wrong type
                // is still an error.
                s.TestScene = j.contains("test_scene") ? Field<bool>(j, "test_scene") : false;
                s.Language = j.contains("language") ? Field<std::string>(j, "language") : "";
                s.Country = j.contains("country") ? Field<std::string>(j, "country") : "";
                s.Seed = j.contains("seed") ? Field<uint64_t>(j, "seed") : 0;
                r->_startStore = StoreField(j);
                // The starting size stands in as the final one for an end line that gives no size.
                r->_finalWidth = s.Width;
                r->_finalHeight = s.Height;
                continue;
            }
            if (j.contains("end")) {
                r->_lastFrame = static_cast<uint64_t>(Whole(j.at("end"), "end", 0, SessionReplay::kMaxFrame));
                const std::string picture = Field<std::string>(j, "picture");
                // stoull stops quietly at the first character that is not a digit: "12zz" gives
                // 0x12 with used at 2, and the length of 4 exposes it. Text without digits or
                // beyond 64 bits throws, and setting used to 0 brings both to the same error.
                size_t used = 0;
                try {
                    r->_picture = std::stoull(picture, &used, 16);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used == 0 || used != picture.size()) throw BadField("picture", "is not a hex digest");
                r->_endStore = StoreField(j);
                r->_finalWidth = j.contains("width") ? Side(j.at("width"), "width") : r->_finalWidth;
                r->_finalHeight = j.contains("height") ? Side(j.at("height"), "height") : r->_finalHeight;
                r->_hasEnd = true;
                continue;
            }
            const uint64_t f = static_cast<uint64_t>(Whole(Need(j, "f"), "f", 0, SessionReplay::kMaxFrame));
            // Lines with the same number add to one entry, and their events keep the file's order.
            // The entry is made for a call line as well, so a frame with nothing but host calls
            // still counts in FramesToPlay.
            FrameData& frame = r->_frames[f];
            // The first key found decides the kind of line, and a line with none of them is an
            // error rather than skipped.
            if (j.contains("view")) {
                const json& v = j.at("view");
                frame.Width = Side(Element(v, 0, "view"), "view");
                frame.Height = Side(Element(v, 1, "view"), "view");
            } else if (j.contains("pointer")) {
                const json& p = j.at("pointer");
                auto phase = IndexOf(kPhases, As<std::string>(Element(p, 1, "pointer"), "pointer"));
                if (!phase) throw BadField("pointer", "has an unknown pointer phase");
                frame.Events.push_back(PointerEvent{As<int32_t>(Element(p, 0, "pointer"), "pointer"),
                                                    static_cast<PointerPhase>(*phase),
                                                    {Coordinate(Element(p, 2, "pointer"), "pointer"),
                                                     Coordinate(Element(p, 3, "pointer"), "pointer")}});
            } else if (j.contains("wheel")) {
                const json& w = j.at("wheel");
                frame.Events.push_back(WheelEvent{{Coordinate(Element(w, 0, "wheel"), "wheel"),
                                                   Coordinate(Element(w, 1, "wheel"), "wheel")},
                                                  Coordinate(Element(w, 2, "wheel"), "wheel")});
            } else if (j.contains("key")) {
                const json& k = j.at("key");
                auto key = IndexOf(kKeys, As<std::string>(Element(k, 0, "key"), "key"));
                if (!key) throw BadField("key", "has an unknown key");
                const std::string c = As<std::string>(Element(k, 1, "key"), "key");
                frame.Events.push_back(KeyEvent{
                    static_cast<Key>(*key), c.empty() ? '\0' : c[0], As<bool>(Element(k, 2, "key"), "key"),
                    As<bool>(Element(k, 3, "key"), "key"), As<bool>(Element(k, 4, "key"), "key")});
            } else if (j.contains("text")) {
                frame.Events.push_back(TextEvent{Field<std::string>(j, "text")});
            } else if (j.contains("pad")) {
                const json& b = j.at("pad");
                auto button = IndexOf(kPadButtons, As<std::string>(Element(b, 0, "pad"), "pad"));
                if (!button) throw BadField("pad", "has an unknown controller button");
                frame.Events.push_back(
                    PadButtonEvent{static_cast<PadButton>(*button), As<bool>(Element(b, 1, "pad"), "pad")});
            } else if (j.contains("axis")) {
                const json& a = j.at("axis");
                auto axis = IndexOf(kPadAxes, As<std::string>(Element(a, 0, "axis"), "axis"));
                if (!axis) throw BadField("axis", "has an unknown controller axis");
                frame.Events.push_back(
                    PadAxisEvent{static_cast<PadAxis>(*axis), Coordinate(Element(a, 1, "axis"), "axis")});
            } else if (j.contains("quit")) {
                frame.Quit = true;
            } else if (j.contains("answer")) {
                const json& a = j.at("answer");
                frame.Answers.push_back({As<std::string>(Element(a, 0, "answer"), "answer"),
                                         As<std::string>(Element(a, 1, "answer"), "answer"),
                                         Text(Element(a, 2, "answer"))});
            } else if (j.contains("call")) {
                const json& c = j.at("call");
                // Calls go into one list for the whole run, not under their frame, because
                // NextCall goes by order alone.
                r->_calls.push_back({As<std::string>(Element(c, 0, "call"), "call"),
                                     {Text(Element(c, 1, "call")), Text(Element(c, 2, "call"))}});
            } else {
                throw std::runtime_error("a line of no known kind");
            }
        }
    } catch (const std::exception& e) {
        error = fmt::format("{} line {}: {}", file.string(), lineNo, e.what());
        return nullptr;
    }
    // Only a file in which getline found no line at all gets here. A header on its own is a valid
    // recording.
    if (lineNo == 0) {
        error = file.string() + " is empty";
        return nullptr;
    }
    return r;
}

// Without an end line the highest frame number with a line is the last: entries at 3 and 120 give
// 120. With no entries at all, one frame is played.
uint64_t SessionReplay::FramesToPlay() const {
    if (_hasEnd) return _lastFrame;
    return _frames.empty() ? 1 : _frames.rbegin()->first;
}

// Whatever the queue held is thrown away first, so live input does not mix with the recorded. The
// caller keeps width and height from frame to frame, and they are touched only when the size
// changes.
void SessionReplay::Frame(uint64_t frame, engine::input::InputQueue& input, int& width, int& height) {
    input.Clear();
    input.quitRequested = false;
    // Sizes stand until the next change.
    auto it = _frames.find(frame);
    if (it == _frames.end()) return;
    const FrameData& d = it->second;
    // Side lets no size below 64 through, so zero is free to mean that this frame has no view
    // line.
    if (d.Width > 0) {
        width = d.Width;
        height = d.Height;
    }
    for (const auto& e : d.Events) input.Push(e);
    // The answers are only queued here; the Pump at the start of Runtime's input hook delivers
    // them.
    for (const auto& m : d.Answers) TarvoSDK::VynMessageRouter::Post(m.ObjectName, m.MethodName, m.Payload);
}

// Results come back strictly in recorded order, with the method name as a check. A call that does
// not match gets a failed result and still uses up its entry, so one extra call can make the ones
// after it fail as well.
TarvoSDK::VynHostResult SessionReplay::NextCall(const std::string& method) {
    if (_nextCall >= _calls.size())
        return TarvoSDK::VynHostResult::Failed("the replay made more host calls than the recording");
    const Call& c = _calls[_nextCall++];
    if (c.Method != method)
        return TarvoSDK::VynHostResult::Failed("the replay called " + method +
                                               " where the recording called " + c.Method);
    return c.Result;
}

// An empty result means the replay ended as the recording did.
std::vector<std::string> SessionReplay::CompareEnd(const StoreImage& store,
                                                   const engine::render::DrawList& last) const {
    std::vector<std::string> out;
    // A recording cut short yields a message, so it cannot pass for a match.
    if (!_hasEnd) return {"the recording has no end line: nothing to compare"};
    out = CompareStores(_endStore, store);
    // Only the last frame's picture is compared; a difference in an earlier frame that has gone by
    // the end is not seen.
    if (PictureDigest(last) != _picture) out.push_back("the picture: the last frame differs");
    return out;
}

}  // namespace app
