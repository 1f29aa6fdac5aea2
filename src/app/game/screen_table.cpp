/*
 * Holds the game's flow as data: one row per screen ties a label to the label that follows it, to
 * the handler names the screen uses and to the function that makes its content. VelmoraGame passes
 * the table to its GameRoot on construction, so the flow is set before launch. The rows run by
 * number, but play follows the next labels, and that route is written out a second time as a list
 * of numbers. Nothing in the code links the two, so a change of route has to be made in both.
 */
#include "app/game/screen_table.h"

#include "shell/screens/instructions_screen.h"
#include "shell/screens/title_screen.h"
#include "shops/checkout.h"
#include "shops/colour_shop.h"
#include "shops/palette_shop.h"
#include "shops/rack_shop.h"
#include "shops/shop_kit.h"
#include "spa/treatment.h"
#include "dressup/dress_up.h"
#include "dressup/final_screen.h"
#include "dressup/tuning.h"
#include "makeup/studio.h"

namespace velmora::app {

using shell::Overlays;

// Builds the whole table afresh on each call and returns it by value. Labels, controls and
// handlers are given as text, so a misspelt one still compiles. The make and registerNames entries
// are real functions, and one may serve several rows: makeCheckout serves all six purchase screens
// and makePaletteShop serves screens 3, 6 and 7, so a change to either reaches each of its rows.
shell::ScreenTable screenTable() {
  // Fields must keep the order in which the struct declares them, as designated initialisers
  // require, and one left out takes its default. In every row the cursor handler is also among the
  // removed handlers, and the leaveControl, where there is one, is among the cursor buttons.
  // Screens 4 and 5 have no leaveControl, and only there does the leaveHandler itself stand in
  // removedHandlers. Level numbers are not play positions: level4 leads to purchase1, then level1,
  // then purchase2. Screens 16 to 18 set keepsSharedScene, but only 16 names the scene.
  return {
      {.number = 1, .label = "startPage", .next = "instPage", .leaveControl = "playBut", .leaveHandler = "playbutbtn",
       .removedHandlers = {"moveFunn1"}, .cursorHandler = "moveFunn1", .cursorButtons = {"playBut", "albumBut"},
       .reportsView = false, .albumButton = true, .make = shell::makeTitleScreen},
      {.number = 2, .label = "instPage", .next = "level4", .leaveControl = "playBut1", .leaveHandler = "playbutbtn1",
       .removedHandlers = {"moveFunn2"}, .cursorHandler = "moveFunn2", .cursorButtons = {"playBut1"},
       .iconCue = true, .make = shell::makeInstructionsScreen},
      {.number = 3, .label = "level4", .next = "purchase1", .leaveControl = "nextbtn2", .leaveHandler = "nextbtn2btn",
       .removedHandlers = {"downfun2", "moveFunn3"}, .cursorHandler = "moveFunn3", .cursorButtons = {"nextbtn2"},
       .overlays = Overlays::LoadingScreen, .make = shops::makePaletteShop, .registerNames = shops::registerShopNames},
      {.number = 4, .label = "level1", .next = "purchase2", .leaveHandler = "downfun22",
       .removedHandlers = {"downfun22", "moveFunn4"}, .cursorHandler = "moveFunn4", .make = shops::makeColourShop, .registerNames = shops::registerShopNames},
      {.number = 5, .label = "level2", .next = "purchase3", .leaveHandler = "downfun23",
       .removedHandlers = {"downfun23", "moveFunn5"}, .cursorHandler = "moveFunn5", .make = shops::makeColourShop, .registerNames = shops::registerShopNames},
      {.number = 6, .label = "level3", .next = "purchase4", .leaveControl = "nextbtn3", .leaveHandler = "nextbtn3btn",
       .removedHandlers = {"downfun3", "moveFunn6"}, .cursorHandler = "moveFunn6", .cursorButtons = {"nextbtn3"},
       .overlays = Overlays::LoadingScreen, .hintPageOnEntry = 8, .make = shops::makePaletteShop, .registerNames = shops::registerShopNames},
      {.number = 7, .label = "level6", .next = "purchase5", .leaveControl = "nextbtn4", .leaveHandler = "nextbtn4btn",
       .removedHandlers = {"downfun4", "moveFunn7"}, .cursorHandler = "moveFunn7", .cursorButtons = {"nextbtn4"},
       .make = shops::makePaletteShop, .registerNames = shops::registerShopNames},
      {.number = 8, .label = "level5", .next = "purchase6", .leaveControl = "nextbtn5", .leaveHandler = "nextbtn5btn",
       .removedHandlers = {"downfun5", "moveFunn8"}, .cursorHandler = "moveFunn8", .cursorButtons = {"nextbtn5"},
       .make = shops::makeRackShop, .registerNames = shops::registerShopNames},
      {.number = 9, .label = "purchase2", .next = "level2", .leaveControl = "purbtn2", .leaveHandler = "purbtnbtn2",
       .removedHandlers = {"moveFunn22"}, .cursorHandler = "moveFunn22", .cursorButtons = {"purbtn2"},
       .iconCue = true, .make = shops::makeCheckout, .registerNames = shops::registerShopNames},
      {.number = 10, .label = "purchase3", .next = "level3", .leaveControl = "purbtn3", .leaveHandler = "purbtnbtn3",
       .removedHandlers = {"moveFunn23"}, .cursorHandler = "moveFunn23", .cursorButtons = {"purbtn3"},
       .iconCue = true, .make = shops::makeCheckout, .registerNames = shops::registerShopNames},
      {.number = 11, .label = "purchase4", .next = "level6", .leaveControl = "purbtn4", .leaveHandler = "purbtnbtn4",
       .removedHandlers = {"moveFunn24"}, .cursorHandler = "moveFunn24", .cursorButtons = {"purbtn4"},
       .iconCue = true, .make = shops::makeCheckout, .registerNames = shops::registerShopNames},
      {.number = 12, .label = "purchase1", .next = "level1", .leaveControl = "purbtn1", .leaveHandler = "purbtnbtn1",
       .removedHandlers = {"moveFunn21"}, .cursorHandler = "moveFunn21", .cursorButtons = {"purbtn1"},
       .iconCue = true, .make = shops::makeCheckout, .registerNames = shops::registerShopNames},
      {.number = 13, .label = "purchase6", .next = "page1", .leaveControl = "purbtn6", .leaveHandler = "purbtnbtn6",
       .removedHandlers = {"moveFunn26"}, .cursorHandler = "moveFunn26", .cursorButtons = {"purbtn6"},
       .iconCue = true, .make = shops::makeCheckout, .registerNames = shops::registerShopNames},
      {.number = 14, .label = "purchase5", .next = "level5", .leaveControl = "purbtn5", .leaveHandler = "purbtnbtn5",
       .removedHandlers = {"moveFunn25"}, .cursorHandler = "moveFunn25", .cursorButtons = {"purbtn5"},
       .iconCue = true, .make = shops::makeCheckout, .registerNames = shops::registerShopNames},
      {.number = 15, .label = "page1", .next = "page2", .leaveControl = "nextbtn1", .leaveHandler = "nextbtn1btn",
       .removedHandlers = {"downfun1", "upFun1", "moveFunn9"}, .cursorHandler = "moveFunn9",
       .cursorButtons = {"nextbtn1"}, .overlays = Overlays::LoadingScreen, .make = spa::makeTreatment,
       .registerNames = spa::registerSpaNames},
      {.number = 16, .label = "page2", .next = "page3", .leaveControl = "makebut", .leaveHandler = "makebutfunc",
       .leaveControlGrows = false,
       .removedHandlers = {"fun1", "moveFunn10", "downfun24", "downfun25", "downfun26", "downfun28"},
       .cursorHandler = "moveFunn10", .cursorButtons = {"makebut"}, .overlays = Overlays::LoadingScreen,
       .entryAnimation = false, .hintPageOnEntry = 9, .keepsSharedScene = true, .sharedScene = "makeup_scene",
       .hidesStartPromoOnEntry = true, .make = makeup::makeStudio, .registerNames = makeup::registerMakeupNames},
      {.number = 17, .label = "page3", .next = "final", .leaveControl = "showbut", .leaveHandler = "showbutfunc",
       .leaveControlGrows = false,
       .removedHandlers = {"downfun12", "moveFunn11"}, .cursorHandler = "moveFunn11", .cursorButtons = {"showbut"},
       .entryAnimation = false,
       .moreGamesSlideIn = shell::MoreGamesSlideIn{.toX = dressup::tuning::kDressUpMoreGamesX,
                                                   .delayMs = dressup::tuning::kDressUpMoreGamesDelayMs},
       .keepsSharedScene = true, .make = dressup::makeDressUp,
       .registerNames = dressup::registerDressUpNames},
      {.number = 18, .label = "final", .next = "startPage", .leaveControl = "replayBut", .leaveHandler = "playbutbtn3",
       .removedHandlers = {"moveFunn12"}, .cursorHandler = "moveFunn12",
       .cursorButtons = {"replayBut", "saveBut", "printBut", "albumBut"}, .overlays = Overlays::FinalScreen,
       .moreGamesSlideIn = shell::MoreGamesSlideIn{.toX = dressup::tuning::kFinalMoreGamesX,
                                                   .delayMs = dressup::tuning::kFinalMoreGamesDelayMs},
       .keepsSharedScene = true, .hidesStartPromoOnLeave = true, .albumButton = true,
       .make = dressup::makeFinalScreen, .registerNames = dressup::registerDressUpNames},
  };
}

// These are the numbers met by starting at screen 1 and following next from row to row. For
// example, level4 is 3, its next is purchase1, which is 12, and the next of that is level1, which
// is 4, hence 3, 12, 4. Each screen stands here once, and the list stops at 18, whose next leads
// back to startPage.
const std::vector<int>& playOrder() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The checkouts do not run by number: purchase5 is 14 and purchase6 is 13, so 14 comes
  // before 13.
  static const std::vector<int> order = {1, 2, 3, 12, 4, 9, 5, 10, 6, 11, 7, 14, 8, 13, 15, 16, 17, 18};
  return order;
}

}  // namespace velmora::app
