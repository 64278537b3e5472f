/*
 * Runs the program through app::RunCli, whose return value becomes the process exit status.
 */
#include <iostream>

#include "app/Cli.h"

int main(int argc, char** argv) { return app::RunCli(argc, argv, std::cout, std::cerr); }
