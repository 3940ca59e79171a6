// Tarko2: the scoring apparatus for the three foil-based games "Tarko!", "Zelvan" and "Morvex".
#include "apps/RunProgram.h"
#include "apps/Tarko2/TarkoProgram.h"

int main(int argc, char** argv) { return qor::runProgram<qor::tarko::TarkoProgram>(argc, argv); }
