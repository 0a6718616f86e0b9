/*
 * Builds assembler source of a chosen length by repeating a fixed round of instruction blocks, and
 * the scenario text describing the objects that source refers to. The two strings have to agree:
 * the ids stored under the script's labels are ids the scenario declares.
 */
#include "mixed_script.h"

#include <vector>

namespace {

// Each block leaves the machine stack as it found it; count is its number of extender
// instructions (plain ones included). A family adds its block here.
struct Block {
  const char* family;
  // Entered by hand and not checked against code; a wrong count makes the script longer or shorter
  // than asked, which skews any time per instruction.
  int count;
  const char* code;
};

const std::vector<Block>& Blocks() {
  static const std::vector<Block> blocks = {
      {"references", 14,
       "push guard\ngetref\nref\nreftype\npop 4\nfirstnpc\nnextref\npop 4\n"
       "push player\ngetref\ndistance\npop 4\npccellid\npop 4\n"},
      {"inventory, items and actors", 13,
       "inventory\npop 12\npush 0\ncontentlist\npop 28\ngetencumb\npop 4\ngetgold\npop 4\n"
       "getbasestr\npop 4\nistrader\npop 4\n"},
      {"game calls", 7, "push 0.0\npush 0.0\npush 0.0\naitravel\npush dagger\nhasequiped\npop 4\n"},
      {"strings and formatting", 11,
       "push guard\nstringlength\npop 4\npush 5\npush format\nstringbuild\npop 4\n"
       "push guard\npush player\nstrcmp\npop 4\n"},
  };
  return blocks;
}

}  // namespace

std::string MixedScriptSource(int instructions) {
  std::string source;
  int round = 0;
  for (const Block& b : Blocks()) round += b.count;
  int left = instructions;
  // Only whole rounds are added: the counts sum to 45, so 1000 instructions give 22 rounds (990)
  // and leave 10 for the filler below.
  for (; left >= round; left -= round) {
    for (const Block& b : Blocks()) source += b.code;
  }
  for (; left > 0; --left) source += "pop 0\n";
  // Labels the blocks push are defined once here, after the repeated code, since a definition
  // inside a block would recur every round.
  return source + ".u16 1\nguard:\n.text \"guard_npc\"\nplayer:\n.text \"player\"\ndagger:\n.text \"iron_dagger\"\n"
                  "format:\n.text \"n=%d\"\n";
}

std::string MixedScriptWorld() {
  return "cell inn name=Skrel_Inn\ninside inn\n"
         "object smith_class CLAS services=0x0802\n"
         "object player_npc NPC_ name=Player\n"
         "object guard_npc NPC_ name=Guard gold=50 services=0x4001 class=smith_class\n"
         "object iron_dagger WEAP name=Iron_Dagger value=10 weight=2.5 condition=400\n"
         "object shirt CLOT name=Shirt value=3 weight=1.5\n"
         "ref player player_npc inn actors x=3 y=4 z=0\n"
         "ref guard_npc guard_npc inn actors actor=1 gold=120 attributes=40,41,42,43,44,45,46,47\n"
         "player player\n"
         "carry guard_npc iron_dagger 2 equipped\ncarry guard_npc shirt 1\n"
         "select guard_npc\n";
}
