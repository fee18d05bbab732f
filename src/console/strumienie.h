// The standard streams on the program's own buffers (wejscie.h, wyjscie.h).
#pragma once

// Puts std::cin and std::cout on these buffers, after giving every closed
// standard descriptor a stand-in and before the signals that end the program
// are handled, so that a handler finds the buffers to write out. Until it is
// called (as in the tests, which give the streams buffers of their own)
// nothing of wejscie.cpp and wyjscie.cpp reads or writes a descriptor.
void przygotuj_strumienie();
