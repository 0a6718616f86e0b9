#pragma once
// The launcher's command line: its own name, one blank, then the block
// "folder" 0x01 "program" [0x01 "command line"]. Split in place: the separators become
// terminators, so the fields point into the command line itself.

struct CommandBlock {
  char* folder = nullptr;       // working folder of the program to run
  char* program = nullptr;      // its path, given to the system as the application name
  char* commandLine = nullptr;  // its command line, or null when the block has no third field
};

// False when the command line carries no block: no blank outside double quotes after the
// launcher's name, or no 0x01 after that blank.
bool SplitCommandBlock(char* commandLine, CommandBlock& block);
