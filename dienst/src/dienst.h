#pragma once
// The service process: directories, start-up, the request loop and the upload run.

#include "kontext.h"

#include <string>

namespace ghp {

/// The three directories below the home directory (HOME, else /home/user).
Verzeichnisse verzeichnisse_bestimmen();

/// Runs the program as its command line asks; returns the exit status.
int dienst_main(int argc, char** argv);

} // namespace ghp
