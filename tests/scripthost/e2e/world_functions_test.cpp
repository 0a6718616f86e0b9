// The extender's reference, position, game-call, inventory, item and actor functions in
// game scripts, against the game double's world under Wine: each family found, selected,
// moved, added and counted as a modder's script would, and bad script data that gives
// failing functions, never a crash of either process.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "extender_session.h"
#include "function_script.h"
#include "script_assembler.h"

using scripthost_test::Contains;
using scripthost_test::ExtenderSession;

namespace {

// Passed to Finish in place of its default. It is longer than the 20000 given to waitdebugger in
// RunWithExtender, so a game still waiting for the extender is not cut short by this limit.
constexpr unsigned kBoundMs = 30000;

// Gives one command line for the game double: the assembled bytes as hex after the script's name.
// The sources here go through BytesWithFunctions, not the plain Bytes that the file and keyboard
// tests use.
std::string Script(const std::string& name, const std::string& source) {
  return "script " + name + " " + scriptasm::Hex(scriptasm::BytesWithFunctions(source)) + "\n";
}

// Stores the top of the stack into long variable i.
std::string Store(int i) { return "push " + std::to_string(i) + "\npush 'l'\nsetlocal\n"; }

// The expected numbers below are worked out from these values, so a change here must be carried
// into the tests. The guard at (0, 0, 0) and the player at (3, 4, 0) are 5 apart. In the grid,
// Ashfield holds one rat, wild1 one and wild2 two, which makes 4 outdoors; the rat in far is not
// counted, because the exclamation mark keeps that cell unloaded.
const char* kWorld = R"(
cell inn name=Skrel_Inn
cell Ashfield name=Ashfield
cell wild1
cell wild2
cell far
grid - wild1 - !far Ashfield wild2 - - -
inside inn
object smith_class CLAS services=0x0802
object player_npc NPC_ name=Player
object guard_npc NPC_ name=Guard gold=50 services=0x4001 class=smith_class
object rat CREA name=Rat
object iron_dagger WEAP name=Iron_Dagger value=10 weight=2.5 condition=400 enchant=1:120
object shirt CLOT name=Shirt value=3 weight=1.5
object ring CLOT name=Ring value=90 weight=0.5
object lever ACTI name=Lever
ref player player_npc inn actors x=3 y=4 z=0
ref guard_npc guard_npc inn actors x=0 y=0 z=0 actor=1 gold=120 attributes=40,41,42,43,44,45,46,47
ref lever lever inn statics
ref dagger iron_dagger inn items count=3 owner=guard_npc condition=250 charge=99.5
ref rat1 rat Ashfield actors x=10
ref rat2 rat wild1 actors x=20
ref rat3 rat far actors x=30
ref rat4 rat wild2 actors
ref rat5 rat wild2 actors
player player
carry guard_npc ring 1 equipped
)";

