/*
 * Changes the player's cash balance and keeps promised grants in one saved string until they are
 * paid or dropped. The promise methods read the whole string into a map and write the map back
 * after a change, so no copy stays in memory between calls. Credit and Settle both raise the
 * counters through Apply inside a PrefsStore batch and call the listeners once that batch has
 * ended. SetBalance overwrites the balance and leaves the total earned alone.
 */
#include "game/economy/Wallet.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/GameData.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"

namespace game {

namespace {

// Reset empties the list but leaves the counter running, so an id handed out before a reset cannot
// match a listener added after it.
struct Listeners {
    int next = 1;
    std::vector<std::pair<int, Wallet::Listener>> list;
};

Listeners& L() {
    static Listeners l;
    return l;
}

// "reason:amount|reason:amount"; reasons are the game's own names, without ':' or '|'.
using PendingMap = std::map<std::string, long long, std::less<>>;

void WritePending(const PendingMap& pending);

// Entries that do not parse are logged and dropped from the store at once, so once only.
PendingMap ReadPending() {
    PendingMap out;
    const std::string text = LocalDataManager::GetValue<std::string>(Wallet::PendingKey, "");
    std::string_view rest = text;
    bool dropped = false;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        std::string_view item = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        // Splits at the last colon. An entry with no colon, or with nothing before it, is refused.
        const size_t colon = item.rfind(':');
        long long amount = 0;
        if (colon == std::string_view::npos || colon == 0) {
            engine::log::Error("Pending grant \"" + std::string(item) +
                               "\" has no reason or amount; dropped");
            dropped = true;
            continue;
        }
        std::string_view number = item.substr(colon + 1);
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), amount);
        // The number must be used up to its end, so "spin:12x" is refused, as are zero, negative
        // amounts and anything over 100 times GetMaxReward. The LL suffix keeps that product in 64
        // bits.
        if (ec != std::errc() || end != number.data() + number.size() || amount <= 0 ||
            amount > GameData::GetMaxReward() * 100LL) {
            engine::log::Error("Pending grant \"" + std::string(item) + "\" has no valid amount; dropped");
            dropped = true;
            continue;
        }
        // When a reason occurs twice in the text, the later entry wins.
        out[std::string(item.substr(0, colon))] = amount;
    }
    if (dropped) WritePending(out);
    return out;
}

// Two promises, a with 5 and b with 7, are stored as "a:5|b:7", in the map's order. An empty map
// deletes the key, which lets SettleLeftovers stop at its first check.
void WritePending(const PendingMap& pending) {
    std::string text;
    for (const auto& [reason, amount] : pending) {
        if (!text.empty()) text += '|';
        text += reason + ":" + std::to_string(amount);
    }
    if (text.empty())
        PrefsStore::DeleteKey(Wallet::PendingKey);
    else
        LocalDataManager::SetValue(Wallet::PendingKey, text);
}

// Keeps the separators out of the stored text: "a:b|c" becomes "a_b_c". Promise, Settle, Drop and
// Pending must all look up the cleaned form, or a promise would not be found again. Reasons that
// clean to the same text share one entry.
std::string CleanReason(std::string_view reason) {
    std::string r(reason);
    for (char& c : r)
        if (c == ':' || c == '|') c = '_';
    return r.empty() ? "grant" : r;
}

// Adds in 64 bits and then limits the result to 0 up to the int32 maximum: 2147483000 + 1000 gives
// 2147483647 instead of wrapping to a negative total.
int32_t SaturatingAdd(int32_t a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < 0) return 0;
    return static_cast<int32_t>(sum);
}

// Since the round runs over a copy, a listener removed during it is still called for this grant,
// and one added during it first hears the next.
void Notify(const Grant& grant) {
    auto copy = L().list;  // a listener may remove itself
    for (const auto& [id, listener] : copy)
        if (listener) listener(grant);
}

