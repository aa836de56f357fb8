/*
 * Hands the command line to runCli and returns its result as the exit code.
 */
#include "cli.h"

int main(int argc, char** argv) { return gloam::app::runCli(argc, argv); }
