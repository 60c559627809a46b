// One libFuzzer program a target; INKPASS_FUZZ_TARGET names the function of targets.h.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return inkpassfuzz::INKPASS_FUZZ_TARGET(data, size);
}