// The world is described before waitdebugger, so it stands when the extender attaches, and the
// scripts come after it, so none runs without the extender. An ASSERT that fails here returns from
// this helper only; the calling test goes on to its own checks.
void RunWithExtender(ExtenderSession& s, const std::string& commands) {
  s.StartGame(std::string("window\n") + kWorld + "waitdebugger 20000\n" + commands + "quit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  s.Finish(kBoundMs);
}

// Call it after RunWithExtender, once the logs and exit codes are in. It looks at both processes,
// because a function can fail in the game's log while the extender still ends normally, or the
// other way round.
void ExpectCleanRun(const ExtenderSession& s) {
  EXPECT_EQ(s.gameExit, 0);
  EXPECT_TRUE(Contains(s.gameLog.log, "exit 0"));
  EXPECT_TRUE(s.gameLog.FindAll("pad skipped").empty()) << s.gameLog.Find("pad skipped");
  EXPECT_TRUE(s.gameLog.FindAll("error ").empty()) << s.gameLog.Find("error ");
  EXPECT_EQ(s.extenderExit, 0);
  EXPECT_EQ(s.extenderText.find("Other Breakpoint"), std::string::npos) << s.extenderText;
  EXPECT_EQ(s.extenderText.find("HWBREAK"), std::string::npos) << s.extenderText;
  // Calling back() on an empty vector is undefined, so the check stops here if the extender logged
  // nothing.
  ASSERT_FALSE(s.extenderLog.empty());
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

// A walk with first, counted into long variable 0.
std::string CountWalk(const std::string& first) {
  // The stack holds the count with the current reference above it. Each round copies the count
  // from offset 4, adds 1 and writes it back at offset 8, since the copy on top has moved it down
  // by one value. A zero reference ends the walk, and pop 8 drops it and its copy to uncover the
  // count. With two actors the count goes 0, 1, 2 and the third look finds zero.
  return "push 0\n" + first + "\n" + R"(
    loop:
      copyfromstack 0
      jumpzero done
      pop 4
      copyfromstack 4
      push 1
      add
      copytostack 8
      pop 4
      nextref
      jump loop
    done:
      pop 8
  )" + Store(0) + ".u16 1\n";
}

TEST(WorldFunctions, ReferencesAreFoundSelectedAndWalked) {
  // Functions such as getref take their value from the stack and ref selects it, so the copy goes
  // to long 0 and the original is left for ref. The player is asked for in capitals although the
  // world spells the name in small letters; the distance of 5 depends on that lookup succeeding.
  const std::string find = std::string(R"(
      push guard
      getref
      copyfromstack 0
  )") + Store(0) + "ref\nreftype\n" + Store(1) + "refid\ngetref\n" + Store(2) +
                           "push player\ngetref\ndistance\nftoi\n" + Store(3) +
                           ".u16 1\nguard:\n.text \"guard_npc\"\nplayer:\n.text \"PLAYER\"\n";
  // Nothing is selected when this script starts, so the guard named in the startcombat line must
  // come from refpctarget. The cell is pushed first and the four numbers after it, for both
  // positioncell calls.
  const std::string target = std::string("getpctarget\n") + Store(0) + R"(
      refpctarget
      push player
      getref
      copyfromstack 0
  )" + Store(3) + "startcombat\ngetcombat\n" + Store(2) +
                             "pccellid\npush 0\npush 0\npush 0\npush 0\npositioncell\n"
                             "mycellid\npush 0\npush 0\npush 0\npush 0\npositioncell\n"
                             ".u16 1\nplayer:\n.text \"player\"\n";
  ExtenderSession s("scripthost_world_references");
  // The order of commands matters. The marker is logged straight after find, while its selection
  // still stands, and "inside none" comes last, so npcs and statics each log an indoor line first
  // and an outdoor line second.
  RunWithExtender(s, Script("find", find) + Script("npcs", CountWalk("firstnpc")) +
                         Script("statics", CountWalk("firststatic")) + Script("target", target) +
                         "select none\nrunscript find\nworldlog marker\nrunscript npcs\nrunscript statics\n"
                         "looksat guard_npc\nselect none\nrunscript target\nworldlog combat guard_npc\n"
                         "inside none\nrunscript npcs\nrunscript statics\n");
  ExpectCleanRun(s);
  auto locals = s.gameLog.FindAll("locals find ");
  ASSERT_EQ(locals.size(), 1u);
  unsigned long l0 = 0, l1 = 0, l2 = 0, l3 = 0;
  // Reference values differ from run to run, so they are read out and compared with each other
  // instead of with fixed numbers. The zeros written in the pattern are checked too: another digit
  // there stops sscanf before it has read four values.
  ASSERT_EQ(std::sscanf(locals[0].c_str(), "s=0,0,0,0 l=%lu,%lu,%lu,%lu", &l0, &l1, &l2, &l3), 4) << locals[0];
  EXPECT_NE(l0, 0u);
  EXPECT_EQ(l1, 0x5F43504Eu);  // 'NPC_'
  EXPECT_EQ(l2, l0);          // found again by its own identifier
  EXPECT_EQ(l3, 5u);
  EXPECT_TRUE(Contains(s.gameLog.log, "find reference guard_npc -> guard_npc"));
  EXPECT_EQ(s.gameLog.Find("marker "), "0x010c current guard_npc");
  // Inside: the inn's two actors and its lever. Outdoors: the player's cell and the loaded
  // neighbours with actors (the one not loaded is left out); statics of the player's cell.
  EXPECT_EQ(s.gameLog.FindAll("locals npcs "),
            (std::vector<std::string>{"s=0,0,0,0 l=2,0,0,0 f=0,0,0,0", "s=0,0,0,0 l=4,0,0,0 f=0,0,0,0"}));
  EXPECT_EQ(s.gameLog.FindAll("locals statics "),
            (std::vector<std::string>{"s=0,0,0,0 l=1,0,0,0 f=0,0,0,0", "s=0,0,0,0 l=0,0,0,0 f=0,0,0,0"}));

  locals = s.gameLog.FindAll("locals target ");
  ASSERT_EQ(locals.size(), 1u);
  ASSERT_EQ(std::sscanf(locals[0].c_str(), "s=0,0,0,0 l=%lu,%lu,%lu,%lu", &l0, &l1, &l2, &l3), 4) << locals[0];
  EXPECT_NE(l0, 0u);
  EXPECT_EQ(l2, l3);  // the combat target is the player
  EXPECT_TRUE(Contains(s.gameLog.log, "game startcombat guard_npc player"));
  EXPECT_EQ(s.gameLog.Find("combat guard_npc "), "player");
  EXPECT_EQ(s.gameLog.FindAll("game positioncell guard_npc 0 0 0 0 "),
            (std::vector<std::string>{"Skrel_Inn", "Skrel_Inn"}));  // the player's cell, then the guard's
}

