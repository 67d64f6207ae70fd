/*
 * Decodes a GIF held in memory into whole pictures. Read loads a file and passes its bytes to
 * Decode, which lets giflib pull them through Input and parse everything before any frame is
 * drawn. The frames are then painted in order onto one RGBA canvas, and a copy is stored after
 * each. Disposal comes after that copy, so it changes only what the next frame is laid over.
 */
#include "engine/platform/gif/GifAnimation.h"

#include "engine/text/Quoted.h"

#include <cstring>
#include <fstream>
#include <gif_lib.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace plunge {

namespace {

// The read position in the caller's bytes. giflib keeps a pointer to it, so it must outlive the
// handle.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

// Near the end it hands over fewer bytes than asked, which giflib treats as a failed read; that is
// how a file cut short gets refused.
int Input(GifFileType* gif, GifByteType* into, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t count = std::min(static_cast<std::size_t>(length), source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

std::runtime_error Refused(const std::string& what) { return std::runtime_error("GIF: " + what); }

struct Closer {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Looks only for the extension's name, not the repeat count. The last block is not tested, because
// the name must be followed by a block with its data.
bool IsLoop(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

GifAnimation GifAnimation::Decode(std::string_view bytes) {
    Source source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&source, &Input, &error));
    if (!gif) throw Refused(std::string("not a GIF: ") + GifErrorString(error));
    if (DGifSlurp(gif.get()) != GIF_OK) throw Refused(std::string("cannot decode: ") + GifErrorString(gif->Error));

    GifAnimation animation;
    animation._width = gif->SWidth;
    animation._height = gif->SHeight;
    const auto width = static_cast<std::size_t>(gif->SWidth);
    // Starts as transparent black, whatever background colour the file names.
    std::vector<std::uint8_t> canvas(width * static_cast<std::size_t>(gif->SHeight) * 4, 0);
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        const GifImageDesc& desc = image.ImageDesc;
        // The canvas offsets below rely on this check: a frame that passes cannot write outside
        // the picture.
        if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0 || desc.Left + desc.Width > gif->SWidth ||
            desc.Top + desc.Height > gif->SHeight) {
            throw Refused("frame " + std::to_string(n) + " lies outside the picture");
        }
        // A frame's own table takes precedence over the one shared by the file.
        const ColorMapObject* table = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (table == nullptr) throw Refused("frame " + std::to_string(n) + " has no colours");
        GraphicsControlBlock control{};
        // No pixel index equals this value, so a frame without a transparent colour is painted in
        // full.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), n, &control);
        if (IsLoop(image)) animation._loops = true;

        // Kept for DISPOSE_PREVIOUS, which undoes this frame once it has been stored.
        const std::vector<std::uint8_t> before = canvas;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.Width) + static_cast<std::size_t>(x)];
                // Transparent pixels keep what earlier frames left. Skipping them before the range
                // check lets the transparent index lie outside the table.
                if (index == control.TransparentColor) continue;
                if (index >= table->ColorCount) throw Refused("frame " + std::to_string(n) + " names a colour it lacks");
                const GifColorType& colour = table->Colors[index];
                // In a picture 10 wide, a frame at left 2, top 1 puts its pixel x 3, y 0 at (1 *
                // 10 + 5) * 4 = byte 60.
                const std::size_t at = (static_cast<std::size_t>(desc.Top + y) * width + static_cast<std::size_t>(desc.Left + x)) * 4;
                canvas[at] = colour.Red;
                canvas[at + 1] = colour.Green;
                canvas[at + 2] = colour.Blue;
                canvas[at + 3] = 255;
            }
        }
        animation._frames.push_back({canvas, control.DelayTime, desc.Left, desc.Top, desc.Width, desc.Height, table->ColorCount});
        if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            // Clears only the frame's own rectangle, to transparent black.
            for (int y = 0; y < desc.Height; ++y) {
                const std::size_t at = (static_cast<std::size_t>(desc.Top + y) * width + static_cast<std::size_t>(desc.Left)) * 4;
                std::fill_n(canvas.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(desc.Width) * 4, 0);
            }
        }
    }
    return animation;
}

GifAnimation GifAnimation::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Quoted(path.string()) + ": cannot read");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Decode(bytes);
    } catch (const std::runtime_error& error) {
        // Only errors from Decode are wrapped here; the one for an unreadable file is thrown
        // outside the try and already names the path.
        throw std::runtime_error(Quoted(path.string()) + ": " + error.what());
    }
}

}  // namespace plunge
