#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Decoding is our own: OpenSSL's decoders are lenient (EVP_DecodeBlock takes
// '=' anywhere as zero bits and reports padded lengths; EVP_DecodeUpdate
// accepts malformed text), while stored files need a strict check.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kPad = -3;
constexpr std::int8_t kBad = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = kBad;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kSkip;
    table['='] = kPad;
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // OpenSSL's block encoder; it writes a terminating NUL after the text.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    constexpr std::size_t kChunk = 3u << 28;  // a multiple of 3 that fits an int
    std::size_t in = 0, written = 0;
    while (in < bytes.size()) {
        const std::size_t n = std::min(kChunk, bytes.size() - in);
        written += static_cast<std::size_t>(EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(out.data() + written), bytes.data() + in, static_cast<int>(n)));
        in += n;
    }
    out.resize(written);
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;  // sextets of the current group
    int count = 0;            // sextets in the current group
    int padding = 0;          // '=' seen; only white space and more '=' may follow
    for (const char c : text) {
        const std::int8_t v = kDecode[static_cast<unsigned char>(c)];
        if (v == kSkip) continue;
        if (v == kBad) return std::nullopt;
        if (v == kPad) {
            // '=' may stand only in the last two places of a group.
            if (count + padding < 2) return std::nullopt;
            ++padding;
            if (count + padding > 4) return std::nullopt;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after padding
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    if (padding > 0) {
        if (count + padding != 4) return std::nullopt;
        if (count == 2) {
            if (group & 0x0F) return std::nullopt;  // bits that no byte uses
            out.push_back(static_cast<std::uint8_t>(group >> 4));
        } else {  // count == 3
            if (group & 0x03) return std::nullopt;
            out.push_back(static_cast<std::uint8_t>(group >> 10));
            out.push_back(static_cast<std::uint8_t>(group >> 2));
        }
    } else if (count != 0) {
        return std::nullopt;  // not whole groups of four
    }
    return out;
}

}  // namespace platform
