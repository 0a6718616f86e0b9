#include "function_script.h"

#include <map>
#include <sstream>

#include "script_assembler.h"

namespace scriptasm {
namespace {

const std::map<std::string, uint16_t>& Functions() {
  static const std::map<std::string, uint16_t> table = {
      // references, positions, cells and game calls
      {"aitravel", 0x3C04}, {"position", 0x3C05}, {"refpctarget", 0x3C06}, {"getpctarget", 0x3C07},
      {"reftype", 0x3C08}, {"ref", 0x3C18}, {"firstnpc", 0x3C1A}, {"nextref", 0x3C1B}, {"refid", 0x3C1C},
      {"getref", 0x3C1D}, {"firstitem", 0x3C1E}, {"firststatic", 0x3C1F}, {"getcombat", 0x3C20},
      {"startcombat", 0x3C21}, {"distance", 0x3C22}, {"additem", 0x3C28}, {"removeitem", 0x3C29},
      {"positioncell", 0x3C2C}, {"pccellid", 0x3C2D}, {"placeat", 0x3C2E}, {"hasequiped", 0x3C30},
      {"mycellid", 0x3F22},
      // inventory, items and actors
      {"inventory", 0x3C2A}, {"nextstack", 0x3C2B}, {"contentlist", 0x3F03}, {"getservice", 0x3F04},
      {"setservice", 0x3F05}, {"modservice", 0x3F06}, {"isfemale", 0x3F21}, {"getbasegold", 0x3F23},
      {"getgold", 0x3F24}, {"setbasegold", 0x3F25}, {"setgold", 0x3F26}, {"getbasestr", 0x3F31},
      {"getbaseint", 0x3F32}, {"getbasewil", 0x3F33}, {"getbaseagi", 0x3F34}, {"getbasespe", 0x3F35},
      {"getbaseend", 0x3F36}, {"getbaseper", 0x3F37}, {"getbaseluc", 0x3F38}, {"istrader", 0x3F3A},
      {"istrainer", 0x3F5E}, {"getvalue", 0x3F61}, {"getowner", 0x3F62}, {"getweight", 0x3F63},
      {"getencumb", 0x3F64}, {"getcondition", 0x3F65}, {"getmaxcond", 0x3F66}, {"getcharge", 0x3F67},
      {"getmaxcharge", 0x3F68}, {"getquality", 0x3F69}, {"getname", 0x3F6E}, {"getbaseid", 0x3F6F},
      {"isprovider", 0x3F7C},
      // strings and formatting
      {"strcmp", 0x3C2F}, {"stringlength", 0x3F0A}, {"stringbuild", 0x3F0B}, {"stringparse", 0x3F0C},
  };
  return table;
}

}  // namespace

std::vector<uint8_t> BytesWithFunctions(const std::string& source) {
  std::istringstream in(source);
  std::string line, out;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    auto f = Functions().find(first);
    out += f == Functions().end() ? line : ".u16 " + std::to_string(f->second);
    out += "\n";
  }
  return Bytes(out);
}

}  // namespace scriptasm
