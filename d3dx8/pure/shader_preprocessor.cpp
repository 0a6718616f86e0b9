#include "d3dx8pure/shader_preprocessor.h"

#include <algorithm>
#include <map>

#include "d3dx8pure/shader_asm_messages.h"

namespace d3dx8pure {
namespace {

namespace msg = asm_messages;

struct Fail {
  std::string message;
};

bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

struct Macro {
  bool function = false;
  std::vector<std::string> params;
  std::string body;
};

// Lines of one file with comments taken out and continued lines joined; each keeps the
// number of the line it starts on.
struct Line {
  std::string text;
  int number;
};

std::vector<Line> SplitLines(std::string_view src) {
  std::vector<Line> lines;
  std::string current;
  int number = 1, start = 1;
  bool inBlock = false;
  for (size_t i = 0; i <= src.size(); ++i) {
    // The end closes the last line, unless a line break already did.
    if (i == src.size() && current.empty() && !src.empty() && src.back() == '\n' && !inBlock) break;
    const char c = i < src.size() ? src[i] : '\n';
    if (inBlock) {
      if (c == '*' && i + 1 < src.size() && src[i + 1] == '/') inBlock = false, ++i, current += ' ';
      else if (c == '\n') ++number;
      continue;
    }
    if (c == '\\' && i + 1 < src.size() && (src[i + 1] == '\n' || (src[i + 1] == '\r' && i + 2 < src.size() && src[i + 2] == '\n'))) {
      i += src[i + 1] == '\r' ? 2 : 1;
      ++number;
      continue;
    }
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      inBlock = true;
      ++i;
      continue;
    }
    if (c == ';' || (c == '/' && i + 1 < src.size() && src[i + 1] == '/')) {
      while (i < src.size() && src[i] != '\n') ++i;
      --i;
      continue;
    }
    if (c == '\n') {
      lines.push_back({current, start});
      current.clear();
      start = ++number;
      continue;
    }
    current += c;
  }
  return lines;
}

class Preprocessor {
 public:
  Preprocessor(const IncludeReader& includes, PreprocessedShader& out) : includes_(includes), out_(out) {}
  const PreprocessedShader::Origin& at() const { return at_; }

  void File(std::string_view text, const std::string& name, int depth) {
    struct Conditional {
      bool active, taken, elseSeen;
    };
    std::vector<Conditional> stack;
    auto active = [&] { return stack.empty() || stack.back().active; };
    for (const Line& line : SplitLines(text)) {
      at_ = {name, line.number};
      const std::string trimmed = Trim(line.text);
      if (trimmed.empty() || trimmed[0] != '#') {
        std::vector<std::string> none;
        if (active()) Emit(Expand(line.text, none));
        else Emit("");
        continue;
      }
      size_t p = 1;
      while (p < trimmed.size() && IsSpace(trimmed[p])) ++p;
      size_t q = p;
      while (q < trimmed.size() && IsIdentChar(trimmed[q])) ++q;
      const std::string directive = trimmed.substr(p, q - p);
      const std::string rest = Trim(std::string_view(trimmed).substr(q));
      Emit("");
      if (directive == "if" || directive == "ifdef" || directive == "ifndef") {
        bool value = false;
        if (active()) {
          if (directive == "if") value = Evaluate(rest) != 0;
          else value = macros_.count(Identifier(rest)) != 0 ? directive == "ifdef" : directive == "ifndef";
        }
        stack.push_back({active() && value, value, false});
      } else if (directive == "elif") {
        if (stack.empty() || stack.back().elseSeen) throw Fail{msg::kUnbalancedConditional};
        const bool outer = stack.size() < 2 || stack[stack.size() - 2].active;
        const bool value = outer && !stack.back().taken && Evaluate(rest) != 0;
        stack.back().active = value;
        stack.back().taken |= value;
      } else if (directive == "else") {
        if (stack.empty() || stack.back().elseSeen) throw Fail{msg::kUnbalancedConditional};
        const bool outer = stack.size() < 2 || stack[stack.size() - 2].active;
        stack.back().active = outer && !stack.back().taken;
        stack.back().taken = true;
        stack.back().elseSeen = true;
      } else if (directive == "endif") {
        if (stack.empty()) throw Fail{msg::kUnbalancedConditional};
        stack.pop_back();
      } else if (!active()) {
        // Directives in a skipped block are not looked at.
      } else if (directive == "define") {
        Define(rest);
      } else if (directive == "undef") {
        macros_.erase(Identifier(rest));
      } else if (directive == "include") {
        Include(rest, name, depth);
      } else if (directive == "error") {
        throw Fail{std::string(msg::kErrorDirective) + (rest.empty() ? "" : " " + rest)};
      } else if (directive == "pragma" || directive == "line" || directive.empty()) {
        // Nothing for the assembler in them.
      } else {
        throw Fail{std::string(msg::kUnknownDirective) + " '#" + directive + "'"};
      }
    }
    if (!stack.empty()) throw Fail{msg::kUnterminatedConditional};
  }