TEST(WorldFunctions, PositionsAreSetAndRead) {
  // Arguments are pushed last to first, so 90.0 goes first and x, 1.5, goes last. The distance is
  // multiplied by 1000 before ftoi to keep three decimals in a long variable.
  const std::string move = std::string(R"(
      push guard
      getref
      ref
      push 90.0
      push 3.5
      push 2.5
      push 1.5
      position
      push player
      getref
      distance
      push 1000.0
      fmul
      ftoi
  )") + Store(0) + R"(
      push 9.0
      push 8.0
      push 7.0
      aitravel
      push ashfield
      push 45.0
      push 7.0
      push 6.0
      push 5.0
      positioncell
      .u16 1
    guard:
      .text "guard_npc"
    player:
      .text "player"
    ashfield:
      .text "Ashfield"
  )";
  ExtenderSession s("scripthost_world_positions");
  RunWithExtender(s, Script("move", move) + "runscript move\nworldlog ref guard_npc\n");
  ExpectCleanRun(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "game position guard_npc 1.5 2.5 3.5 90"));
  EXPECT_TRUE(Contains(s.extenderLog, "FUNCPOSITION(1.500000,2.500000,3.500000,90.000000) succeeded"));
  // The differences are 1.5, 1.5 and 3.5, their squares add up to 16.75, and the root is 4.09268.
  // Times 1000 that is 4092.68, which ftoi cuts to 4092 instead of rounding it to 4093.
  EXPECT_EQ(s.gameLog.Find("locals move "), "s=0,0,0,0 l=4092,0,0,0 f=0,0,0,0");  // from (3, 4, 0)
  EXPECT_TRUE(Contains(s.gameLog.log, "game travel guard_npc 7 8 9"));
  EXPECT_TRUE(Contains(s.gameLog.log, "game positioncell guard_npc 5 6 7 45 Ashfield"));
  // Read after the script has ended, so it shows the place from positioncell, the last move, and
  // not the one from position.
  EXPECT_EQ(s.gameLog.Find("refat guard_npc "), "5 6 7 45 Ashfield");
}

