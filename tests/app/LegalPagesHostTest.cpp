#include "app/LegalPagesHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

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
        std::ofstream(assets / "Legal" / "PrivacyPolicy.html") << "<p>privacy</p>";
        Run(2.1);  // past the first tip's wait
    }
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
    app::LegalPagesHost host(inner, assets / "Legal", [&](const std::filesystem::path& file) {
        opened.push_back(file);
        return browserStarts;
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
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(Tip(), "Terms of Use");
    // The host still hears every call, the legal ones included.
    host.Call("vibrate", std::nullopt, std::nullopt);
    EXPECT_EQ(inner->methods, (std::vector<std::string>{"openPrivacyPolicy", "openPrivacyPolicy",
                                                        "openTermsOfService", "vibrate"}));
}

}  // namespace
