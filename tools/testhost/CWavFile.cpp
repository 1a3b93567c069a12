/*
 * Reads and writes RIFF WAVE files of mono or stereo 16-bit PCM, 24-bit PCM or 32-bit float,
 * converting between the file's interleaved little-endian samples and one float vector per
 * channel. read walks the chunk list to find the fmt and data chunks, then checks the format
 * fields and decodes the data into new vectors. It commits those vectors to the members only after
 * every check has passed. write checks the channels, builds the whole file image in a byte vector
 * and only then opens the target. The helpers in the anonymous namespace hold the byte-order,
 * scaling and size rules both directions share. writingLosses reruns write's integer conversion to
 * report what it would clip or silence.
 */
#include "CWavFile.hpp"

#include "FileCause.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>

namespace
{
// Format tags as the fmt chunk's first field stores them; an extensible file carries its real tag
// in the sub-format instead.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The smallest fmt read accepts, and the size write uses for PCM; read copies at most the
// extensible size, which the extensible check also requires in full.
constexpr uint32_t kPlainFmtSize = 16;
constexpr uint32_t kExtensibleFmtSize = 40;
// Nothing this tool handles needs more than a gigabyte of samples; larger sizes are corrupt headers.
constexpr uint64_t kMaxDataBytes = uint64_t(1) << 30;
// Read and write both reject zero or any rate above this as implausible.
constexpr uint32_t kMaxSampleRate = 10000000;

// The tail every WAVE sub-format GUID shares after its two-byte format code.
const uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Low byte first; the caller must have two readable bytes at the pointer.
uint16_t readLe16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Each byte is widened to uint32_t before shifting, so the top byte shifted by 24 cannot overflow
// a signed int.
uint32_t readLe32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Low byte first, as RIFF stores every integer.
void appendLe16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void appendLe32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

// Copies exactly four characters, so the literal's terminator is not written.
void appendId(std::vector<uint8_t>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

// Shows a chunk identifier in error messages, with bytes outside printable ASCII replaced by '?'
// so a corrupt header cannot print control characters.
std::string chunkName(const uint8_t* id)
{
    std::string name;
    for (int i = 0; i < 4; ++i)
        name += (id[i] >= 0x20 && id[i] < 0x7F) ? static_cast<char>(id[i]) : '?';
    return name;
}

// Scales to the integer range and rounds; NaN becomes silence. A sample beyond the range is clamped to it, which
// clamped tells.
int32_t toInteger(float sample, double fullScale, bool& clamped)
{
    // Cleared first so a NaN sample, which returns early, reports no clamping.
    clamped = false;
    if (std::isnan(sample))
        return 0;
    double scaled = std::round(static_cast<double>(sample) * fullScale);
    // Full scale is 2^(bits-1), so the largest positive value is one step short of the most
    // negative: for 16-bit, 1.0 scales to 32768 and is clamped to 32767 with clamped set, -1.0
    // gives -32768 unclamped, and 0.5 gives 16384.
    clamped = scaled > fullScale - 1.0 || scaled < -fullScale;
    if (scaled > fullScale - 1.0)
        scaled = fullScale - 1.0;
    if (scaled < -fullScale)
        scaled = -fullScale;
    return static_cast<int32_t>(scaled);
}

std::string samplesText(size_t count)
{
    // Chooses singular or plural for the loss messages: 1 gives "1 sample", 3 gives "3 samples".
    return std::to_string(count) + (count == 1 ? " sample" : " samples");
}

size_t bytesPerSample(CWavFile::ESampleFormat sampleFormat)
{
    switch (sampleFormat)
    {
    case CWavFile::ESampleFormat::Pcm16:
        return 2;
    case CWavFile::ESampleFormat::Pcm24:
        return 3;
    case CWavFile::ESampleFormat::Float32:
        return 4;
    }
    // Reached only by a value outside the enumeration.
    return 4;
}

// The integer formats' full scale, one step past the largest sample their width holds; 0 for float.
double integerFullScale(CWavFile::ESampleFormat sampleFormat)
{
    // For 16-bit, ldexp(1, 15) = 32768; for 24-bit, ldexp(1, 23) = 8388608, the same divisors read
    // uses when decoding.
    return sampleFormat == CWavFile::ESampleFormat::Float32
               ? 0.0
               : std::ldexp(1.0, 8 * static_cast<int>(bytesPerSample(sampleFormat)) - 1);
}
} // namespace

CWavFile::CWavFile(uint32_t sampleRate, ESampleFormat sampleFormat, std::vector<std::vector<float>> channels)
    : m_sampleRate(sampleRate), m_sampleFormat(sampleFormat), m_channels(std::move(channels))
{
}

const char* CWavFile::formatName(ESampleFormat sampleFormat)
{
    switch (sampleFormat)
    {
    case ESampleFormat::Pcm16:
        return "16-bit PCM";
    case ESampleFormat::Pcm24:
        return "24-bit PCM";
    case ESampleFormat::Float32:
        return "32-bit float";
    }
    return "unknown";
}

bool CWavFile::read(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        // fileCause is consulted only after opening fails, to add a reason such as a missing file
        // or a folder in its place.
        const std::string cause = fileCause(path, false);
        error = "cannot open '" + path + "'" + (cause.empty() ? "" : ": " + cause);
        return false;
    }
    // The size is taken once up front so every chunk length can be checked against it before
    // anything is read or allocated.
    file.seekg(0, std::ios::end);
    const std::streamoff endPosition = file.tellg();
    if (endPosition < 0)
    {
        error = "cannot determine the size of '" + path + "'";
        return false;
    }
    const uint64_t fileSize = static_cast<uint64_t>(endPosition);
    file.seekg(0, std::ios::beg);

