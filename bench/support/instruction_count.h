#pragma once
// Instruction counts from valgrind's callgrind tool, taken from inside the program: where wall
// time on a shared machine cannot resolve a figure, the number of instructions the same work
// executes can, the same from run to run whatever else the machine does. Run natively, both
// calls do nothing.
namespace bench {
// Sets the count to zero.
void ZeroInstructionCount();
// Writes the count since the last zero or dump to callgrind's output, described by name, and
// starts again from zero.
void DumpInstructionCount(const char* name);
}  // namespace bench
