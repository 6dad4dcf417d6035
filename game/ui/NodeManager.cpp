/*
 * Keeps a registry of screens by type and answers which one to use. RegisterUI adds copies; Find,
 * GetUI and RegisteredNames take the newest usable copy of a type through Newest, which also drops
 * dead handles. TopScreen instead compares every copy by drawing order. The registry holds
 * handles, so each lookup checks that a screen still exists.
 */
#include "game/ui/NodeManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/Marker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/BackRoute.h"
#include "game/log/LogTool.h"
#include "game/ui/UIBase.h"
#include "game/ui/UINode.h"

namespace game {
namespace {

struct Registry {
    // Every copy registered per type, oldest first: the newest live one is found, and the one
    // before when it goes.
    std::unordered_map<std::type_index, std::vector<engine::Handle<UIBase>>> UIList;
};

// A screen being destroyed is passed over but stays listed until its handle dies. Returns null
// when no copy is usable.
UIBase* Newest(std::vector<engine::Handle<UIBase>>& copies) {
    std::erase_if(copies, [](const engine::Handle<UIBase>& h) { return !h.IsAlive(); });
    // Tests before it counts down, so the unsigned index never wraps: two copies are visited as 1,
    // then 0.
    for (size_t i = copies.size(); i-- > 0;)
        if (UIBase* ui = copies[i].Get(); !ui->IsDestroying()) return ui;
    return nullptr;
}

// Built on first use, so a registration made during static initialisation already finds it.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void NodeManager::RegisterUI(std::type_index uiType, UIBase* obj) {
    auto& copies = State().UIList[uiType];
    // Registering again moves a copy to the end without a duplicate: [A, B] becomes [B, A] when A
    // registers.
    std::erase(copies, engine::Handle<UIBase>(obj));
    copies.push_back(obj);
}

UIBase* NodeManager::Find(std::type_index type) {
    auto& list = State().UIList;
    auto it = list.find(type);
    return it == list.end() ? nullptr : Newest(it->second);
}

// Compares names type by type, and unlike Find logs an error when nothing matches.
UIBase* NodeManager::GetUI(std::string_view typeName) {
    for (auto& [type, copies] : State().UIList) {
        UIBase* ui = Newest(copies);
        if (ui && ui->ScreenName() == typeName) return ui;
    }
    NotFound(typeName);
    return nullptr;
}

// False both for an unknown name and for a registered screen that is not a UINode; only the first
// is logged.
bool NodeManager::Open(std::string_view typeName, ShowType showType, bool showMask) {
    auto* screen = dynamic_cast<UINode*>(GetUI(typeName));
    if (screen) screen->Open(showType, showMask);
    return screen != nullptr;
}

// Looks at all copies, not just the newest, and needs both the owner and the focus root active.
UIBase* NodeManager::TopScreen() {
    UIBase* top = nullptr;
    for (auto& [type, copies] : State().UIList)
        for (auto& handle : copies) {
            UIBase* ui = handle.Get();
            if (!ui || ui->IsDestroying() || !ui->Owner()->ActiveInHierarchy()) continue;
            engine::GameObject* root = ui->FocusRoot();
            if (!root || !root->ActiveInHierarchy()) continue;
            // What the back key passes over (a guide mask with nothing to guide) is not on top.
            if (const auto* node = dynamic_cast<const UINode*>(ui); node && node->PassesBackOn()) continue;
            // The rule the back key follows: the one drawn on top, whenever it was opened.
            if (!top || engine::ui::DrawnAbove(root, top->FocusRoot())) top = ui;
        }
    return top;
}

// One name for each type with a usable copy, in no fixed order.
std::vector<std::string> NodeManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [type, copies] : State().UIList)
        if (UIBase* ui = Newest(copies)) names.push_back(ui->ScreenName());
    return names;
}

void NodeManager::NotFound(std::string_view typeName) {
    LogTool::LogError("UI of type " + std::string(typeName) + " not found.");
}

void NodeManager::ScreenEvent(std::string_view kind, std::string_view screenName) {
    engine::Mark(kind, screenName);
}

std::string NodeManager::ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // The search stops at the first '<' so that a "::" in template arguments is not taken:
    // "game::Box<a::B>" gives "Box<a::B>".
    auto colon = full.substr(0, full.find('<')).rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// Only the registrations go; a screen must register again to be found.
void NodeManager::Reset() {
    State().UIList.clear();
}

}  // namespace game