    const std::string prefix = "'" + path + "': ";
    uint8_t header[12];
    // Twelve bytes: the RIFF tag, the RIFF size (not used here) and the WAVE tag.
    if (fileSize < sizeof(header) || !file.read(reinterpret_cast<char*>(header), sizeof(header)))
    {
        error = prefix + "file too short for a RIFF header";
        return false;
    }
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    {
        error = prefix + "not a RIFF WAVE file";
        return false;
    }

    // Chunks may come in any order, so find fmt and data first and decode afterwards.
    uint8_t fmt[kExtensibleFmtSize] = {};
    uint32_t fmtSize = 0;
    bool haveFmt = false;
    bool haveData = false;
    uint64_t dataOffset = 0;
    uint32_t dataSize = 0;
    // The walk is bounded by the real file size, not by the RIFF size field.
    uint64_t position = sizeof(header);
    // Stops once fewer than 8 bytes remain, so trailing bytes too short for a chunk header are
    // ignored.
    while (position + 8 <= fileSize)
    {
        uint8_t chunkHeader[8];
        file.seekg(static_cast<std::streamoff>(position));
        if (!file.read(reinterpret_cast<char*>(chunkHeader), sizeof(chunkHeader)))
        {
            error = prefix + "read error";
            return false;
        }
        const uint32_t size = readLe32(chunkHeader + 4);
        position += 8;
        const bool isFmt = std::memcmp(chunkHeader, "fmt ", 4) == 0;
        const bool isData = std::memcmp(chunkHeader, "data", 4) == 0;
        // position never exceeds fileSize here, so the subtraction cannot wrap. A chunk declaring
        // more bytes than remain ends the read with an error instead of being truncated.
        if (size > fileSize - position)
        {
            if (isData)
                error = prefix + "data chunk is longer than the file (" + std::to_string(size) + " bytes declared, " +
                        std::to_string(fileSize - position) + " present)";
            else
                error = prefix + "chunk '" + chunkName(chunkHeader) + "' is longer than the file";
            return false;
        }
        // Only the first fmt chunk and the first data chunk count; later duplicates are stepped
        // over like unknown chunks.
        if (isFmt && !haveFmt)
        {
            if (size < kPlainFmtSize)
            {
                error = prefix + "fmt chunk too small (" + std::to_string(size) + " bytes)";
                return false;
            }
            // At most 40 bytes are copied; the rest of a longer fmt chunk is skipped by the
            // position advance below, which uses the declared size.
            fmtSize = size < kExtensibleFmtSize ? size : kExtensibleFmtSize;
            if (!file.read(reinterpret_cast<char*>(fmt), fmtSize))
            {
                error = prefix + "read error in fmt chunk";
                return false;
            }
            haveFmt = true;
        }
        else if (isData && !haveData)
        {
            // The data is only located here; it is read after the format is known, so its size can
            // be checked before allocating.
            dataOffset = position;
            dataSize = size;
            haveData = true;
        }
        // Odd-sized chunks are followed by a pad byte.
        position += static_cast<uint64_t>(size) + (size & 1u);
    }
    if (!haveFmt)
    {
        error = prefix + "no fmt chunk";
        return false;
    }
    if (!haveData)
    {
        error = prefix + "no data chunk";
        return false;
    }

