/*
 * Encodes pictures into a GIF held in a string. The parts are written strictly in file order: the
 * constructor puts the screen and the loop block, each AddFrame packs a picture and has Put write
 * it, and Finish closes the stream. Whatever giflib writes arrives in Output, which appends it to
 * _bytes. After construction, a non-null _gif means the stream is still open, which AddFrame,
 * Finish and the destructor test.
 */
#include "engine/platform/gif/GiflibWriter.h"

#include "engine/gif/GifFrame.h"

#include <gif_lib.h>
#include <stdexcept>

namespace plunge {

namespace {

// The loop block browsers and viewers read: the NETSCAPE2.0 application extension, 0 = for ever.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
// The block's id, 1, then the repeat count in two bytes, low byte first.
constexpr unsigned char kLoopForever[] = {1, 0, 0};

// GifErrorString returns null for a code it does not know, hence the substitute text.
std::runtime_error GifError(const char* what, int code) {
    const char* reason = GifErrorString(code);
    return std::runtime_error(std::string("GIF encoder: ") + what + ": " + (reason != nullptr ? reason : "failed"));
}

// GIF colour tables hold a power of two colours, 2 to 256.
int TableSize(std::size_t colours) {
    // 5 colours give 8 and 256 stay 256; none or one still gives 2.
    int size = 2;
    while (static_cast<std::size_t>(size) < colours) size *= 2;
    return size;
}

}  // namespace

GiflibWriter::GiflibWriter(int width, int height) : _packer(width, height) {
    int error = 0;
    _gif = EGifOpen(this, &GiflibWriter::Output, &error);
    if (_gif == nullptr) throw GifError("cannot start", error);
    // Selects GIF89a, which the extensions need. It must come before the screen description, as
    // that writes the header with the version.
    EGifSetGifVersion(_gif, true);
    // The null table means there are no shared colours; each frame brings its own.
    Check(EGifPutScreenDesc(_gif, width, height, 8, 0, nullptr), "the screen");
    Check(EGifPutExtensionLeader(_gif, APPLICATION_EXT_FUNC_CODE), "the loop");
    // The size less one leaves out the terminating zero, giving the 11 bytes the block must have.
    Check(EGifPutExtensionBlock(_gif, sizeof kLoopApplication - 1, kLoopApplication), "the loop");
    Check(EGifPutExtensionBlock(_gif, sizeof kLoopForever, kLoopForever), "the loop");
    Check(EGifPutExtensionTrailer(_gif), "the loop");
}

// Releases the encoder when Finish was not reached. Closing may still write through Output, which
// works because _bytes is destroyed only after this body.
GiflibWriter::~GiflibWriter() {
    if (_gif != nullptr) EGifCloseFile(_gif, nullptr);
}

int GiflibWriter::Output(GifFileType* gif, const unsigned char* bytes, int length) {
    auto* writer = static_cast<GiflibWriter*>(gif->UserData);
    writer->_bytes.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return length;
}

void GiflibWriter::Check(int result, const char* what) const {
    if (result != GIF_OK) throw GifError(what, _gif->Error);
}

void GiflibWriter::AddFrame(std::span<const std::uint8_t> rgba, int delayCentiseconds) {
    if (_gif == nullptr) throw std::logic_error("a GIF frame after Finish");
    Put(_packer.Pack(rgba, delayCentiseconds));
}

void GiflibWriter::Put(const GifFrame& frame) {
    GraphicsControlBlock control{};
    // Each frame stays in place, so transparent pixels and the area outside the next frame's
    // rectangle go on showing the earlier picture.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = frame.delayCentiseconds;
    control.TransparentColor = frame.transparent;
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    // The control block applies to the image that follows it, so it goes first.
    Check(EGifPutExtension(_gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block), "a frame's timing");

    // Unused entries are black padding: giflib refuses a table whose size is not a power of two.
    std::vector<GifColorType> colours(static_cast<std::size_t>(TableSize(frame.palette.size())), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < frame.palette.size(); ++i) colours[i] = {frame.palette[i][0], frame.palette[i][1], frame.palette[i][2]};
    ColorMapObject* table = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (table == nullptr) throw std::runtime_error("GIF encoder: no memory for a colour table");
    const int described = EGifPutImageDesc(_gif, frame.left, frame.top, frame.width, frame.height, false, table);
    // giflib has made its own copy by now. Freeing the table before the check avoids a leak when
    // the check throws.
    GifFreeMapObject(table);
    Check(described, "a frame's header");
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        const auto start = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
        // giflib wants a row it may write to, so the frame's indices are copied.
        std::copy(start, start + frame.width, row.begin());
        Check(EGifPutLine(_gif, row.data(), frame.width), "a frame's pixels");
    }
}

std::string GiflibWriter::Finish() {
    if (_gif == nullptr) throw std::logic_error("a GIF finished twice");
    int error = 0;
    const int closed = EGifCloseFile(_gif, &error);
    // Cleared before the result is checked, so the destructor does not close it again if this
    // throws.
    _gif = nullptr;
    if (closed != GIF_OK) throw GifError("cannot finish", error);
    return std::move(_bytes);
}

}  // namespace plunge