 private:
  void Emit(std::string text) {
    size_ += text.size() + 1;
    if (size_ > kMaxPreprocessedBytes) throw Fail{msg::kTooLarge};
    out_.text += text;
    out_.text += '\n';
    out_.lines.push_back(at_);
  }

  static std::string Identifier(const std::string& s) {
    size_t n = 0;
    if (s.empty() || !IsIdentStart(s[0])) throw Fail{msg::kBadDefine};
    while (n < s.size() && IsIdentChar(s[n])) ++n;
    return s.substr(0, n);
  }

  void Define(const std::string& rest) {
    const std::string name = Identifier(rest);
    Macro m;
    size_t p = name.size();
    if (p < rest.size() && rest[p] == '(') {  // a parameter list only without a space before it
      m.function = true;
      ++p;
      for (;;) {
        while (p < rest.size() && IsSpace(rest[p])) ++p;
        if (p < rest.size() && rest[p] == ')' && m.params.empty()) break;
        size_t q = p;
        while (q < rest.size() && IsIdentChar(rest[q])) ++q;
        if (q == p) throw Fail{msg::kBadDefine};
        m.params.push_back(rest.substr(p, q - p));
        p = q;
        while (p < rest.size() && IsSpace(rest[p])) ++p;
        if (p < rest.size() && rest[p] == ',') {
          ++p;
          continue;
        }
        if (p < rest.size() && rest[p] == ')') break;
        throw Fail{msg::kBadDefine};
      }
      ++p;
    }
    m.body = Trim(std::string_view(rest).substr(p));
    macros_[name] = m;
  }

  void Include(const std::string& rest, const std::string& from, int depth) {
    if (rest.size() < 2) throw Fail{msg::kBadInclude};
    const char close = rest[0] == '"' ? '"' : rest[0] == '<' ? '>' : 0;
    const size_t end = close ? rest.find(close, 1) : std::string::npos;
    if (end == std::string::npos || end == 1 || !Trim(std::string_view(rest).substr(end + 1)).empty())
      throw Fail{msg::kBadInclude};
    if (depth + 1 > kMaxIncludeDepth) throw Fail{msg::kIncludeTooDeep};
    const std::string name = rest.substr(1, end - 1);
    std::string resolved, text;
    if (!includes_ || !includes_(name, from, resolved, text)) throw Fail{std::string(msg::kIncludeNotFound) + " '" + name + "'"};
    const PreprocessedShader::Origin back = at_;
    File(text, resolved, depth + 1);
    at_ = back;
  }

