// The publisher's promo and pop-up pictures are kept at the size they are shown at, however
// large they come (up to 2048 pixels a side): four of them at full size held 64 MB.
#include <gtest/gtest.h>

#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "app/game/velmora_game.h"
#include "stage/picture_node.h"

namespace velmora::testing {
namespace {

const std::string kScenarios = VELMORA_SCENARIOS;

// The picture a picture node at PATH shows, once the title has them.
const stage::Picture* shown(app::VelmoraGame& game, const std::string& path) {
  stage::Node* n = game.stage().root().findPath(path);
  if (!n || n->kind() != stage::Node::Kind::Picture) return nullptr;
  return static_cast<stage::PictureNode*>(n)->picture().get();
}

TEST(PromoPictures, AreKeptAtTheSizeTheyAreShownAtOnTheDevice) {
  // 1200 x 900 pictures for the promo's 200 x 160 place and the pop-up's 400 x 300 frame.
  const std::string header =
      "http settings_start_800x600.txt body \"parents=on|privacy=off|case=2|load=5|show=3|small_id=com.a.b|"
      "small_img=http://127.0.0.1:9/promo.png|xml_img_id=com.c.d|img_img_url=http://127.0.0.1:9/pop.png\"\n"
      "http promo.png file files/popup_large.png\nhttp pop.png file files/popup_large.png\nwait 100\n";
  const struct {
    int w, h;
    int promoW, promoH, popupW, popupH;
  } devices[] = {{800, 600, 200, 150, 400, 300}, {2048, 1536, 512, 384, 1024, 768}};
  for (const auto& d : devices) {
    SCOPED_TRACE(std::to_string(d.w) + "x" + std::to_string(d.h));
    app::ServiceSet services = app::makeScriptedServices(app::CommandLine{});
    app::VelmoraGame game(services.bundle(), app::buildSettings(d.w, d.h, ""), VELMORA_DATA, VELMORA_FONT);
    std::ostringstream out;
    app::ScenarioRunner runner(game, services, app::ScenarioOptions{kScenarios, d.w, d.h, false}, out);
    ASSERT_EQ(runner.runText(header + "expect visible xmlImageHolder 1\n"), 0) << out.str();
    const stage::Picture* promo = shown(game, "play_more_x.promoPicture");
    const stage::Picture* popup = shown(game, "xmlImageHolder.holderholder.promoPicture");
    ASSERT_NE(promo, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(promo->width(), d.promoW);
    EXPECT_EQ(promo->height(), d.promoH);
    EXPECT_EQ(popup->width(), d.popupW);
    EXPECT_EQ(popup->height(), d.popupH);
    // Their places on the stage are the ones they had at full size.
    ASSERT_EQ(runner.runText("expect scale xmlImageHolder.holderholder.promoPicture 0.3333 0.3333\n"
                             "expect scale play_more_x.promoPicture 0.1667 0.1667\n"),
              0)
        << out.str();
  }
}

}  // namespace
}  // namespace velmora::testing
