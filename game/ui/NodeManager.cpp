#include "game/ui/NodeManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/platform/Marker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/log/LogTool.h"
#include "game/ui/UIBase.h"
#include "game/ui/UINode.h"

namespace game {
namespace {

struct Registry {
    std::unordered_map<std::type_index, engine::Handle<UIBase>> UIList;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void NodeManager::RegisterUI(std::type_index uiType, UIBase* obj) {
    State().UIList[uiType] = obj;
}

UIBase* NodeManager::Find(std::type_index type) {
    auto& list = State().UIList;
    auto it = list.find(type);
    if (it == list.end()) return nullptr;
    UIBase* ui = it->second.Get();
    return ui && !ui->IsDestroying() ? ui : nullptr;
}

UIBase* NodeManager::GetUI(std::string_view typeName) {
    for (auto& [type, handle] : State().UIList) {
        UIBase* ui = handle.Get();
        if (ui && !ui->IsDestroying() && ui->ScreenName() == typeName) return ui;
    }
    NotFound(typeName);
    return nullptr;
}

bool NodeManager::Open(std::string_view typeName, ShowType showType, bool showMask) {
    auto* screen = dynamic_cast<UINode*>(GetUI(typeName));
    if (screen) screen->Open(showType, showMask);
    return screen != nullptr;
}

UIBase* NodeManager::TopScreen() {
    UIBase* top = nullptr;
    for (auto& [type, handle] : State().UIList) {
        UIBase* ui = handle.Get();
        if (!ui || ui->IsDestroying() || !ui->Owner()->ActiveInHierarchy()) continue;
        engine::GameObject* root = ui->FocusRoot();
        if (!root || !root->ActiveInHierarchy()) continue;
        if (!top || ui->OpenOrder() > top->OpenOrder()) top = ui;
    }
    return top;
}

std::vector<std::string> NodeManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [type, handle] : State().UIList)
        if (UIBase* ui = handle.Get(); ui && !ui->IsDestroying()) names.push_back(ui->ScreenName());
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
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = full.substr(0, full.find('<')).rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void NodeManager::Reset() {
    State().UIList.clear();
}

}  // namespace game
