#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace game {

// One grant of money: how much and why ("v2_passd", "v2_spinReward", ...).
struct Grant {
    long long Amount;
    std::string Reason;
};

// The one door for money. A grant is written to the store when it is decided, before any
// animation shows it; listeners hear every grant after it is saved.
class Wallet {
public:
    // Adds a positive amount to the balance and to the money earned in all.
    static void Credit(long long amount, std::string_view reason);
    // The host's own count of the balance (after a withdrawal): recorded as a grant of the
    // difference, which may be negative.
    static void SetBalance(double cash, std::string_view reason);

    using Listener = std::function<void(const Grant&)>;
    static int AddListener(Listener l);
    static void RemoveListener(int id);

    // A grant decided but waiting on an ad's answer or an animation: saved now, credited by
    // Settle, or by SettleLeftovers at the next start if this run ends first. One per reason;
    // a newer promise replaces an older one of the same reason.
    static void Promise(long long amount, std::string_view reason);
    // Credits the promise of this reason once; the amount, 0 when none was pending.
    static long long Settle(std::string_view reason);
    // The promise will not be paid (the ad failed).
    static void Drop(std::string_view reason);
    static long long Pending(std::string_view reason);
    // At start: credits every promise an earlier run left unpaid, with no screen; how many.
    static int SettleLeftovers();

    // Saved key of the promises.
    static constexpr const char* PendingKey = "PendingGrants";
    // Drops the listeners (tests).
    static void Reset();
};

}  // namespace game
