#pragma once

namespace game {

// A screen that asks for ads: the ad-result router finds it by its registered class name
// (NodeManager::GetUI("Name")) and hands it the result of the request it made. Screens derive
// from UIBase (or UINode) and from this, and override ShowVideoCallBack.
class IAdReceiver {
public:
    virtual ~IAdReceiver() = default;
    virtual void ShowVideoCallBack(bool success) = 0;
};

}  // namespace game
