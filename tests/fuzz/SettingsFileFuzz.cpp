#include "FuzzInput.h"

#include "app/SettingsFile.h"

// assets/settings.json as text: any input is read or refused with a message, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const plunge::SettingsFile::Result result = plunge::SettingsFile::Parse(plunge::FuzzText(data, size));
    (void)result.Ok();
    return 0;
}
