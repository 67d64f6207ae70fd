#pragma once

#include "engine/gif/GifFramePacker.h"
#include "engine/gif/GifWriter.h"

#include <string>

struct GifFileType;

namespace plunge {

struct GifFrame;

// GifWriter on giflib, in memory: each picture packed (GifFramePacker) and encoded as it comes,
// the whole kept as bytes until Finish. The animation loops for ever.
class GiflibWriter : public GifWriter {
public:
    // Throws std::runtime_error when giflib refuses to start (std::invalid_argument for a size
    // outside 1 to 65535).
    GiflibWriter(int width, int height);
    ~GiflibWriter() override;
    GiflibWriter(const GiflibWriter&) = delete;
    GiflibWriter& operator=(const GiflibWriter&) = delete;

    void AddFrame(std::span<const std::uint8_t> rgba, int delayCentiseconds) override;
    std::string Finish() override;

private:
    static int Output(GifFileType* gif, const unsigned char* bytes, int length);
    void Put(const GifFrame& frame);
    // Throws std::runtime_error with giflib's reason when `result` says it failed.
    void Check(int result, const char* what) const;

    GifFramePacker _packer;
    GifFileType* _gif = nullptr;
    std::string _bytes;
};

}  // namespace plunge
