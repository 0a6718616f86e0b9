// skrelasm: the extender's instruction set to the bytes a game script embeds, and back.
//   skrelasm [--origin N] [--hex] [--listing FILE|-] <source> <output>
//   skrelasm --disassemble [--origin N] <input> [<output>]
// Errors go to standard error as "file(line): message"; exit code 0 on success, 1 otherwise.
// Nothing is written when the source has an error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assembler.h"
#include "disassembler.h"
#include "tool_files.h"

namespace {

// Returns the failure exit code so that main can return the call directly.
int Usage() {
  std::fprintf(stderr,
               "usage: skrelasm [--origin N] [--hex] [--listing FILE|-] <source> <output>\n"
               "       skrelasm --disassemble [--origin N] <input> [<output>]\n"
               "  --origin N   script address of the first byte (default 0)\n"
               "  --hex        write the bytes as hexadecimal text\n"
               "  --listing    also write addresses, bytes and source side by side\n");
  return 1;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A path of "-" stands for standard output. A failed file write reports its error here, so callers
// need only turn false into exit code 1.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path == "-") {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return true;
  }
  std::string error;
  if (toolfiles::WriteFile(path, bytes, error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bool disassemble = false, hex = false;
  std::string listing;
  uint32_t origin = 0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--disassemble" || a == "-d") {
      disassemble = true;
    } else if (a == "--hex") {
      // Options and file names may come in any order. An option that lacks its value fails the i +
      // 1 test and falls through to the usage text, while a lone "-" is taken as a file name.
      hex = true;
    } else if ((a == "--listing" || a == "-l") && i + 1 < argc) {
      listing = argv[++i];
    } else if (a == "--origin" && i + 1 < argc) {
      char* end = nullptr;
      unsigned long v = std::strtoul(argv[++i], &end, 0);
      // Refuses an empty argument, trailing characters such as "12x", and addresses beyond 64 KiB.
      // Base 0 lets 0x120 and 288 mean the same address.
      if (!*argv[i] || *end || v > 0xFFFF) {
        std::fprintf(stderr, "skrelasm: --origin takes an address from 0 to 0xFFFF\n");
        return 1;
      }
      origin = static_cast<uint32_t>(v);
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage();
    } else {
      files.push_back(a);
    }
  }

  if (disassemble) {
    if (files.empty() || files.size() > 2) return Usage();
    std::vector<uint8_t> input;
    if (!toolfiles::ReadFile(files[0], input)) {
      std::fprintf(stderr, "%s: cannot be read\n", files[0].c_str());
      return 1;
    }
    // With one file name the source text goes to standard output.
    return Write(files.size() == 2 ? files[1] : "-", Bytes(skrelasm::Disassemble(input, origin))) ? 0 : 1;
  }

  if (files.size() != 2) return Usage();
  std::string source;
  if (!toolfiles::ReadText(files[0], source)) {
    std::fprintf(stderr, "%s: cannot be read\n", files[0].c_str());
    return 1;
  }
  skrelasm::AsmResult r = skrelasm::Assemble(source, origin);
  // All errors are printed before the exit below, which comes ahead of both writes.
  for (const skrelasm::AsmError& e : r.errors) std::fprintf(stderr, "%s\n", skrelasm::FormatError(files[0], e).c_str());
  if (!r.ok) return 1;
  std::vector<uint8_t> out = r.bytes;
  // Two lower-case digits per byte without separators, then a newline: 01 38 becomes "0138". The
  // listing is made from r, so this form does not affect it.
  if (hex) {
    std::string text;
    char two[3];
    for (uint8_t b : r.bytes) {
      std::snprintf(two, sizeof(two), "%02x", b);
      text += two;
    }
    out = Bytes(text + "\n");
  }
  // The listing goes first; if it cannot be written, the output file is left untouched.
  if (!listing.empty() && !Write(listing, Bytes(skrelasm::Listing(r)))) return 1;
  return Write(files[1], out) ? 0 : 1;
}
