#include "control/petla_glowna.h"

int main()
{
    petla_glowna();
    return 0;
}