    // fmt layout: tag at 0, channels at 2, rate at 4, byte rate at 8 (not checked), block align at
    // 12, bits at 14.
    uint16_t formatTag = readLe16(fmt);
    const uint16_t channelCount = readLe16(fmt + 2);
    const uint32_t sampleRate = readLe32(fmt + 4);
    const uint16_t blockAlign = readLe16(fmt + 12);
    const uint16_t bitsPerSample = readLe16(fmt + 14);
    if (formatTag == kFormatExtensible)
    {
        // The extension needs all 40 bytes and an extension size of at least 22 at offset 16
        // before the sub-format at offset 24 can be read.
        if (fmtSize < kExtensibleFmtSize || readLe16(fmt + 16) < 22)
        {
            error = prefix + "extensible fmt chunk too small";
            return false;
        }
        // Only sub-formats that end in this shared tail are accepted; their first two bytes then
        // replace the tag, so an extensible PCM or float file decodes like a plain one.
        if (std::memcmp(fmt + 26, kSubFormatTail, sizeof(kSubFormatTail)) != 0)
        {
            error = prefix + "unsupported extensible sub-format";
            return false;
        }
        formatTag = readLe16(fmt + 24);
    }

    ESampleFormat sampleFormat;
    // Only three tag and width pairs are supported; 8-bit PCM or 64-bit float, for example, falls
    // to the error.
    if (formatTag == kFormatPcm && bitsPerSample == 16)
        sampleFormat = ESampleFormat::Pcm16;
    else if (formatTag == kFormatPcm && bitsPerSample == 24)
        sampleFormat = ESampleFormat::Pcm24;
    else if (formatTag == kFormatFloat && bitsPerSample == 32)
        sampleFormat = ESampleFormat::Float32;
    else
    {
        error = prefix + "unsupported sample format (format tag " + std::to_string(formatTag) + ", " +
                std::to_string(bitsPerSample) + " bits); 16-bit PCM, 24-bit PCM and 32-bit float are supported";
        return false;
    }
    if (channelCount < 1 || channelCount > 2)
    {
        error = prefix + "unsupported channel count " + std::to_string(channelCount) + " (mono or stereo only)";
        return false;
    }
    if (sampleRate == 0 || sampleRate > kMaxSampleRate)
    {
        error = prefix + "implausible sample rate " + std::to_string(sampleRate);
        return false;
    }
    const size_t sampleBytes = bytesPerSample(sampleFormat);
    const size_t frameBytes = sampleBytes * channelCount;
    // A mismatched block align would break the decoder's fixed stride, so it is rejected; stereo
    // 24-bit, for example, must declare 6.
    if (blockAlign != frameBytes)
    {
        error = prefix + "block align " + std::to_string(blockAlign) + " does not match " +
                std::to_string(channelCount) + " channel(s) of " + std::to_string(bitsPerSample) + " bits";
        return false;
    }
    // Checked before the buffer is allocated, so a corrupt size cannot request a huge allocation.
    if (dataSize > kMaxDataBytes)
    {
        error = prefix + "data chunk of " + std::to_string(dataSize) + " bytes is too large";
        return false;
    }

