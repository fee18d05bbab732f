// A second yardstick of the start: the smallest C++ program that writes
// through the standard streams, linked as the program is (the C++ library
// statically), so its start includes the streams' and locale's setup.
#include <iostream>

int main()
{
    std::cout << "witaj\n";
    return 0;
}
