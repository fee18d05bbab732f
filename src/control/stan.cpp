#include "control/stan.h"

constinit thread_local Stan stan{};

void zeruj_stan()
{
    stan = Stan{};
}
