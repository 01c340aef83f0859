#include "gif_writer.h"

#include <algorithm>
#include <unordered_map>

namespace torvik::artwork {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kCodeLimit = 1 << kMaxCodeBits;

class BitPacker {
  public:
    void put(int code, int bits) {
        buffer_ |= static_cast<std::uint32_t>(code) << filled_;
        filled_ += bits;
        while (filled_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xffU));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    std::vector<std::uint8_t> finish() {
        if (filled_ > 0) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xffU));
        }
        buffer_ = 0;
        filled_ = 0;
        return std::move(bytes_);
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

void putWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void putByte(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
}

// Image data is written in sub-blocks of at most 255 bytes, ended by an empty block.
void putSubBlocks(QByteArray& out, const std::vector<std::uint8_t>& data) {
    for (std::size_t start = 0; start < data.size(); start += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - start);
        putByte(out, static_cast<int>(length));
        out.append(reinterpret_cast<const char*>(data.data() + start),
                   static_cast<qsizetype>(length));
    }
    putByte(out, 0);
}

} // namespace

int gifMinimumCodeSize(std::size_t colours) {
    int bits = 2;
    while ((std::size_t{1} << bits) < colours && bits < 8) {
        ++bits;
    }
    return bits;
}

std::vector<std::uint8_t> lzwCompress(const std::vector<std::uint8_t>& indices,
                                      int minimumCodeSize) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    BitPacker packer;
    std::unordered_map<std::uint32_t, int> table; // (prefix code << 8 | next index) -> code
    int codeBits = minimumCodeSize + 1;
    int nextCode = endCode + 1;

    auto restart = [&] {
        table.clear();
        codeBits = minimumCodeSize + 1;
        nextCode = endCode + 1;
    };
    // The decoder adds a table entry one code later than we do; widening the codes as soon as
    // nextCode passes the current width keeps both sides reading the same number of bits.
    auto grow = [&] {
        ++nextCode;
        if (nextCode > (1 << codeBits) && codeBits < kMaxCodeBits) {
            ++codeBits;
        }
    };

    packer.put(clearCode, codeBits);
    if (indices.empty()) {
        packer.put(endCode, codeBits);
        return packer.finish();
    }
    int prefix = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint8_t next = indices[i];
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | next;
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        packer.put(prefix, codeBits);
        table.emplace(key, nextCode);
        grow();
        if (nextCode == kCodeLimit) {
            packer.put(clearCode, codeBits);
            restart();
        }
        prefix = next;
    }
    packer.put(prefix, codeBits);
    // The decoder still makes an entry for the last code, which may widen the end code.
    if (nextCode < kCodeLimit) {
        grow();
    }
    packer.put(endCode, codeBits);
    return packer.finish();
}

QByteArray encodeGif(const GifAnimation& animation) {
    const int sizeBits = gifMinimumCodeSize(animation.palette.size());
    // A GIF colour table holds 2^(n+1) entries, n stored in three bits; 2 colours still
    // need minimum code size 2 but only a table of 2.
    int tableBits = 1;
    while ((std::size_t{1} << tableBits) < animation.palette.size()) {
        ++tableBits;
    }
    const int tableSize = 1 << tableBits;

    QByteArray out;
    out.append("GIF89a");
    putWord(out, animation.width);
    putWord(out, animation.height);
    putByte(out, 0x80 | (7 << 4) | (tableBits - 1)); // global table, 8-bit colour resolution
    putByte(out, 0);                                 // background colour index
    putByte(out, 0);                                 // square pixels
    for (int i = 0; i < tableSize; ++i) {
        const QRgb colour = i < static_cast<int>(animation.palette.size())
                                ? animation.palette[static_cast<std::size_t>(i)]
                                : 0U;
        putByte(out, qRed(colour));
        putByte(out, qGreen(colour));
        putByte(out, qBlue(colour));
    }

    // NETSCAPE2.0 application block: the loop count.
    putByte(out, 0x21);
    putByte(out, 0xff);
    putByte(out, 11);
    out.append("NETSCAPE2.0");
    putByte(out, 3);
    putByte(out, 1);
    putWord(out, animation.loopCount);
    putByte(out, 0);

    const bool transparent = animation.transparentIndex >= 0;
    for (const GifFrame& frame : animation.frames) {
        // Graphic control: restore to background after each frame so transparent pixels never
        // show the previous frame.
        putByte(out, 0x21);
        putByte(out, 0xf9);
        putByte(out, 4);
        putByte(out, (2 << 2) | (transparent ? 1 : 0));
        putWord(out, frame.delayCentiseconds);
        putByte(out, transparent ? animation.transparentIndex : 0);
        putByte(out, 0);

        putByte(out, 0x2c);
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, animation.width);
        putWord(out, animation.height);
        putByte(out, 0); // no local table, not interlaced
        putByte(out, sizeBits);
        putSubBlocks(out, lzwCompress(frame.indices, sizeBits));
    }
    putByte(out, 0x3b);
    return out;
}

} // namespace torvik::artwork
