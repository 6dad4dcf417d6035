#pragma once
#include <array>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/ui/UINode.h"

namespace game {

// The feedback form: one of three kinds of trouble and a free text, sent as an analytics event.
class FeedbackNode : public UINode {
public:
    static constexpr int AnswerCount = 3;
    std::array<engine::Handle<engine::ui::Image>, AnswerCount> answerMarks;
    engine::Handle<engine::ui::InputField> desInput;
    engine::Handle<engine::ui::Button> closeBtn;

    static FeedbackNode* Create(engine::GameObject* canvas);

    // 1 to 3: the answer chosen (the first until the player picks another).
    int SelectNum() const { return _selectNum; }
    void Select(int selectNum);
    // Sends the form; an empty text shows "FillFeedback" and sends nothing.
    void OnSubmit();
    void OnClose();

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }

private:
    void Pick(int selectNum);

    int _selectNum = 1;
};

}  // namespace game
