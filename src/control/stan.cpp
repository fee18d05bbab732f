#include "control/stan.h"

Stan stan{};

void zeruj_stan()
{
    stan = Stan{};
}
