// qor2: the fencing scoring apparatus for foil, epee and sabre.
#include "apps/RunProgram.h"
#include "apps/qor2/Qor2Program.h"

int main(int argc, char** argv) { return qor::runProgram<qor::Qor2Program>(argc, argv); }