    std::vector<uint8_t> data(dataSize);
    file.seekg(static_cast<std::streamoff>(dataOffset));
    // A zero-length data chunk skips the read and yields zero frames.
    if (dataSize > 0 && !file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(dataSize)))
    {
        error = prefix + "read error in data chunk";
        return false;
    }

    // A trailing partial frame carries no complete sample set; it is dropped.
    const size_t frames = dataSize / frameBytes;
    // The file interleaves samples frame by frame; the cursor advances one sample at a time across
    // the channels, filling each channel's vector at the same frame index. frameBytes is never
    // zero, because channelCount is at least 1.
    std::vector<std::vector<float>> channels(channelCount, std::vector<float>(frames));
    const uint8_t* cursor = data.data();
    for (size_t frame = 0; frame < frames; ++frame)
    {
        for (size_t channel = 0; channel < channelCount; ++channel, cursor += sampleBytes)
        {
            float value = 0.0f;
            switch (sampleFormat)
            {
            case ESampleFormat::Pcm16:
                // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
                value = static_cast<float>(static_cast<int16_t>(readLe16(cursor))) / 32768.0f;
                break;
            case ESampleFormat::Pcm24:
            {
                // Three bytes fill the low 24 bits and are sign-extended by hand: bytes FF FF FF
                // give 0xFFFFFF, whose top bit is set, so subtracting 0x1000000 yields -1, decoded
                // as -1/8388608.
                int32_t integer = static_cast<int32_t>(cursor[0] | (cursor[1] << 8) | (cursor[2] << 16));
                if (integer & 0x800000)
                    integer -= 0x1000000;
                value = static_cast<float>(integer) / 8388608.0f;
                break;
            }
            case ESampleFormat::Float32:
            {
                // The bits are copied with memcpy, which reinterprets the pattern without breaking
                // aliasing rules; NaN and values beyond ±1 pass through unchanged.
                const uint32_t bits = readLe32(cursor);
                std::memcpy(&value, &bits, sizeof(value));
                break;
            }
            }
            channels[channel][frame] = value;
        }
    }

    // The members change only here, after every check, so a failed read leaves the object as it
    // was.
    m_sampleRate = sampleRate;
    m_sampleFormat = sampleFormat;
    m_channels = std::move(channels);
    return true;
}

std::string CWavFile::writingLosses() const
{
    // Float files lose nothing, so the scan is skipped for them.
    const double fullScale = integerFullScale(m_sampleFormat);
    if (fullScale == 0.0)
        return "";
    size_t clipped = 0;
    size_t notNumbers = 0;
    for (const auto& channel : m_channels)
    {
        for (float sample : channel)
        {
            bool clamped = false;
            // Runs the same conversion write performs, so the counts match what the file would
            // hold. A NaN sample is counted separately and never as clipped.
            toInteger(sample, fullScale, clamped);
            clipped += clamped ? 1 : 0;
            notNumbers += std::isnan(sample) ? 1 : 0;
        }
    }
    std::string losses;
    if (clipped > 0)
        losses = samplesText(clipped) + " clipped at full scale";
    if (notNumbers > 0)
        losses += (losses.empty() ? "" : " and ") + samplesText(notNumbers) +
                  (notNumbers == 1 ? " that is not a number" : " that are not numbers") + ", written as silence";
    return losses;
}

