#pragma once

namespace game {

// The date picked on the challenge calendar; the calendar page implements it so ad requests
// and analytics made during a challenge game can name the day without knowing the page.
struct ChallengeDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

class IChallengeDate {
public:
    virtual ~IChallengeDate() = default;
    virtual ChallengeDate SelectedDate() const = 0;
};

}  // namespace game
