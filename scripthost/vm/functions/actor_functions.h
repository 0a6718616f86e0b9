#pragma once
// An actor's data: base attributes, sex, gold, and the services an NPC offers (its own
// flags together with its class's).
#include <cstdint>

#include "vm/functions/item_function.h"

class KORVMACHINE;

namespace actor_opcodes {
enum : uint16_t {
  kGetService = 0x3F04, kSetService = 0x3F05, kModService = 0x3F06, kIsFemale = 0x3F21, kGetBaseGold = 0x3F23,
  kGetGold = 0x3F24, kSetBaseGold = 0x3F25, kSetGold = 0x3F26, kGetBaseStr = 0x3F31, kIsTrader = 0x3F3A,
  kIsTrainer = 0x3F5E, kIsProvider = 0x3F7C,
};
}

// Service masks.
inline constexpr uint32_t kTraderServices = 0x37FF, kTrainerService = 0x4000, kProviderServices = 0x38800,
                          kServiceBits = 0x3FFFF;

// The base value of one attribute (0 strength ... 7 luck); -1.0 without actor data.
class FUNCGETBASEATTRIBUTE : public ITEMFUNCTION {
 public:
  FUNCGETBASEATTRIBUTE(KORVMACHINE* machine, uint32_t attribute) : ITEMFUNCTION(machine), attribute_(attribute) {}
  bool Execute() override;

 private:
  uint32_t attribute_;
};

template <uint32_t Attribute>
class FUNCGETBASEOF : public FUNCGETBASEATTRIBUTE {
 public:
  explicit FUNCGETBASEOF(KORVMACHINE* machine) : FUNCGETBASEATTRIBUTE(machine, Attribute) {}
};
using FUNCGETBASESTR = FUNCGETBASEOF<0>;
using FUNCGETBASEINT = FUNCGETBASEOF<1>;
using FUNCGETBASEWIL = FUNCGETBASEOF<2>;
using FUNCGETBASEAGI = FUNCGETBASEOF<3>;
using FUNCGETBASESPE = FUNCGETBASEOF<4>;
using FUNCGETBASEEND = FUNCGETBASEOF<5>;
using FUNCGETBASEPER = FUNCGETBASEOF<6>;
using FUNCGETBASELUC = FUNCGETBASEOF<7>;

#define DV_ACTOR_FUNCTION(NAME)            \
  class NAME : public ITEMFUNCTION {       \
   public:                                 \
    using ITEMFUNCTION::ITEMFUNCTION;      \
    bool Execute() override;               \
  };
DV_ACTOR_FUNCTION(FUNCISFEMALE)
DV_ACTOR_FUNCTION(FUNCGETBASEGOLD)
DV_ACTOR_FUNCTION(FUNCGETGOLD)      // the actor's current gold, else its base gold
DV_ACTOR_FUNCTION(FUNCSETBASEGOLD)  // gold: pushes the word written, or gold when nothing was
DV_ACTOR_FUNCTION(FUNCSETGOLD)
DV_ACTOR_FUNCTION(FUNCISTRADER)
DV_ACTOR_FUNCTION(FUNCISTRAINER)
DV_ACTOR_FUNCTION(FUNCISPROVIDER)
DV_ACTOR_FUNCTION(FUNCGETSERVICE)   // mask
DV_ACTOR_FUNCTION(FUNCSETSERVICE)   // flags
DV_ACTOR_FUNCTION(FUNCMODSERVICE)   // change: a negative -m clears the flags m, else sets them
#undef DV_ACTOR_FUNCTION

bool AddActorFunctions(KORVMACHINE& machine);
