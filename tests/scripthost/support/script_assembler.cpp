#include "script_assembler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace scriptasm {
namespace {

struct Mnemonic {
  uint16_t opcode;
  int operandBytes;
};

const std::map<std::string, Mnemonic>& Table() {
  static const std::map<std::string, Mnemonic> table = {
      {"call", {0x3801, 4}}, {"callshort", {0x3802, 2}}, {"return", {0x3803, 0}}, {"returnp", {0x3804, 1}},
      {"returnvp", {0x3805, 1}}, {"copyreg", {0x3806, 1}}, {"copyfromstack", {0x3807, 1}},
      {"copytostack", {0x3808, 1}}, {"jump", {0x3809, 4}}, {"jumpshort", {0x380A, 2}},
      {"jumpzero", {0x380B, 4}}, {"jumpshortzero", {0x380C, 2}}, {"jumpnotzero", {0x380D, 4}},
      {"jumpshortnotzero", {0x380E, 2}}, {"pop", {0x380F, 2}}, {"popreg", {0x3810, 1}}, {"push", {0x3811, 4}},
      {"pushb", {0x3812, 1}}, {"pushs", {0x3813, 2}}, {"pushreg", {0x3814, 1}}, {"declarelocal", {0x3815, 1}},
      {"jumppositive", {0x3816, 4}}, {"jumpshortpositive", {0x3817, 2}}, {"jumpnegative", {0x3818, 4}},
      {"jumpshortnegative", {0x3819, 2}}, {"add", {0x3820, 0}}, {"sub", {0x3821, 0}}, {"mul", {0x3822, 0}},
      {"div", {0x3823, 0}}, {"mod", {0x3824, 0}}, {"itof", {0x3828, 0}}, {"ftoi", {0x3829, 0}},
      {"fadd", {0x382A, 0}}, {"fsub", {0x382B, 0}}, {"fmul", {0x382C, 0}}, {"fdiv", {0x382D, 0}},
      {"tan", {0x3830, 0}}, {"sin", {0x3831, 0}}, {"cos", {0x3832, 0}}, {"arctan", {0x3833, 0}},
      {"arcsin", {0x3834, 0}}, {"arccos", {0x3835, 0}}, {"degrad", {0x3836, 0}}, {"raddeg", {0x3837, 0}},
      {"sqrt", {0x3838, 0}}, {"hypot", {0x3839, 0}}, {"getlocal", {0x3C00, 0}}, {"getreflocal", {0x3C01, 0}},
      {"setlocal", {0x3C02, 0}}, {"setreflocal", {0x3C03, 0}},
      // files, texts, keyboard
      {"log", {0x3C09, 0}}, {"filerewind", {0x3C10, 0}}, {"filereadtwobytes", {0x3C11, 0}},
      {"filereadfourbytes", {0x3C12, 0}}, {"filereadstring", {0x3C14, 0}}, {"fileseek", {0x3C15, 0}},
      {"strcmp", {0x3C2F, 0}}, {"filewritetwobytes", {0x3C31, 0}}, {"filewritefourbytes", {0x3C32, 0}},
      {"filewritestring", {0x3C34, 0}}, {"filereadtext", {0x3F08, 0}}, {"filewritetext", {0x3F09, 0}},
      {"stringlength", {0x3F0A, 0}}, {"stringbuild", {0x3F0B, 0}}, {"stringparse", {0x3F0C, 0}},
      {"messagefix", {0x3F7E, 0}}, {"keypressed", {0x3F00, 0}}, {"textinput", {0x3F01, 0}},
      {"textinputalt", {0x3F02, 0}}, {"memlook", {0x3F3F, 0}},
  };
  return table;
}

struct Line {
  int number;
  std::vector<std::string> words;
  std::string text;  // for .text
};

void Emit(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool Value(const std::string& w, const std::map<std::string, uint32_t>& labels, uint32_t& v) {
  if (w.size() == 3 && w[0] == '\'' && w[2] == '\'') {
    v = static_cast<uint8_t>(w[1]);
    return true;
  }
  auto label = labels.find(w);
  if (label != labels.end()) {
    v = label->second;
    return true;
  }
  char* end = nullptr;
  if (w.find('.') != std::string::npos || w.find("inf") != std::string::npos || w.find("nan") != std::string::npos) {
    float f = std::strtof(w.c_str(), &end);
    if (*end == 'f') ++end;
    if (end == w.c_str() || *end) return false;
    std::memcpy(&v, &f, 4);
    return true;
  }
  long long n = std::strtoll(w.c_str(), &end, 0);
  if (end == w.c_str() || *end) return false;
  v = static_cast<uint32_t>(n);
  return true;
}

}  // namespace

Result Assemble(const std::string& source) {
  Result r;
  std::vector<Line> lines;
  std::istringstream in(source);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line line{number, {}, ""};
    size_t quote = raw.find('"');
    if (quote != std::string::npos) {
      size_t close = raw.find('"', quote + 1);
      if (close == std::string::npos) {
        r.error = "line " + std::to_string(number) + ": unterminated text";
        return r;
      }
      line.text = raw.substr(quote + 1, close - quote - 1);
      raw = raw.substr(0, quote) + " \"\"" + raw.substr(close + 1);
    }
    size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::string w;
    while (words >> w) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(line);
  }
  // Two passes: the first only sizes the lines, so labels may be used before they appear.
  std::map<std::string, uint32_t> labels;
  for (int pass = 0; pass < 2; ++pass) {
    r.bytes.clear();
    for (const Line& line : lines) {
      const std::string& op = line.words[0];
      auto fail = [&](const std::string& why) {
        r.error = "line " + std::to_string(line.number) + ": " + why;
      };
      if (op.back() == ':') {
        labels[op.substr(0, op.size() - 1)] = static_cast<uint32_t>(r.bytes.size());
        continue;
      }
      if (op == ".text") {
        if (line.text.size() > 255) return fail("text too long"), r;
        r.bytes.push_back(static_cast<uint8_t>(line.text.size()));
        r.bytes.insert(r.bytes.end(), line.text.begin(), line.text.end());
        continue;
      }
      int bytes = 0;
      uint16_t opcode = 0;
      bool raw = op == ".u8" || op == ".u16" || op == ".u32";
      if (raw) {
        bytes = op == ".u8" ? 1 : op == ".u16" ? 2 : 4;
      } else {
        auto found = Table().find(op);
        if (found == Table().end()) return fail("unknown instruction " + op), r;
        opcode = found->second.opcode;
        bytes = found->second.operandBytes;
        Emit(r.bytes, opcode, 2);
      }
      size_t wanted = (raw || bytes) ? 2 : 1;
      if (line.words.size() != wanted) return fail("wrong operand count for " + op), r;
      if (wanted == 2) {
        uint32_t v = 0;
        if (!Value(line.words[1], labels, v)) {
          if (pass == 0) v = 0;  // a label defined further down
          else return fail("bad operand " + line.words[1]), r;
        }
        Emit(r.bytes, v, bytes);
      }
    }
  }
  return r;
}

std::vector<uint8_t> Bytes(const std::string& source) {
  Result r = Assemble(source);
  if (!r.error.empty()) {
    std::fprintf(stderr, "assembler: %s\n", r.error.c_str());
    std::abort();
  }
  return r.bytes;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof(two), "%02x", b);
    out += two;
  }
  return out;
}

}  // namespace scriptasm
