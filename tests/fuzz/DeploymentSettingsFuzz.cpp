#include "FuzzInput.h"

#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/Environment.h"
#include "engine/settings/SettingsError.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The settings are read from a file, so each input is written to one of this process's own.
class InputFile {
public:
    InputFile() {
        char name[] = "/tmp/plunge-fuzz-XXXXXX";
        const int descriptor = mkstemp(name);
        if (descriptor >= 0) close(descriptor);
        _path = name;
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove(_path, ignored);
    }
    const std::filesystem::path& Write(std::string_view text) {
        std::ofstream(_path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
        return _path;
    }

private:
    std::filesystem::path _path;
};

}  // namespace

// plunge.json: any file is read or refused with a SettingsError, never a crash; no environment.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFile file;
    static const plunge::EnvLookup noEnvironment = plunge::FixedEnvironment({});
    try {
        const auto settings =
            plunge::DeploymentSettings::Load(file.Write(plunge::FuzzText(data, size)), "/nonexistent", noEnvironment);
        (void)settings.Problems();
    } catch (const plunge::SettingsError&) {
    }
    return 0;
}
