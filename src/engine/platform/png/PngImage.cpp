/*
 * Reads and writes PNG files through libpng's simplified API, holding pixels as 8-bit RGBA
 * whatever layout the file uses. Read and Write turn a failure into a runtime_error naming the
 * path, and the constructor guards the one invariant the rest relies on: the buffer size matches
 * width and height.
 */
#include "engine/platform/png/PngImage.h"

#include "engine/text/Quoted.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <png.h>
#include <stdexcept>
#include <string>

namespace plunge {

namespace {

constexpr int kChannels = 4;

std::runtime_error FileError(const std::filesystem::path& path, const std::string& what) {
    return std::runtime_error(Quoted(path.string()) + ": " + what);
}

constexpr int kSignatureBytes = 8;

// libpng's own words, or the system's when it only failed to open the file.
std::string Reason(const png_image& image) {
    // errno means something here only if the caller cleared it before calling libpng, as Write
    // does.
    if (errno != 0 && std::strstr(image.message, "open") != nullptr) return std::strerror(errno);
    return image.message;
}

}  // namespace

PngImage::PngImage(int width, int height, std::vector<std::uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {
    // Checks the member because the parameter has already been moved from. The cast comes first so
    // that the product is computed in size_t, not int; a 2 x 3 image needs 24 bytes.
    if (width <= 0 || height <= 0 || _pixels.size() != static_cast<std::size_t>(width) * height * kChannels) {
        throw std::invalid_argument("PngImage: " + std::to_string(_pixels.size()) + " bytes are not " +
                                    std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
    }
}

PngImage PngImage::Read(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw for a path that does not exist; that case falls
    // through to the open below, which reports it.
    if (std::filesystem::is_directory(path, error)) throw FileError(path, "cannot read: it is a directory");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FileError(path, std::string("cannot read: ") + std::strerror(errno));
    png_byte signature[kSignatureBytes]{};
    file.read(reinterpret_cast<char*>(signature), kSignatureBytes);
    // A file shorter than eight bytes is caught by the count before its signature is compared.
    if (file.gcount() != kSignatureBytes || png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        throw FileError(path, "not a PNG file");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw FileError(path, "not a whole PNG: " + std::string(image.message));
    // Must sit between the two libpng calls: the first fills in the file's own format, and this
    // one asks for conversion to RGBA. PNG_IMAGE_SIZE depends on it too.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which is the size the
    // constructor expects.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw FileError(path, "not a whole PNG: " + reason);
    }
    return PngImage(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
}

void PngImage::Write(const std::filesystem::path& path) const {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw FileError(path, "cannot write: it is a directory");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    // Cleared so that Reason cannot report an error left over from an earlier call.
    errno = 0;
    if (png_image_write_to_file(&image, path.c_str(), 0, _pixels.data(), 0, nullptr) == 0) {
        throw FileError(path, "cannot write: " + Reason(image));
    }
}

}  // namespace plunge