bool CWavFile::write(const std::string& path, std::string& error) const
{
    const std::string prefix = "'" + path + "': ";
    // Samples are interleaved by frame across all channels, which is why both the channel count
    // and equal lengths are required.
    if (m_channels.empty() || m_channels.size() > 2)
    {
        error = prefix + "cannot write " + std::to_string(m_channels.size()) + " channels (mono or stereo only)";
        return false;
    }
    const size_t frames = m_channels[0].size();
    for (const auto& channel : m_channels)
    {
        if (channel.size() != frames)
        {
            error = prefix + "channels differ in length";
            return false;
        }
    }
    if (m_sampleRate == 0 || m_sampleRate > kMaxSampleRate)
    {
        error = prefix + "implausible sample rate " + std::to_string(m_sampleRate);
        return false;
    }
    const size_t sampleBytes = bytesPerSample(m_sampleFormat);
    // Computed in 64 bits so the limit check comes before any narrowing; a size within 2^30 then
    // fits the 32-bit size fields.
    const uint64_t dataSize = static_cast<uint64_t>(frames) * m_channels.size() * sampleBytes;
    if (dataSize > kMaxDataBytes)
    {
        error = prefix + "too many samples for one file";
        return false;
    }

    const bool isFloat = m_sampleFormat == ESampleFormat::Float32;
    // Non-PCM formats carry the extension size field and a fact chunk with the frame count.
    const uint32_t fmtSize = isFloat ? 18 : kPlainFmtSize;
    const uint32_t factBytes = isFloat ? 12 : 0;
    // RIFF chunks are word-aligned, so an odd data size gets one zero pad byte, counted in the
    // RIFF size. Mono 24-bit with one frame: data 3, pad 1, RIFF size 4 + 24 + 0 + 8 + 3 + 1 = 40.
    const uint32_t padBytes = static_cast<uint32_t>(dataSize & 1u);
    // Float stereo with one frame gives 4 + (8 + 18) + 12 + 8 + 8 + 0 = 58, and a 66-byte file
    // once the 8-byte RIFF header is added.
    const uint32_t riffSize = 4 + (8 + fmtSize) + factBytes + 8 + static_cast<uint32_t>(dataSize) + padBytes;

    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(riffSize) + 8);
    appendId(out, "RIFF");
    appendLe32(out, riffSize);
    appendId(out, "WAVE");
    appendId(out, "fmt ");
    appendLe32(out, fmtSize);
    appendLe16(out, isFloat ? kFormatFloat : kFormatPcm);
    appendLe16(out, static_cast<uint16_t>(m_channels.size()));
    appendLe32(out, m_sampleRate);
    const uint32_t blockAlign = static_cast<uint32_t>(sampleBytes * m_channels.size());
    // Byte rate; at most 10,000,000 × 8 bytes per frame, so it fits in 32 bits.
    appendLe32(out, m_sampleRate * blockAlign);
    appendLe16(out, static_cast<uint16_t>(blockAlign));
    appendLe16(out, static_cast<uint16_t>(sampleBytes * 8));
    if (isFloat)
    {
        // The float fmt's extension size of zero, then a fact chunk whose four-byte body is the
        // frame count.
        appendLe16(out, 0);
        appendId(out, "fact");
        appendLe32(out, 4);
        appendLe32(out, static_cast<uint32_t>(frames));
    }
    appendId(out, "data");
    appendLe32(out, static_cast<uint32_t>(dataSize));
    const double fullScale = integerFullScale(m_sampleFormat);
    bool clamped = false;
    // Frames are written interleaved, each channel's sample in turn, mirroring read's decoding.
    for (size_t frame = 0; frame < frames; ++frame)
    {
        for (const auto& channel : m_channels)
        {
            const float sample = channel[frame];
            switch (m_sampleFormat)
            {
            case ESampleFormat::Pcm16:
                // The signed result is cast so its two's-complement low 16 bits are written; -1
                // becomes FF FF.
                appendLe16(out, static_cast<uint16_t>(toInteger(sample, fullScale, clamped)));
                break;
            case ESampleFormat::Pcm24:
            {
                // Only the low three bytes of the two's-complement value are kept; read
                // sign-extends them back.
                const uint32_t integer = static_cast<uint32_t>(toInteger(sample, fullScale, clamped));
                out.push_back(static_cast<uint8_t>(integer & 0xFF));
                out.push_back(static_cast<uint8_t>((integer >> 8) & 0xFF));
                out.push_back(static_cast<uint8_t>((integer >> 16) & 0xFF));
                break;
            }
            case ESampleFormat::Float32:
            {
                uint32_t bits = 0;
                std::memcpy(&bits, &sample, sizeof(bits));
                appendLe32(out, bits);
                break;
            }
            }
        }
    }
    if (padBytes)
        out.push_back(0);

    // The whole image is built before this point, so the target is opened and truncated only after
    // every check has passed.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        const std::string cause = fileCause(path, true);
        error = "cannot create '" + path + "'" + (cause.empty() ? "" : ": " + cause);
        return false;
    }
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Closing before the check makes a failed flush show in the stream state, as well as a failed
    // write.
    file.close();
    if (!file)
    {
        error = prefix + "write failed";
        return false;
    }
    return true;
}
