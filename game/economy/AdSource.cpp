/*
 * Maps each ad placement to a fixed text. The returned views point at string literals, so they
 * stay valid for the whole run, and changing a literal changes the placement text the host
 * receives.
 */
#include "game/economy/AdSource.h"

namespace game {

std::string_view AdSourceName(AdSource source) {
    switch (source) {
        case AdSource::Claim:
            return "Claim";
        case AdSource::Close:
            return "Close";
        case AdSource::FlyReward:
            return "FlyReward";
        case AdSource::Spin:
            return "Spin";
        case AdSource::OnlineRewaard:
            return "OnlineRewaard";
        case AdSource::BuySkin:
            return "BuySkin";
        case AdSource::Continue:
            return "Continue";
        case AdSource::ContinueTime:
            return "ContinueTime";
        case AdSource::HintProp:
            return "HintProp";
        case AdSource::EraserProp:
            return "EraserProp";
        case AdSource::HelperLineProp:
            return "HelperLineProp";
        case AdSource::PassLevel:
            return "PassLevel";
        case AdSource::Restart:
            return "Restart";
        case AdSource::RestartTime:
            return "RestartTime";
        case AdSource::PlayBeforeLv:
            return "PlayBeforeLv";
        case AdSource::None:
            return "None";
    }
    // Reached only by a value outside the enumerators, such as 16 cast to AdSource, which then
    // reads as no placement.
    return "None";
}

}  // namespace game