TEST(WorldFunctions, ItemsAreAddedCountedAndPlaced) {
  // The count is pushed before the name. Three daggers less one leaves two, which the count script
  // relies on, so add must run first.
  const std::string add = R"(
      push guard
      getref
      ref
      push 3
      push dagger
      additem
      push 1
      push shirt
      additem
      push 1
      push dagger
      removeitem
      push 2
      push nothing
      additem
      .u16 1
    guard:
      .text "guard_npc"
    dagger:
      .text "iron_dagger"
    shirt:
      .text "shirt"
    nothing:
      .text "no_such_thing"
  )";
  // Sums the counts of the light walk into l0.
  const std::string count = std::string(R"(
      push guard
      getref
      ref
      push 0
      inventory
    loop:
      pop 4
      copyfromstack 8
      add
      copytostack 8
      pop 4
      copyfromstack 0
      jumpzero done
      pop 4
      nextstack
      jump loop
    done:
      pop 8
  )") + Store(0) + "push 0\ncontentlist\n" + Store(1) + Store(2) + Store(3) +
                            "pop 16\ngetencumb\npush 100.0\nfmul\nftoi\npush 0\npush 's'\nsetlocal\n"
                            "push ring\nhasequiped\npush 1\npush 's'\nsetlocal\n"
                            "push dagger\nhasequiped\npush 2\npush 's'\nsetlocal\n"
                            "push dagger\nplaceat\nref\nmycellid\npush 0\npush 0\npush 0\npush 0\npositioncell\n"
                            ".u16 1\nguard:\n.text \"guard_npc\"\nring:\n.text \"ring\"\ndagger:\n.text \"iron_dagger\"\n";
  ExtenderSession s("scripthost_world_items");
  RunWithExtender(s, Script("add", add) + Script("count", count) + "runscript add\nworldlog inventory guard_npc\n" +
                         "runscript count\n");
  ExpectCleanRun(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "game additem guard_npc iron_dagger 3"));
  EXPECT_TRUE(Contains(s.gameLog.log, "game removeitem guard_npc iron_dagger 1"));
  EXPECT_TRUE(Contains(s.gameLog.log, "find object no_such_thing -> none"));
  EXPECT_EQ(s.gameLog.FindAll("game additem").size(), 2u);  // nothing added for a name of nothing
  EXPECT_EQ(s.gameLog.Find("inventory guard_npc "), "ring:1 iron_dagger:2 shirt:1");
  // l0: 1 + 2 + 1 counted; the first entry in full: its identifier (a text), count 1, 'CLOT'.
  const std::string locals = s.gameLog.Find("locals count ");
  unsigned long l0 = 0, l1 = 0, l2 = 0, l3 = 0;
  int s0 = 0, s1 = 0, s2 = 0;
  ASSERT_EQ(std::sscanf(locals.c_str(), "s=%d,%d,%d,0 l=%lu,%lu,%lu,%lu", &s0, &s1, &s2, &l0, &l1, &l2, &l3), 7)
      << locals;
  // An entry of the light walk lies on the stack as identifier, count and the value nextstack
  // continues from, with the running sum below them. The loop drops the identifier, adds the count
  // to the sum and stops when the continuing value is zero.
  EXPECT_EQ(l0, 4u);
  EXPECT_EQ(l2, 1u);
  EXPECT_EQ(l3, 0x544F4C43u);  // 'CLOT'
  // 50 for the ring, 500 for two daggers and 150 for the shirt give 700, a weight of 7.0.
  EXPECT_EQ(s0, 0.5 * 100 + 2 * 250 + 150);  // the weight carried, in hundredths
  EXPECT_EQ(s1, 1);                          // the ring is worn
  EXPECT_EQ(s2, 0);                          // the daggers are not
  EXPECT_TRUE(Contains(s.gameLog.log, "game hasequipped guard_npc ring 1"));
  EXPECT_TRUE(Contains(s.gameLog.log, "game placeat guard_npc iron_dagger iron_dagger_placed1"));
  // The placed reference, selected, lies in the guard's cell.
  EXPECT_TRUE(Contains(s.gameLog.log, "game positioncell iron_dagger_placed1 0 0 0 0 Skrel_Inn"));
}

