// The player hears once per session that progress cannot be saved, however many saves fail.
#include <fstream>

#include "app/SaveFailedTip.h"
#include "engine/ui/Text.h"
#include "game/save/PrefsStore.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/TipsNode.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

class SaveFailedTipTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scene().Create("PoolManger")->AddComponent<game::PoolManger>();
        layout = Ui("TipsLayout")->AddComponent<game::TipsLayout>();
    }
    void TearDown() override {
        app::StopShowingSaveFailures();
        ScreenTest::TearDown();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (auto* child : layout->Owner()->Children())
            if (auto* node = child->GetComponent<game::TipsNode>(); node && child->ActiveSelf())
                texts.push_back(node->des->text);
        return texts;
    }
    game::TipsLayout* layout = nullptr;
};

TEST_F(SaveFailedTipTest, AStoreThatCannotSaveShowsTheTipOnceEvenWhenFoundAtStart) {
    // The data folder is a file: the store runs in memory and says so at Open, before any screen.
    game::PrefsStore::Close();
    std::ofstream(dir / "plain-file") << "x";
    ASSERT_FALSE(game::PrefsStore::Open(dir / "plain-file" / "data"));
    app::ShowSaveFailuresToThePlayer(scene());
    Run(2.5);
    const std::vector<std::string> first = Shown();
    ASSERT_EQ(first.size(), 1u) << "shown although the failure came before the screens";
    EXPECT_EQ(first[0], game::StringKey::GetWord("SaveFailedTips"));
    Run(5);
    for (int i = 0; i < 20; ++i) {
        game::PrefsStore::SetInt("PassCount", i);
        Run(0.5);
        EXPECT_TRUE(Shown().empty()) << "once per session, write " << i;
    }
}

}  // namespace
