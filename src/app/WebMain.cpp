// The page's program: the game on the page's canvas (WebRunner). The page has put the data files
// in /assets, the fonts where the desktop finds them and its plunge.json, when it has one, in
// /plunge.json; an argument `trace` (the page's ?trace) writes each trace line on the console.
#include "app/CommandLine.h"
#include "app/WebRunner.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorage.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kConfig = "/plunge.json";

std::unique_ptr<plunge::WebRunner>& Runner() {
    static std::unique_ptr<plunge::WebRunner> runner;
    return runner;
}

}  // namespace

int main(int argc, char** argv) {
    bool trace = false;
    for (int i = 1; i < argc; ++i) trace = trace || std::string_view(argv[i]) == "trace";
    std::vector<std::string> arguments = {std::string("--data-dir=") + plunge::WebStorage::kDirectory,
                                          std::string("--assets=") + kAssets};
    std::error_code error;
    if (std::filesystem::exists(kConfig, error)) arguments.push_back(std::string("--config=") + kConfig);
    try {
        const plunge::LaunchOptions options =
            plunge::CommandLine::Parse(arguments, [](const char* name) { return std::getenv(name); });
        Runner() = std::make_unique<plunge::WebRunner>(options, trace, std::cerr);
        Runner()->Start();
    } catch (const std::exception& failure) {
        std::cerr << "plunge: " << failure.what() << "\n";
        plunge::WebPage::Failed(failure.what());
        return 2;
    }
    return 0;
}
