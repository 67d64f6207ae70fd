// The page's program: the game on the page's canvas (WebRunner). The page has put the data files
// in /assets, the fonts where the desktop finds them and its plunge.json, when it has one, in
// /plunge.json; an argument `trace` (the page's ?trace) writes each trace line on the console.
#include "app/LaunchOptions.h"
#include "app/WebRunner.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorage.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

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
    // What the command line would give, without its parser (a tenth of the download).
    plunge::LaunchOptions options;
    options.dataDir = plunge::WebStorage::kDirectory;
    options.assetsDir = kAssets;
    std::error_code error;
    if (std::filesystem::exists(kConfig, error)) options.configPath = kConfig;
    try {
        Runner() = std::make_unique<plunge::WebRunner>(options, trace, std::cerr);
        Runner()->Start();
    } catch (const std::exception& failure) {
        std::cerr << "plunge: " << failure.what() << "\n";
        plunge::WebPage::Failed(failure.what());
        return 2;
    }
    return 0;
}
