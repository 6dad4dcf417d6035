#include "app/LegalPagesHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

// Records the method names in call order, so a test can see what was passed on to the wrapped
// host.
class Inner final : public TarvoSDK::IVynHost {
public:
    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText&,
                                 const TarvoSDK::VynText&) override {
        methods.push_back(method);
        return TarvoSDK::VynHostResult::Ok(std::nullopt);
    }
    std::vector<std::string> methods;
};

class LegalPages : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scene().Create("PoolManger")->AddComponent<game::PoolManger>();
        tips = engine::ui::Build(canvas->Owner(),
                                 engine::ui::Box("TipsLayout").Stretch().With<game::TipsLayout>());
        std::filesystem::create_directories(assets / "Legal");
        // Only the privacy page is written; the terms page stays missing, which the first test
        // relies on.
        std::ofstream(assets / "Legal" / "PrivacyPolicy.html") << "<p>privacy</p>";
        Run(2.1);  // past the first tip's wait
    }
    // The text of the first active tip, or an empty string when none is showing; inactive children
    // are skipped.
    std::string Tip() {
        for (engine::GameObject* tip : tips->Children())
            if (tip->ActiveSelf())
                if (auto* t = tip->GetComponentInChildren<engine::ui::Text>()) return t->text;
        return "";
    }
    engine::GameObject* tips = nullptr;
};

TEST_F(LegalPages, OpenTheGamesPageInTheBrowserOrNameItInATip) {
    auto inner = std::make_shared<Inner>();
    std::vector<std::filesystem::path> opened;
    bool browserStarts = true;
    app::LegalPagesHost host(
        inner, assets / "Legal",
        [&](const std::filesystem::path& file) -> std::optional<app::LegalPagesHost::Exit> {
            opened.push_back(file);
            if (!browserStarts) return std::nullopt;
            // The browser has already ended without an error at the first poll, so no tip is due.
            return app::LegalPagesHost::Exit([] { return std::optional<int>(0); });
        });
    host.Call("openPrivacyPolicy", std::nullopt, std::nullopt);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], assets / "Legal" / "PrivacyPolicy.html");
    EXPECT_EQ(Tip(), "");
    // No browser: the tip names the page.
    browserStarts = false;
    host.Call("openPrivacyPolicy", std::nullopt, std::nullopt);
    EXPECT_EQ(Tip(), "Privacy Policy");
    // A page the game lacks is never handed to the browser.
    Run(2.5);
    host.Call("openTermsOfService", std::nullopt, std::nullopt);
    // Still the two privacy calls: the missing file is noticed before the opener is asked.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(Tip(), "Terms of Use");
    // The host still hears every call, the legal ones included.
    host.Call("vibrate", std::nullopt, std::nullopt);
    EXPECT_EQ(inner->methods, (std::vector<std::string>{"openPrivacyPolicy", "openPrivacyPolicy",
                                                        "openTermsOfService", "vibrate"}));
}

// xdg-open starts although no browser is behind it and ends with an error: the tip shows once
// it has ended, found by polling each frame without waiting for it; a clean end shows none.
TEST_F(LegalPages, ABrowserThatEndsWithAnErrorShowsTheTipWhenItEnds) {
    struct Case {
        int code;
        const char* tip;
    };
    for (Case k : {Case{3, "Privacy Policy"}, Case{0, ""}}) {
        // Declared before the host because the poll holds a reference to it.
        int polls = 0;
        app::LegalPagesHost host(
            nullptr, assets / "Legal",
            [&](const std::filesystem::path&) -> std::optional<app::LegalPagesHost::Exit> {
                return app::LegalPagesHost::Exit([&polls, code = k.code] {
                    // The first four polls say "still running" and the fifth gives the code.
                    return ++polls < 5 ? std::nullopt : std::optional<int>(code);
                });
            },
            &rig.timers);
        host.Call("openPrivacyPolicy", std::nullopt, std::nullopt);
        Frames(3);
        EXPECT_EQ(Tip(), "") << "still running";
        EXPECT_GE(polls, 2) << "polled each frame";
        Frames(4);
        // Seven frames have passed by now, so a count of exactly five shows that polling stopped
        // with the exit code.
        EXPECT_EQ(polls, 5) << "not polled after it ended";
        EXPECT_EQ(Tip(), k.tip) << "exit " << k.code;
        // Lets the first case's tip go, or the second case would read it where it expects none.
        Run(2.5);
    }
}

// A real child: reaped by its pid, never blocking the frame.
TEST(LegalPagesSpawn, TheChildsExitCodeIsReadWithoutWaiting) {
    struct Case {
        const char* program;
        int code;
    };
    for (Case k : {Case{"true", 0}, Case{"false", 1}}) {
        std::optional<app::LegalPagesHost::Exit> exit = app::LegalPagesHost::Spawn(k.program, "x");
        ASSERT_TRUE(exit) << k.program;
        std::optional<int> code;
        // Up to 2000 tries with a 1 ms sleep between them: a child that never ends fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 2000 && !code; ++i) {
            code = (*exit)();
            if (!code) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(code, std::optional<int>(k.code)) << k.program;
    }
    // A program that cannot be started gives no poll at all, which the host reads as "no browser".
    EXPECT_FALSE(app::LegalPagesHost::Spawn("clearway-no-such-program", "x"));
}

}  // namespace
