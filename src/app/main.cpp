/*
 * Hands the arguments and standard streams to RunPlunge and returns its result.
 */
#include "app/Plunge.h"

#include <iostream>

int main(int argc, char** argv) { return plunge::RunPlunge(argc, argv, std::cout, std::cerr); }
