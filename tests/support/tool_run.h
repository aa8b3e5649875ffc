#pragma once
// Runs one of our command-line programs through the shell, as level makers and the
// build do, for the tests of the programs themselves.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/scratch_dir.h"

// Where the build puts the program of that name.
inline std::string ToolPath(const std::string& name) { return std::string(BLOTRIX_TOOLS_DIR) + "/" + name; }

// What a run left: the exit code (-1 when the program did not end by exiting), its
// output and its errors.
struct ToolRun {
  int code;
  std::string out, err;
};

// Runs the program with the arguments; its output and errors pass through the files
// "out" and "err" of the folder.
inline ToolRun RunTool(const std::string& tool, const std::string& arguments, const ScratchDir& folder) {
  const std::string out = folder.PathOf("out"), err = folder.PathOf("err");
  const int status = std::system((tool + " " + arguments + " >" + out + " 2>" + err).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}
