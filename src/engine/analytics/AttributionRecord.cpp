#include "engine/analytics/AttributionRecord.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace plunge {

bool AttributionRecord::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return false;
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object() || !stored.value("installId", nlohmann::json()).is_string()) return false;
    installId = stored["installId"].get<std::string>();
    installedAt = stored.value("installedAt", 0LL);
    opens = stored.value("opens", 0LL);
    return true;
}

bool AttributionRecord::Save(const std::filesystem::path& file) const {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"installId", installId}, {"installedAt", installedAt}, {"opens", opens}}.dump();
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace plunge
