#include "control/stan.h"

#include "arithmetic/rozklad_dokladny.h"

Stan stan{};

Opcje opcje{false, false, DOMYSLNY_LIMIT_CYFR};

void zeruj_stan()
{
    stan = Stan{};
}
