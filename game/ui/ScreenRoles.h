#pragma once
#include "game/economy/AdSource.h"

namespace game {

// What the bars ask of screens above them, found by class name through the registry, so a bar
// never includes a concrete screen.

// The home screen ("MainNode"): always present, it opens itself rather than as a pop-up.
class IHomeScreen {
public:
    virtual ~IHomeScreen() = default;
    virtual void Open() = 0;
};

// The prop offer ("PropNode"): opens offering one prop for an ad.
class IPropOffer {
public:
    virtual ~IPropOffer() = default;
    virtual void Offer(AdSource prop) = 0;
};

}  // namespace game
