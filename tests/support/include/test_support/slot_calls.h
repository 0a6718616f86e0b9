#pragma once
// Per-slot checks of COM wrappers, for any interface with a method list (proxy/interfaces/):
// - CallLog and DV_RECORD_METHOD make a recording fake: every slot logs its number and the
//   bit patterns of its arguments and answers a sentinel of its own;
// - Invoker calls one slot with arguments no other argument of the call shares, and knows
//   where the compiler put the method, so a table of them can be checked against the
//   interface's real slot order;
// - ExpectEverySlotInOrder and ExpectForwarded run a table of invokers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>
#include <type_traits>
#include <vector>

namespace dvtest {

using ArgBits = std::vector<uint64_t>;

// Values are compared by bit pattern; a GUID reference by the address of the GUID it refers
// to, since a wrapper must pass the caller's reference on.
template <class T>
uint64_t BitsOf(const T& value) {
  if constexpr (std::is_same_v<T, GUID>) {
    return reinterpret_cast<uintptr_t>(&value);
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<uintptr_t>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  } else {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "argument type without a bit pattern");
    return static_cast<uint64_t>(static_cast<uint32_t>(value));
  }
}

// A 32-bit sentinel as the result type of a method (a handle or pointer included).
template <class R>
R As(uint32_t value) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<R>(static_cast<uintptr_t>(value));
  } else {
    return static_cast<R>(value);
  }
}

struct RecordedCall {
  unsigned slot;
  ArgBits args;
};

class CallLog {
 public:
  static uint32_t ResultFor(unsigned slot) { return 0x7E500000u + slot; }
  std::vector<RecordedCall> calls;

  template <class... A>
  uint32_t Record(unsigned slot, const A&... args) {
    calls.push_back({slot, ArgBits{BitsOf(args)...}});
    return ResultFor(slot);
  }
};

// What an entry of a method list's parenthesised arguments is applied to.
struct SlotRecorder {
  CallLog* log;
  unsigned slot;
  template <class... A>
  uint32_t operator()(const A&... args) const {
    return log->Record(slot, args...);
  }
};

// Inside a class deriving from the interface and CallLog: LIST(DV_RECORD_METHOD).
#define DV_RECORD_METHOD(slot, result, name, parameters, arguments) \
  result STDMETHODCALLTYPE name parameters override {               \
    return ::dvtest::As<result>(::dvtest::SlotRecorder{this, slot} arguments); \
  }

// A recording fake with a reference count: AddRef and Release record their slots and count.
template <class Slots>
class CountedFake : public Slots {
 public:
  ULONG refs = 1;
  ULONG STDMETHODCALLTYPE AddRef() override {
    this->Record(1);
    return ++refs;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    this->Record(2);
    return refs ? --refs : 0;
  }
};

// Pointer arguments point into a zeroed block, one page apart, so a wrapper that looks at
// what it is given reads harmless memory.
constexpr size_t kSentinelPage = 4096;
extern unsigned char sentinelTargets[64 * kSentinelPage];
extern const GUID kSentinelGuid;

// The n-th argument of a call gets a value of its type that no other argument of that call has.
template <class T>
T Sentinel(unsigned& n) {
  unsigned i = n++;
  if constexpr (std::is_same_v<T, REFIID>) {
    return kSentinelGuid;
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(sentinelTargets + i * kSentinelPage);
  } else if constexpr (std::is_same_v<T, float>) {
    return 1.25f + static_cast<float>(i);
  } else {
    return static_cast<T>(0x5A000000u + 0x101u * i);
  }
}

struct Invocation {
  ArgBits sent;
  bool returnsValue = false;
  uint64_t result = 0;
};

template <class I>
struct SlotInvoker {
  std::function<Invocation(I*)> call;
  unsigned vtableSlot;  // where the compiler put the method
};

// The vtable index of a virtual member function: in the Itanium ABI its pointer holds the
// byte offset into the vtable plus one.
template <class PM>
unsigned VtableSlotOf(PM method) {
  static_assert(sizeof(PM) == 2 * sizeof(uintptr_t), "pointer to member layout");
  uintptr_t raw[2];
  std::memcpy(raw, &method, sizeof(raw));
  return static_cast<unsigned>((raw[0] - 1) / sizeof(void*));
}

template <class I, class R, class... A>
SlotInvoker<I> Invoker(R (STDMETHODCALLTYPE I::*method)(A...)) {
  auto call = [method](I* target) {
    [[maybe_unused]] unsigned n = 0;
    std::tuple<A...> args{Sentinel<A>(n)...};  // a braced list is evaluated left to right
    Invocation out;
    out.sent = std::apply([](const auto&... a) { return ArgBits{BitsOf(a)...}; }, args);
    auto invoke = [&](auto&&... a) { return (target->*method)(a...); };
    if constexpr (std::is_void_v<R>) {
      std::apply(invoke, args);
    } else {
      out.returnsValue = true;
      out.result = BitsOf(std::apply(invoke, args));
    }
    return out;
  };
  return {call, VtableSlotOf(method)};
}

template <class I>
struct SlotRow {
  unsigned slot;
  const char* name;
  SlotInvoker<I> invoker;
};

// The table names every slot of the interface, each where the compiler put it.
template <class I, size_t N>
void ExpectEverySlotInOrder(const SlotRow<I> (&rows)[N], size_t slots) {
  ASSERT_EQ(N, slots);
  for (unsigned i = 0; i < N; ++i) {
    EXPECT_EQ(rows[i].slot, i) << rows[i].name;
    EXPECT_EQ(rows[i].invoker.vtableSlot, i) << rows[i].name;
  }
}

// Every slot but the intercepted ones reaches the fake behind the wrapper as the same slot with
// the same arguments, and its result comes back unchanged. The fake is called directly first,
// so that a wrong slot number in it cannot pass for a wrong forwarder.
template <class I, size_t N>
void ExpectForwarded(const SlotRow<I> (&rows)[N], I* wrapper, I* fake, CallLog& log,
                     const std::set<unsigned>& intercepted) {
  for (const SlotRow<I>& row : rows) {
    SCOPED_TRACE(testing::Message() << "slot " << row.slot << " " << row.name);
    log.calls.clear();
    Invocation direct = row.invoker.call(fake);
    ASSERT_EQ(log.calls.size(), 1u);
    ASSERT_EQ(log.calls[0].slot, row.slot);
    ASSERT_EQ(log.calls[0].args, direct.sent);
    if (intercepted.count(row.slot)) continue;

    log.calls.clear();
    Invocation forwarded = row.invoker.call(wrapper);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].slot, row.slot);
    EXPECT_EQ(log.calls[0].args, forwarded.sent);
    if (forwarded.returnsValue) {
      EXPECT_EQ(forwarded.result, CallLog::ResultFor(row.slot));
    }
  }
}

}  // namespace dvtest

// One table row per entry of a method list, for the interface named by DV_SLOT_INTERFACE.
#define DV_SLOT_ROW(slot, result, name, parameters, arguments) \
  {slot, #name, ::dvtest::Invoker(&DV_SLOT_INTERFACE::name)},
