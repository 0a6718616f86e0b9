#pragma once
// The properties of the current reference's object as an item: value, weight, condition,
// charge, quality, name, owner and identifier. Each pushes 0 (or 0.0) when there is no
// current reference or its records cannot be read.
#include <cstdint>

#include "vm/functions/item_function.h"

class KORVMACHINE;

namespace item_opcodes {
enum : uint16_t {
  kGetValue = 0x3F61, kGetOwner = 0x3F62, kGetWeight = 0x3F63, kGetCondition = 0x3F65, kGetMaxCondition = 0x3F66,
  kGetCharge = 0x3F67, kGetMaxCharge = 0x3F68, kGetQuality = 0x3F69, kGetName = 0x3F6E, kGetBaseId = 0x3F6F,
};
}

#define DV_ITEM_FUNCTION(NAME)             \
  class NAME : public ITEMFUNCTION {       \
   public:                                 \
    using ITEMFUNCTION::ITEMFUNCTION;      \
    bool Execute() override;               \
  };
DV_ITEM_FUNCTION(FUNCGETVALUE)      // times the stack count of the reference's item data
DV_ITEM_FUNCTION(FUNCGETOWNER)      // the owner's identifier, "unknown", or 0
DV_ITEM_FUNCTION(FUNCGETWEIGHT)     // times the stack count
DV_ITEM_FUNCTION(FUNCGETCONDITION)  // the reference's own, else the object's maximum
DV_ITEM_FUNCTION(FUNCGETMAXCOND)
DV_ITEM_FUNCTION(FUNCGETCHARGE)     // the reference's own, else from the enchantment
DV_ITEM_FUNCTION(FUNCGETMAXCHARGE)
DV_ITEM_FUNCTION(FUNCGETQUALITY)
DV_ITEM_FUNCTION(FUNCGETNAME)
DV_ITEM_FUNCTION(FUNCGETBASEID)     // of the base actor, else of the object
#undef DV_ITEM_FUNCTION

bool AddItemFunctions(KORVMACHINE& machine);