TEST(WorldFunctions, ItemAndActorPropertiesAreRead) {
  // Here "dagger" names the placed reference, not the object iron_dagger, so its own count and
  // condition apply. The display name is passed to getref only to make the game log the text that
  // getname gave; pop 4 then drops the empty result.
  const std::string props = std::string(R"(
      push dagger
      getref
      ref
      getvalue
  )") + Store(0) + "getcondition\n" + Store(1) + "getowner\ngetref\n" + Store(2) +
                            "getname\ngetref\npop 4\n"
                            "push guard\ngetref\nref\ngetgold\n" + Store(3) +
                            "getbasestr\nftoi\npush 0\npush 's'\nsetlocal\nistrader\npush 1\npush 's'\nsetlocal\n"
                            ".u16 1\ndagger:\n.text \"dagger\"\nguard:\n.text \"guard_npc\"\n";
  ExtenderSession s("scripthost_world_properties");
  RunWithExtender(s, Script("props", props) + "runscript props\n");
  ExpectCleanRun(s);
  const std::string locals = s.gameLog.Find("locals props ");
  unsigned long l0 = 0, l1 = 0, l2 = 0, l3 = 0;
  int s0 = 0, s1 = 0;
  ASSERT_EQ(std::sscanf(locals.c_str(), "s=%d,%d,0,0 l=%lu,%lu,%lu,%lu", &s0, &s1, &l0, &l1, &l2, &l3), 6) << locals;
  EXPECT_EQ(l0, 30u);   // 10 each, three of them
  EXPECT_EQ(l1, 250u);  // the reference's own condition
  EXPECT_NE(l2, 0u);    // the owner, found by the identifier the function gave
  EXPECT_TRUE(Contains(s.gameLog.log, "find reference guard_npc -> guard_npc"));
  EXPECT_TRUE(Contains(s.gameLog.log, "find reference Iron_Dagger -> none"));  // the display name
  // The reference's own gold, not the 50 of its object.
  EXPECT_EQ(l3, 120u);
  EXPECT_EQ(s0, 40);
  // The guard has 0x4001 and the class 0x0802. Together they give 0x4803, of which only the low
  // bits 1 and 2 are in the result.
  EXPECT_EQ(s1, 0x0003);  // the NPC's trade flags with its class's
}

TEST(WorldFunctions, BadScriptDataFailsTheFunctionsAndNothingElse) {
  // The calls get a missing argument, numbers that are no reference or text, and two values where
  // position takes four. The 9 stored at the end shows that the script still ran on with a usable
  // stack. The literal at cut claims 200 characters but has one, the byte 65, before the script
  // ends.
  const std::string bad = std::string(R"(
      getref
      push 5
      ref
      nextstack
      push 0x12345678
      contentlist
      pop 28
      push 1
      push 2
      position
      pop 8
      push 0x7FFFFFF0
      getref
      push cut
      getref
      push 9
  )") + Store(0) + ".u16 1\ncut:\n.u8 200\n.u8 65\n";
  ExtenderSession s("scripthost_world_bad_data");
  // The guard is selected beforehand so that the marker can show whether the failed ref call
  // disturbed the game's current reference.
  RunWithExtender(s, Script("bad", bad) + "select guard_npc\nrunscript bad\nworldlog marker\n");
  ExpectCleanRun(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "ran bad end"));
  EXPECT_EQ(s.gameLog.Find("locals bad "), "s=0,0,0,0 l=9,0,0,0 f=0,0,0,0");
  EXPECT_EQ(s.gameLog.Find("marker "), "0x0000 current guard_npc");  // no reference was selected
  // Only the literal cut by the script's end is looked for, as the one letter it holds.
  EXPECT_EQ(s.gameLog.FindAll("find reference "), std::vector<std::string>{"A -> none"});
  EXPECT_TRUE(s.gameLog.FindAll("game position").empty());
}

}  // namespace