  // Macro expansion of one line; `disabled` holds the macros being expanded, which do not
  // expand again inside themselves.
  std::string Expand(const std::string& text, std::vector<std::string>& disabled) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c >= '0' && c <= '9') {  // a number, with its suffixes and exponent, is no name
        while (i < text.size() && (IsIdentChar(text[i]) || text[i] == '.')) out += text[i++];
        continue;
      }
      if (c == '.' && i + 1 < text.size() && IsIdentStart(text[i + 1])) {  // a swizzle or mask
        out += text[i++];
        while (i < text.size() && IsIdentChar(text[i])) out += text[i++];
        continue;
      }
      if (!IsIdentStart(c)) {
        out += text[i++];
        continue;
      }
      size_t q = i;
      while (q < text.size() && IsIdentChar(text[q])) ++q;
      const std::string word = text.substr(i, q - i);
      auto found = macros_.find(word);
      if (found == macros_.end() || std::find(disabled.begin(), disabled.end(), word) != disabled.end()) {
        out += word;
        i = q;
        continue;
      }
      const Macro& m = found->second;
      std::string body = m.body;
      if (m.function) {
        size_t p = q;
        while (p < text.size() && IsSpace(text[p])) ++p;
        if (p >= text.size() || text[p] != '(') {  // the name alone is not a call
          out += word;
          i = q;
          continue;
        }
        std::vector<std::string> args;
        std::string arg;
        int nesting = 0;
        for (++p;; ++p) {
          if (p >= text.size()) throw Fail{msg::kBadMacroCall};
          const char a = text[p];
          if (a == '(') ++nesting;
          if (a == ')' && nesting-- == 0) break;
          if (a == ',' && nesting == 0) {
            args.push_back(Trim(arg));
            arg.clear();
            continue;
          }
          arg += a;
        }
        if (!Trim(arg).empty() || !args.empty() || !m.params.empty()) args.push_back(Trim(arg));
        if (args.size() != m.params.size()) throw Fail{msg::kBadMacroCall};
        for (std::string& a : args) a = Expand(a, disabled);
        body = Substitute(m, args);
        q = p + 1;
      }
      disabled.push_back(word);
      out += Expand(body, disabled);
      disabled.pop_back();
      if (out.size() > kMaxPreprocessedBytes) throw Fail{msg::kTooLarge};
      i = q;
    }
    return out;
  }

  static std::string Substitute(const Macro& m, const std::vector<std::string>& args) {
    std::string out;
    const std::string& b = m.body;
    size_t i = 0;
    while (i < b.size()) {
      if (!IsIdentStart(b[i]) || (i > 0 && (IsIdentChar(b[i - 1]) || b[i - 1] == '.'))) {
        out += b[i++];
        continue;
      }
      size_t q = i;
      while (q < b.size() && IsIdentChar(b[q])) ++q;
      const std::string word = b.substr(i, q - i);
      size_t k = 0;
      while (k < m.params.size() && m.params[k] != word) ++k;
      out += k < m.params.size() ? args[k] : word;
      i = q;
    }
    return out;
  }

  // #if: defined() first, then macros, then an integer expression where names left are 0.
  long long Evaluate(const std::string& rest) {
    std::string resolved;
    for (size_t i = 0; i < rest.size();) {
      if (rest.compare(i, 7, "defined") == 0 && (i + 7 >= rest.size() || !IsIdentChar(rest[i + 7])) &&
          (i == 0 || !IsIdentChar(rest[i - 1]))) {
        size_t p = i + 7;
        while (p < rest.size() && IsSpace(rest[p])) ++p;
        const bool paren = p < rest.size() && rest[p] == '(';
        if (paren) ++p;
        while (p < rest.size() && IsSpace(rest[p])) ++p;
        size_t q = p;
        while (q < rest.size() && IsIdentChar(rest[q])) ++q;
        if (q == p) throw Fail{msg::kBadCondition};
        resolved += macros_.count(rest.substr(p, q - p)) ? " 1 " : " 0 ";
        while (q < rest.size() && IsSpace(rest[q])) ++q;
        if (paren) {
          if (q >= rest.size() || rest[q] != ')') throw Fail{msg::kBadCondition};
          ++q;
        }
        i = q;
        continue;
      }
      resolved += rest[i++];
    }
    std::vector<std::string> none;
    expr_ = Expand(resolved, none);
    pos_ = 0;
    const long long v = Ternary();
    SkipExprSpace();
    if (pos_ != expr_.size()) throw Fail{msg::kBadCondition};
    return v;
  }

  void SkipExprSpace() {
    while (pos_ < expr_.size() && IsSpace(expr_[pos_])) ++pos_;
  }
  bool Take(const char* op) {
    SkipExprSpace();
    const size_t n = std::char_traits<char>::length(op);
    if (expr_.compare(pos_, n, op) != 0) return false;
    // "<" must not take the first half of "<=" or "<<", and so on.
    if (n == 1 && pos_ + 1 < expr_.size()) {
      const char next = expr_[pos_ + 1];
      if ((op[0] == '<' || op[0] == '>') && (next == '=' || next == op[0])) return false;
      if ((op[0] == '&' || op[0] == '|') && next == op[0]) return false;
      if ((op[0] == '!' || op[0] == '=') && next == '=') return false;
    }
    pos_ += n;
    return true;
  }
  long long Ternary() {
    const long long c = Binary(0);
    if (!Take("?")) return c;
    const long long a = Ternary();
    if (!Take(":")) throw Fail{msg::kBadCondition};
    const long long b = Ternary();
    return c ? a : b;
  }
  // Precedence climbing over the binary operators, loosest first.
  long long Binary(int level) {
    static const std::vector<std::vector<const char*>> levels = {
        {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"<<", ">>"}, {"+", "-"},
        {"*", "/", "%"}};
    if (level == int(levels.size())) return Unary();
    long long v = Binary(level + 1);
    for (;;) {
      const char* found = nullptr;
      for (const char* op : levels[size_t(level)])
        if (Take(op)) {
          found = op;
          break;
        }
      if (!found) return v;
      const long long r = Binary(level + 1);
      const std::string op = found;
      if ((op == "/" || op == "%") && r == 0) throw Fail{msg::kBadCondition};
      if (op == "||") v = v || r;
      else if (op == "&&") v = v && r;
      else if (op == "|") v |= r;
      else if (op == "^") v ^= r;
      else if (op == "&") v &= r;
      else if (op == "==") v = v == r;
      else if (op == "!=") v = v != r;
      else if (op == "<=") v = v <= r;
      else if (op == ">=") v = v >= r;
      else if (op == "<") v = v < r;
      else if (op == ">") v = v > r;
      else if (op == "<<") v = (r < 0 || r > 62) ? 0 : (long long)((unsigned long long)v << r);
      else if (op == ">>") v = (r < 0 || r > 62) ? 0 : v >> r;
      else if (op == "+") v = (long long)((unsigned long long)v + (unsigned long long)r);
      else if (op == "-") v = (long long)((unsigned long long)v - (unsigned long long)r);
      else if (op == "*") v = (long long)((unsigned long long)v * (unsigned long long)r);
      else if (op == "/") v = (v == INT64_MIN && r == -1) ? v : v / r;
      else v = (v == INT64_MIN && r == -1) ? 0 : v % r;
    }
  }
  long long Unary() {
    if (Take("!")) return !Unary();
    if (Take("~")) return ~Unary();
    if (Take("-")) return (long long)(0ull - (unsigned long long)Unary());
    if (Take("+")) return Unary();
    if (Take("(")) {
      const long long v = Ternary();
      if (!Take(")")) throw Fail{msg::kBadCondition};
      return v;
    }
    SkipExprSpace();
    if (pos_ < expr_.size() && expr_[pos_] >= '0' && expr_[pos_] <= '9') {
      unsigned long long v = 0;
      int base = 10;
      if (expr_[pos_] == '0' && pos_ + 1 < expr_.size() && (expr_[pos_ + 1] == 'x' || expr_[pos_ + 1] == 'X'))
        base = 16, pos_ += 2;
      else if (expr_[pos_] == '0')
        base = 8;
      for (; pos_ < expr_.size(); ++pos_) {
        const char d = expr_[pos_];
        int digit = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : d >= 'A' && d <= 'F' ? d - 'A' + 10 : 99;
        if (digit >= base) break;
        v = v * unsigned(base) + unsigned(digit);
      }
      while (pos_ < expr_.size() && (expr_[pos_] == 'u' || expr_[pos_] == 'U' || expr_[pos_] == 'l' || expr_[pos_] == 'L'))
        ++pos_;
      return (long long)v;
    }
    if (pos_ < expr_.size() && IsIdentStart(expr_[pos_])) {  // a name no macro defines
      while (pos_ < expr_.size() && IsIdentChar(expr_[pos_])) ++pos_;
      return 0;
    }
    throw Fail{msg::kBadCondition};
  }

  const IncludeReader& includes_;
  PreprocessedShader& out_;
  std::map<std::string, Macro> macros_;
  PreprocessedShader::Origin at_;
  size_t size_ = 0;
  std::string expr_;
  size_t pos_ = 0;
};

}  // namespace

std::string PreprocessedShader::Where(int n) const {
  if (n < 1 || size_t(n) > lines.size()) return "line " + std::to_string(n);
  const Origin& o = lines[size_t(n) - 1];
  return (o.file.empty() ? "" : o.file + " ") + "line " + std::to_string(o.line);
}

PreprocessedShader PreprocessShader(std::string_view source, const IncludeReader& includes) {
  PreprocessedShader out;
  Preprocessor pp(includes, out);
  try {
    pp.File(source, "", 0);
    out.ok = true;
  } catch (const Fail& f) {
    out.ok = false;
    out.error = f.message;
    out.errorAt = pp.at();
  }
  return out;
}

}  // namespace d3dx8pure
