// The AVX2 loops of utf8_vectors.h. This file is compiled with -mavx2 and
// used only when the processor has it.
#include "text/utf8_vectors.h"

namespace moravel::utf8vec {
const Loops* const kAvx2 = nullptr;
}
