/*
 * Reads and writes the install record as a small JSON object. Load tells an absent file from an
 * unusable one, because the caller starts a new record for both but sets the unusable one aside
 * first. Save goes through a temporary file.
 */
#include "engine/analytics/AttributionRecord.h"

#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace plunge {

namespace {

// The record is an id and two counts.
constexpr std::size_t kMaxFileBytes = 4 * 1024;

}  // namespace

AttributionRecord::Loaded AttributionRecord::Load(const std::filesystem::path& file) {
    const BoundedFile::Contents contents = BoundedFile::Read(file, kMaxFileBytes);
    if (contents.status == BoundedFile::Status::Missing) return Loaded::Missing;
    // Any read failure other than a missing file counts as damaged.
    if (!contents.Ok()) return Loaded::Damaged;
    const nlohmann::json stored = JsonText::Parse(contents.text, file.string()).value;
    // Checked before any field is assigned, so a damaged file leaves the record as it was.
    if (!stored.is_object() || !stored.value("installId", nlohmann::json()).is_string()) return Loaded::Damaged;
    installId = stored["installId"].get<std::string>();
    const nlohmann::json at = stored.value("installedAt", nlohmann::json(0));
    const nlohmann::json count = stored.value("opens", nlohmann::json(0));
    // A time or count of another type, such as 3.5 or "3", becomes 0 and the record still counts
    // as read.
    installedAt = at.is_number_integer() ? at.get<long long>() : 0;
    opens = count.is_number_integer() ? count.get<long long>() : 0;
    return Loaded::Read;
}

bool AttributionRecord::Save(const std::filesystem::path& file) const {
    // The inner scope closes the stream before the rename, since Windows can refuse to rename an
    // open file. A failed open or write shows in the flush and returns with the old record
    // untouched.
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
