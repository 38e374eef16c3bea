// Lists open with what they point at in view, at the window's smallest size, at full size and
// on a tablet: the missions list on the mission the home sign tells of, the language list on
// the chosen language. Both are opened by a finger, as a player opens them.
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxTransform.h"
#include "game/home/MissionsManager.h"
#include "game/home/MissionsScrollerController.h"
#include "game/i18n/Localization.h"
#include "game/settings/SettingPanel.h"
#include "game/shell/Sample_Missions.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;
using engine::Rect;

namespace {

struct Size { int width, height; };
const Size kSizes[] = {{540, 960}, {1080, 1920}, {1536, 2048}};

class ListsInViewTest : public loomtest::HomeFixture {
 protected:
  void Start(Size size) {
    TearDown();
    SetUp();
    engine::Screen::SetSize(size.width, size.height);
    ColdStart(14);
    ASSERT_EQ(SceneName(), "Home");
  }
  static Rect Bounds(engine::Node* n) { return n->transformAs<engine::BoxTransform>()->ScreenBounds(); }
  static void Tap(const std::string& name) {
    engine::Node* n = engine::FindNode(name);
    ASSERT_NE(n, nullptr) << name;
    const Rect b = Bounds(n);
    engine::Input::InjectTap({b.x + b.width / 2, b.y + b.height / 2});
    Loop::StepSeconds(1);
  }
  // `item` lies whole inside the list's visible area, itself on the screen.
  static void ExpectInView(engine::Node* item, const std::string& list, const std::string& what) {
    ASSERT_NE(item, nullptr) << what;
    const Rect cell = Bounds(item), view = Bounds(engine::FindNode(list));
    const Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())};
    auto inside = [](const Rect& a, const Rect& b) {
      return a.x >= b.x - 1 && a.y >= b.y - 1 && a.right() <= b.right() + 1 && a.top() <= b.top() + 1;
    };
    EXPECT_TRUE(inside(cell, view)) << what << ": cell y " << cell.y << ".." << cell.top()
                                    << ", view y " << view.y << ".." << view.top();
    EXPECT_TRUE(inside(view, screen)) << what;
  }
};

TEST_F(ListsInViewTest, MissionsOpenOnTheMissionTheHomeSignTellsOf) {
  struct Case { const char* name; int ready; void (*progress)(); };
  const Case cases[] = {
      {"first mission ready", 0, [] { for (int i = 0; i < 3; ++i) Sample_Missions::UseOnLevelComplete(); }},
      {"last mission ready", 6, [] { for (int i = 0; i < 2; ++i) Sample_Missions::UseSkip(); }},
      {"none ready", -1, [] {}},
  };
  for (Size size : kSizes)
    for (const Case& c : cases) {
      const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) + ", " + c.name;
      Start(size);
      c.progress();
      Loop::StepSeconds(1.5f);  // the home sign is checked every second
      EXPECT_EQ(engine::FindNode("MissionsSign") != nullptr, c.ready >= 0) << what;
      Tap("MissionsButton");
      ASSERT_EQ(GenericUI::currPanel.get(), Panel(PanelType::Missions)) << what;
      auto* list = engine::FindFirst<MissionsScrollerController>(true);
      const int shown = c.ready >= 0 ? c.ready : 0;
      ASSERT_LT(shown, static_cast<int>(list->cells().size()));
      ExpectInView(list->cells()[shown]->node(), "MissionsScroller", what);
    }
}

TEST_F(ListsInViewTest, LanguageListOpensOnTheChosenLanguage) {
  for (Size size : kSizes)
    for (const char* language : {"English", "Japanese", "Russian", "Hindi"}) {
      const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) + ", " + language;
      Start(size);
      Localization::Instance()->SetLanguage(*LanguageFromName(language));
      Tap("SettingsButton");
      Tap("LanguageButton");
      ExpectInView(engine::FindNode(std::string("Language_") + language), "LanguageScroller", what);
      // Centred as far as the list's ends allow: a middle language has room above and below.
      if (std::string(language) == "Russian" || std::string(language) == "Japanese") {
        const Rect cell = Bounds(engine::FindNode(std::string("Language_") + language));
        const Rect view = Bounds(engine::FindNode("LanguageScroller"));
        EXPECT_NEAR(cell.y + cell.height / 2, view.y + view.height / 2, 1) << what;
      }
    }
}

}  // namespace