// Writes the grant (and whatever the batch around it holds), then tells the listeners.
void Apply(long long amount, std::string_view reason, bool earned) {
    // Only the counters and the log are touched here. The caller opens the batch and calls Notify.
    GameData& data = GameData::Get();
    const double balance = static_cast<double>(data.CashCount.Value()) + static_cast<double>(amount);
    data.CashCount = static_cast<float>(std::isfinite(balance) ? std::max(balance, 0.0) : 0.0);
    if (earned) data.AllCashCount = SaturatingAdd(data.AllCashCount.Value(), amount);
    // Always in the log file: a player's money is worth a line.
    engine::log::Info("Wallet: credit " + std::string(reason) + " " + std::to_string(amount) + ", balance " +
                      std::to_string(data.CashCount.Value()) + ", earned " +
                      std::to_string(data.AllCashCount.Value()));
}

}  // namespace

void Wallet::Credit(long long amount, std::string_view reason) {
    if (amount <= 0) {
        engine::log::Error("Wallet: grant of " + std::to_string(amount) + " for " + std::string(reason) +
                           " ignored");
        return;
    }
    {
        // The inner scope ends the batch before Notify, so listeners run outside it.
        PrefsStore::Batch batch;
        Apply(amount, reason, true);
    }
    Notify({amount, std::string(reason)});
}

void Wallet::SetBalance(double cash, std::string_view reason) {
    if (!std::isfinite(cash) || cash < 0) {
        engine::log::Error("Wallet: balance " + std::to_string(cash) + " from " + std::string(reason) +
                           " ignored");
        return;
    }
    // Listeners get the difference of the rounded balances: 10.4 to 10.6 reports 1, while 10.6 to
    // 11.2 stores the new balance and reports nothing.
    const long long change =
        std::llround(cash) - std::llround(static_cast<double>(GameData::Get().CashCount.Value()));
    {
        PrefsStore::Batch batch;
        GameData::Get().CashCount = static_cast<float>(cash);
    }
    if (change != 0) Notify({change, std::string(reason)});
}

int Wallet::AddListener(Listener l) {
    const int id = L().next++;
    L().list.emplace_back(id, std::move(l));
    return id;
}

void Wallet::RemoveListener(int id) {
    auto& list = L().list;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void Wallet::Promise(long long amount, std::string_view reason) {
    if (amount <= 0) return;
    PendingMap pending = ReadPending();
    pending[CleanReason(reason)] = amount;
    WritePending(pending);
}

long long Wallet::Settle(std::string_view reason) {
    PendingMap pending = ReadPending();
    auto it = pending.find(CleanReason(reason));
    if (it == pending.end()) return 0;
    const long long amount = it->second;
    // Amount and name are copied out because erase ends the iterator's validity. Listeners
    // therefore hear the cleaned reason.
    const std::string name = it->first;
    pending.erase(it);
    {
        // The credit and the end of the promise land together, so a kill never pays it twice.
        PrefsStore::Batch batch;
        Apply(amount, name, true);
        WritePending(pending);
    }
    Notify({amount, name});
    return amount;
}

void Wallet::Drop(std::string_view reason) {
    PendingMap pending = ReadPending();
    if (pending.erase(CleanReason(reason)) == 0) return;
    WritePending(pending);
}

long long Wallet::Pending(std::string_view reason) {
    PendingMap pending = ReadPending();
    auto it = pending.find(CleanReason(reason));
    return it == pending.end() ? 0 : it->second;
}

int Wallet::SettleLeftovers() {
    if (!LocalDataManager::HasKey(PendingKey)) return 0;
    const PendingMap pending = ReadPending();
    int settled = 0;
    // Settle rewrites the store on each pass, so the loop walks its own copy of the promises.
    for (const auto& [reason, amount] : pending)
        if (Settle(reason) > 0) ++settled;
    if (LocalDataManager::HasKey(PendingKey)) WritePending({});  // nothing valid was left in it
    if (settled > 0)
        engine::log::Info("Wallet: credited " + std::to_string(settled) +
                          " grant(s) an earlier run left unpaid");
    return settled;
}

void Wallet::Reset() {
    L().list.clear();
}

}  // namespace game
