/*
 * Maps hundredths of a decibel to an amplitude factor of 10^(value/2000), so -2000 gives 0.1.
 */
#include "platform/Audio.h"

#include <cmath>

namespace qor::platform {

double attenuationGain(int hundredthsOfDb) {
    if (hundredthsOfDb <= -10000) return 0.0;
    if (hundredthsOfDb >= 0) return 1.0;
    return std::pow(10.0, hundredthsOfDb / 2000.0);
}

}  // namespace qor::platform
