#pragma once
// The program's operator new, counted: a benchmark linking counting_new.cpp reads how many
// allocations a stretch of work made. Only this program's own code (the proxy and D3DX linked
// in) allocates through it; the system runtimes have their own heaps.
namespace bench {
long AllocationCount();
}  // namespace bench
