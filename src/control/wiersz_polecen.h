// The command line: options, the fractions given as arguments or on the
// standard input, and the exit status.
#pragma once

// Runs the program as its arguments ask and returns its exit status: 0 when
// every fraction was converted (or the user quit), 1 when one was not or a
// read failed, 2 for a usage error.
int uruchom(int argc, char **argv);
