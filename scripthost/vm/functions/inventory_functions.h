#pragma once
// Walking what an actor or container holds: entry by entry with the item's identifier and
// count, or with its type, value, weight and name as well, and the total weight carried.
#include <cstdint>

#include "vm/functions/item_function.h"

class KORVMACHINE;

namespace inventory_opcodes {
enum : uint16_t { kInventory = 0x3C2A, kNextStack = 0x3C2B, kContentList = 0x3F03, kGetEncumbrance = 0x3F64 };
}

// The first entry of the current reference's inventory: identifier, count, next node.
class FUNCINVENTORY : public ITEMFUNCTION {
 public:
  using ITEMFUNCTION::ITEMFUNCTION;
  bool Execute() override;
};

// The entry of the node on top of the stack, which the next-node word replaces.
class FUNCNEXTSTACK : public ITEMFUNCTION {
 public:
  using ITEMFUNCTION::ITEMFUNCTION;
  bool Execute() override;
};

// node (0: the first): identifier, count, type, value, weight, name, next node.
class FUNCCONTENTLIST : public ITEMFUNCTION {
 public:
  using ITEMFUNCTION::ITEMFUNCTION;
  bool Execute() override;
};

// The weight of everything the current reference carries; negated when leveled items,
// whose weight is not known, are among it.
class FUNCGETENCUMB : public ITEMFUNCTION {
 public:
  using ITEMFUNCTION::ITEMFUNCTION;
  bool Execute() override;
};

bool AddInventoryFunctions(KORVMACHINE& machine);
