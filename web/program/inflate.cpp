// Unpacks raw DEFLATE (RFC 1951), written in base 85, for the page, which
// holds its script and its program, among the rest, packed to stay small.
// It is a WebAssembly module of its own: compiled and run at once, it
// unpacks them before the page's first frame, where a browser's own
// decompression, which is asynchronous, would miss it, and a script, run
// cold, would take many times as long. Its codes are looked up by their
// first bits, not read bit by bit, which takes half the time in a
// browser's first compile of it, for a few hundred bytes more. Built
// without exceptions, it indexes its arrays only where it has checked the
// index.

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// The bits of the packed data, least significant first, as DEFLATE reads
// them. Reading past the end gives zeros and marks the data as short.
class Bits {
  public:
    Bits(const std::uint8_t* data, std::int32_t size) : data_{data}, size_{size} {}

    std::uint32_t take(std::int32_t count)
    {
        while (held_ < count) {
            if (at_ == size_) {
                short_ = true;
                return 0;
            }
            bits_ |= std::uint32_t{data_[at_++]} << held_;
            held_ += 8;
        }
        const std::uint32_t value = bits_ & ((1U << count) - 1U);
        bits_ >>= count;
        held_ -= count;
        return value;
    }

    // The next count bits, not taken; zeros past the end.
    std::uint32_t peek(std::int32_t count)
    {
        while (held_ < count && at_ < size_) {
            bits_ |= std::uint32_t{data_[at_++]} << held_;
            held_ += 8;
        }
        return bits_ & ((1U << count) - 1U);
    }

    // A stored block starts at the next whole byte.
    void to_byte()
    {
        bits_ = 0;
        held_ = 0;
    }
    const std::uint8_t* bytes(std::int32_t count)
    {
        if (size_ - at_ < count) {
            short_ = true;
            return nullptr;
        }
        at_ += count;
        return data_ + at_ - count;
    }
    [[nodiscard]] bool ended_short() const
    {
        return short_;
    }

  private:
    const std::uint8_t* data_;
    std::int32_t size_;
    std::int32_t at_ = 0;
    std::uint32_t bits_ = 0;
    std::int32_t held_ = 0;
    bool short_ = false;
};

constexpr std::int32_t max_bits = 15;
// Codes this long or shorter, most of them, are looked up at once.
constexpr std::int32_t fast_bits = 9;
constexpr std::int32_t literal_codes = 288;
constexpr std::int32_t distance_codes = 30;

// A canonical Huffman code, as DEFLATE sends it, by the lengths of its
// codes: how many codes there are of each length, and the symbols in the
// order of their codes; and, by the next fast_bits bits as they are read,
// the symbol of a code that they start with and its length, as
// symbol << 4 | length, or 0 where the code is longer.
struct Code {
    std::array<std::uint16_t, max_bits + 1> counts{};
    std::array<std::uint16_t, literal_codes> symbols{};
    std::array<std::uint16_t, 1U << fast_bits> fast{};

