#pragma once

#include <ostream>

namespace plunge {

// The whole program behind main: reads the command line and runs what it asks for.
// Returns the exit status: 0 done, 1 the script did not complete, 2 a refused start or a
// script command that failed.
int RunPlunge(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace plunge
