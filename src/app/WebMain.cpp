// The page's program: the game on the page's canvas (WebRunner). The page has put the data files
// in /assets, the fonts where the desktop finds them and its plunge.json, when it has one, in
// /plunge.json; an argument `trace` (the page's ?trace) writes each trace line on the console, and
// one `dive=TEXT` (the address's #dive= fragment) is the shared dive to play first.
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
    constexpr std::string_view kDive = "dive=";
    bool trace = false;
    // What the command line would give, without its parser (a tenth of the download).
    plunge::LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        trace = trace || argument == "trace";
        if (argument.starts_with(kDive)) options.diveLink = argument;
    }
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
