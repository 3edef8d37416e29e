// Message boxes: each call makes a fresh box from the template, laid over the main canvas.
#include "ServicesApp.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/MessageBox.h"
#include "services/Overseer.h"

#include <gtest/gtest.h>

namespace {

// Checks that a MessageBox builds each message from its template under the main canvas and fits it
// there, and that a later message leaves the earlier box and its text alone. BoxTemplate supplies
// a panel whose first child is the label; the test reads the newest box through the maker and
// keeps the first one by pointer to look at it again.
Prefab BoxTemplate()
{
    return Prefab("Box", [] {
        // The offset and size are deliberately not zero, so the zeros checked later can only come
        // from ShowMessage.
        Image* box = UiBuilder::CreatePanel(nullptr, "Box",
                                            UiPlacement::At({0.5f, 0.5f}, {300, 200}, {600, 300}),
                                            Color::white(), false);
        UiBuilder::CreateText(&box->transform(), "Label", UiPlacement::Stretch(), "", 40,
                              Color::black());
        return &box->gameObject();
    });
}

TEST(MessageBox, EachCallMakesANewBoxOverTheMainCanvas)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(1);
    MessageBox* maker = GameObject::Create("Maker")->AddComponent<MessageBox>();
    maker->messageBoxTemplate = BoxTemplate();

    maker->ShowMessage("Hello");
    GameObject* first = maker->messageBox.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &Overseer::mainCanvas->transform());
    EXPECT_EQ(maker->messageText->text, "Hello");
    RectTransform* rect = RectTransform::Of(*first);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{0, 0}));

    maker->ShowTranslatedMessage("LetsGo");
    EXPECT_NE(maker->messageBox.get(), first);
    EXPECT_EQ(maker->messageText->text, "Let’s go!");
    EXPECT_EQ(first->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "Hello");
}

} // namespace