    Code(const std::uint8_t* lengths, std::int32_t size)
    {
        for (std::int32_t symbol = 0; symbol < size; ++symbol) {
            ++counts[lengths[symbol]];
        }
        counts[0] = 0;
        std::array<std::uint16_t, max_bits + 1> first{};
        for (std::size_t length = 1; length < max_bits; ++length) {
            first[length + 1] = static_cast<std::uint16_t>(first[length] + counts[length]);
        }
        for (std::int32_t symbol = 0; symbol < size; ++symbol) {
            if (lengths[symbol] != 0) {
                symbols[first[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
            }
        }
        // Each code is the one before plus one, doubled at each length
        // that it passes; it is sent highest bit first, so that the bits
        // as read hold it reversed, whatever follows it.
        std::uint32_t code = 0;
        std::size_t index = 0;
        for (std::int32_t length = 1; length <= fast_bits; ++length, code <<= 1) {
            for (std::uint16_t n = 0; n < counts[static_cast<std::size_t>(length)]; ++n, ++code, ++index) {
                std::uint32_t read = 0;
                for (std::int32_t bit = 0; bit < length; ++bit) {
                    read |= (code >> bit & 1U) << (length - 1 - bit);
                }
                for (; read < fast.size(); read += 1U << length) {
                    fast[read] = static_cast<std::uint16_t>(symbols[index] << 4 | length);
                }
            }
        }
    }

    // The next symbol: looked up, or else bit by bit; -1 for a code that
    // the lengths do not make.
    std::int32_t decode(Bits& bits) const
    {
        const std::uint16_t found = fast[bits.peek(fast_bits)];
        if (found != 0) {
            bits.take(found & 15);
            return found >> 4;
        }
        std::int32_t code = 0;
        std::int32_t first = 0;
        std::int32_t index = 0;
        for (std::int32_t length = 1; length <= max_bits; ++length) {
            code |= static_cast<std::int32_t>(bits.take(1));
            const std::int32_t count = counts[static_cast<std::size_t>(length)];
            if (code - first < count) {
                return symbols[static_cast<std::size_t>(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }
};

constexpr std::array<std::uint16_t, 29> length_base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, distance_codes> distance_base{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, distance_codes> distance_extra{
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the lengths of its code lengths.
constexpr std::array<std::uint8_t, 19> length_order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

class Output {
  public:
    Output(std::uint8_t* data, std::int32_t size) : data_{data}, size_{size} {}

    bool put(std::uint8_t byte)
    {
        if (at_ == size_) {
            return false;
        }
        data_[at_++] = byte;
        return true;
    }
    // A copy of what was written distance back, byte by byte, since the
    // two may overlap.
    bool copy(std::int32_t distance, std::int32_t length)
    {
        if (distance > at_ || size_ - at_ < length) {
            return false;
        }
        for (std::int32_t n = 0; n < length; ++n, ++at_) {
            data_[at_] = data_[at_ - distance];
        }
        return true;
    }
    [[nodiscard]] std::int32_t written() const
    {
        return at_;
    }

  private:
    std::uint8_t* data_;
    std::int32_t size_;
    std::int32_t at_ = 0;
};

// One block's literals and copies, until its end.
bool codes(Bits& bits, Output& out, const Code& literals, const Code& distances)
{
    for (;;) {
        const std::int32_t symbol = literals.decode(bits);
        if (symbol < 0 || bits.ended_short()) {
            return false;
        }
        if (symbol < 256) {
            if (!out.put(static_cast<std::uint8_t>(symbol))) {
                return false;
            }
            continue;
        }
        if (symbol == 256) {
            return true;
        }
        const auto length_code = static_cast<std::size_t>(symbol - 257);
        if (length_code >= length_base.size()) {
            return false;
        }
        const auto length =
            static_cast<std::int32_t>(length_base[length_code] + bits.take(length_extra[length_code]));
        const std::int32_t distance_code = distances.decode(bits);
        if (distance_code < 0 || distance_code >= distance_codes) {
            return false;
        }
        const auto at = static_cast<std::size_t>(distance_code);
        const auto distance = static_cast<std::int32_t>(distance_base[at] + bits.take(distance_extra[at]));
        if (!out.copy(distance, length)) {
            return false;
        }
    }
}

bool fixed_block(Bits& bits, Output& out)
{
    std::array<std::uint8_t, literal_codes> lengths{};
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    std::array<std::uint8_t, distance_codes> distances{};
    distances.fill(5);
    return codes(bits, out, Code{lengths.data(), literal_codes}, Code{distances.data(), distance_codes});
}

bool dynamic_block(Bits& bits, Output& out)
{
    const auto literal_count = static_cast<std::int32_t>(bits.take(5) + 257);
    const auto distance_count = static_cast<std::int32_t>(bits.take(5) + 1);
    const auto length_count = static_cast<std::size_t>(bits.take(4) + 4);
    if (literal_count > literal_codes - 2 || distance_count > distance_codes) {
        return false;
    }
    std::array<std::uint8_t, length_order.size()> length_lengths{};
    for (std::size_t n = 0; n < length_count; ++n) {
        length_lengths[length_order[n]] = static_cast<std::uint8_t>(bits.take(3));
    }
    const Code lengths_code{length_lengths.data(), static_cast<std::int32_t>(length_lengths.size())};
    std::array<std::uint8_t, literal_codes + distance_codes> lengths{};
    const std::int32_t count = literal_count + distance_count;
    for (std::int32_t n = 0; n < count;) {
        const std::int32_t symbol = lengths_code.decode(bits);
        if (symbol < 0 || bits.ended_short()) {
            return false;
        }
        if (symbol < 16) {
            lengths[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        if (symbol == 16 && n == 0) {
            return false;
        }
        const std::uint8_t repeated = symbol == 16 ? lengths[static_cast<std::size_t>(n - 1)] : 0;
        const auto times = static_cast<std::int32_t>(symbol == 16   ? 3 + bits.take(2)
                                                     : symbol == 17 ? 3 + bits.take(3)
                                                                    : 11 + bits.take(7));
        if (n + times > count) {
            return false;
        }
        for (std::int32_t k = 0; k < times; ++k) {
            lengths[static_cast<std::size_t>(n++)] = repeated;
        }
    }
    return codes(bits, out, Code{lengths.data(), literal_count},
                 Code{lengths.data() + literal_count, distance_count});
}

bool stored_block(Bits& bits, Output& out)
{
    bits.to_byte();
    const std::uint8_t* header = bits.bytes(4);
    if (header == nullptr) {
        return false;
    }
    const std::int32_t size = header[0] | header[1] << 8;
    if ((size ^ (header[2] | header[3] << 8)) != 0xffff) {
        return false;
    }
    const std::uint8_t* bytes = bits.bytes(size);
    for (std::int32_t n = 0; bytes != nullptr && n < size; ++n) {
        if (!out.put(bytes[n])) {
            return false;
        }
    }
    return bytes != nullptr;
}

// The digits of base 85 are the characters from '!' to 'v' but '<', which
// could end the element of the page that holds them.
constexpr std::uint32_t base = 85;
constexpr std::uint8_t first_digit = '!';
constexpr std::uint8_t last_digit = 'v';
constexpr std::uint8_t left_out = '<';

// Decodes base 85 in place: each five digits are four bytes, the first the
// most significant, and a last group of fewer digits one byte fewer than
// it has, filled out with the highest digit. Returns how many bytes; -1
// where a character is no digit.
std::int32_t decode85(std::uint8_t* text, std::int32_t length)
{
    std::int32_t to = 0;
    for (std::int32_t at = 0; at < length; at += 5) {
        std::uint32_t value = 0;
        for (std::int32_t n = at; n < at + 5; ++n) {
            const std::uint8_t digit = n < length ? text[n] : last_digit;
            if (digit < first_digit || digit > last_digit || digit == left_out) {
                return -1;
            }
            value = value * base + digit - first_digit - (digit > left_out ? 1U : 0U);
        }
        const std::int32_t bytes = length - at < 5 ? length - at - 1 : 4;
        for (std::int32_t n = 0; n < bytes; ++n) {
            text[to++] = static_cast<std::uint8_t>(value >> (24 - 8 * n));
        }
    }
    return to;
}

// Unpacks in_size bytes of raw DEFLATE at in into at most out_size bytes at
// out. Returns how many it wrote; -1 where the data is not whole DEFLATE,
// or does not fit.
std::int32_t inflate(const std::uint8_t* in, std::int32_t in_size, std::uint8_t* out, std::int32_t out_size)
{
    Bits bits{in, in_size};
    Output unpacked{out, out_size};
    for (bool last = false; !last;) {
        last = bits.take(1) != 0;
        const std::uint32_t type = bits.take(2);
        const bool done = type == 0   ? stored_block(bits, unpacked)
                          : type == 1 ? fixed_block(bits, unpacked)
                          : type == 2 ? dynamic_block(bits, unpacked)
                                      : false;
        if (!done || bits.ended_short()) {
            return -1;
        }
    }
    return unpacked.written();
}

} // namespace

// Unpacks length characters of base 85 at text, raw DEFLATE once decoded in
// their place, into at most out_size bytes at out. Returns how many it
// wrote; -1 where the text is not base 85 of whole DEFLATE, or does not fit.
extern "C" std::int32_t unpack(std::uint8_t* text, std::int32_t length, std::uint8_t* out,
                               std::int32_t out_size)
{
    const std::int32_t size = decode85(text, length);
    return size < 0 ? -1 : inflate(text, size, out, out_size);
}
