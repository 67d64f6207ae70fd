#include "FuzzInput.h"

#include "stages/StageCatalogueFile.h"

// assets/stages.json as text: any input is read or refused with a message, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const plunge::StageCatalogueFile::Result result = plunge::StageCatalogueFile::Parse(plunge::FuzzText(data, size));
    (void)result.Ok();
    return 0;
}
