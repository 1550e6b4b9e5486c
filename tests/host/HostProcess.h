// Runs the `marivellonza` executable of this build for host tests and reads back what it wrote.
#pragma once

#include <string>

namespace hosttest {

// The executable beside the test programs' build tree.
std::string executable();
// Runs `command` through the shell; the exit status (or -1), stderr appended to `output`.
int run(const std::string& command, std::string* output = nullptr);
std::string readFile(const std::string& path);
// A fresh empty folder under the test temp dir.
std::string freshDir(const std::string& name);

}  // namespace hosttest
