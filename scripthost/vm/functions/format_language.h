#pragma once
// The scripts' own small format language, used both ways: building a text from values
// (%d %f %h %l %s and the fixed %n %q) and parsing values back out of a text with the same
// format. Pure code: the builder takes its values from an argument source, the parser
// interns the texts it takes.
#include <cstdint>
#include <string>
#include <vector>

namespace format {

// Where a built text takes its values from, one per directive, in order.
class Arguments {
 public:
  virtual ~Arguments() = default;
  // Each fails when no value is left; the directive then writes nothing.
  virtual bool PopInteger(uint32_t& value) = 0;
  virtual bool PopFloat(float& value) = 0;
  // text is null for the empty text value or a value that names no text.
  virtual bool PopText(const char*& text) = 0;
};

struct Built {
  std::string text;  // at most size - 1 characters
  // Directives carried out; negative (the complement of the count) when the format ends
  // inside a directive, which scripts use to build bytes without a terminating zero.
  int directives = 0;
  bool Succeeded() const { return directives >= 0; }
};

// Builds into a buffer of size bytes (the text and its zero). Stops taking values once the
// buffer is full.
Built Build(const char* format, uint32_t size, Arguments& arguments);

struct Shape {
  uint32_t values = 0;        // d, f, h, l and s directives: the number of value slots
  bool endsInPercent = false;  // ends inside a directive
};
Shape Count(const char* format);

// Slot 0, then one slot per value directive: integers, float bits, interned text handles.
// Slot 0 is the number of values stored, plus one when source and format were both used up.
std::vector<uint32_t> Parse(const char* source, const char* format);

}  // namespace format
