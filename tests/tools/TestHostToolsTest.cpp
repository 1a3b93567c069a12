// Unit tests of the test host's file readers, CWavFile and CPeImage, and of its messages for a library or program.
#include "tools/testhost/CPeImage.hpp"
#include "tools/testhost/CTestHost.hpp"
#include "tools/testhost/CWavFile.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Raw byte buffer that the WAV and PE builders below fill, write to disk and compare with what the
// readers produced or the writer made.
typedef std::vector<uint8_t> Bytes;
// One float vector per channel, the form CWavFile's channels() is compared against.
typedef std::vector<std::vector<float>> Channels;

// Writes the low byte first, in place; the caller must have sized the buffer so that offset + 1 is
// inside it, since nothing here grows or checks it.
void putLe16(Bytes& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Shifts by 0, 8, 16 and 24 bits, so 0x12345678 lands as 78 56 34 12, the order RIFF and PE
// headers use.
void putLe32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

// Grows the buffer first so that putLe16 always has room at the new end.
void appendLe16(Bytes& bytes, uint16_t value)
{
    bytes.resize(bytes.size() + 2);
    putLe16(bytes, bytes.size() - 2, value);
}

// Same as appendLe16 with four bytes; this is how every chunk size and header field of the WAV
// builders is emitted.
void appendLe32(Bytes& bytes, uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    putLe32(bytes, bytes.size() - 4, value);
}

// Copies the characters without the terminating zero, so "RIFF" adds exactly four bytes, as chunk
// ids must.
void appendText(Bytes& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

// A chunk with its header and, for odd sizes, the pad byte.
void appendChunk(Bytes& bytes, const char* id, const Bytes& body)
{
    // The id must be four characters long, because appendText copies the id's full length and the
    // reader expects exactly four.
    appendText(bytes, id);
    // The size field holds the unpadded body length, so a three-byte body says 3 even though four
    // bytes follow.
    appendLe32(bytes, static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // Keeps every following chunk on an even offset; the bit-exact and pad tests rely on the
    // writer doing the same.
    if (body.size() & 1)
        bytes.push_back(0);
}

// Builds the 16-byte body of a plain fmt chunk: tag, channels, rate, byte rate, block align and
// bits.
Bytes fmtBody(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes body;
    // Bytes per frame: 2 channels of 16 bits give 4, and 44100 Hz then gives a byte rate of
    // 176400.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    appendLe16(body, formatTag);
    appendLe16(body, channels);
    appendLe32(body, rate);
    appendLe32(body, rate * blockAlign);
    appendLe16(body, blockAlign);
    appendLe16(body, bits);
    return body;
}

// Extends the plain body to 40 bytes: the 22 after the size field cover valid bits, the channel
// mask and the 16-byte sub-format, whose first two bytes carry the given tag.
Bytes extensibleFmtBody(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes body = fmtBody(0xFFFE, channels, rate, bits);
    // The extension size must be 22 or the reader refuses the chunk, as the short-extensible case
    // below shows with 0.
    appendLe16(body, 22);
    appendLe16(body, bits);
    appendLe32(body, channels == 1 ? 0x4 : 0x3);
    appendLe16(body, subFormat);
    // The reader checks these bytes too: the unknown-sub-format case changes only one of them, the
    // fifth, and expects a sub-format error.
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), tail, tail + sizeof(tail));
    return body;
}

// RIFF header around the given chunks, with the size field matching.
Bytes riffWave(const Bytes& chunks)
{
    // The header's size covers "WAVE" plus the chunks, so it always equals the file length minus
    // the eight bytes of "RIFF" and the size field.
    Bytes bytes;
    appendText(bytes, "RIFF");
    appendLe32(bytes, static_cast<uint32_t>(4 + chunks.size()));
    appendText(bytes, "WAVE");
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    return bytes;
}

// Interleaved little-endian integer samples.
Bytes pcmData(const std::vector<int32_t>& interleaved, int bytesPerSample)
{
    // Each sample is cut to its low bytes, low byte first; with 3 bytes, -1 becomes FF FF FF and
    // 0x400000 becomes 00 00 40.
    Bytes data;
    for (int32_t sample : interleaved)
        for (int i = 0; i < bytesPerSample; ++i)
            data.push_back(static_cast<uint8_t>((static_cast<uint32_t>(sample) >> (8 * i)) & 0xFF));
    return data;
}

// The layout this project's writer uses for integer PCM: fmt of 16 bytes, then data.
Bytes canonicalPcmFile(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<int32_t>& interleaved)
{
    // Data comes right after a 16-byte fmt chunk, so a stereo 16-bit file of 6 samples is 12 + 24
    // + 20 = 56 bytes, with the data size field at offset 40.
    Bytes chunks;
    appendChunk(chunks, "fmt ", fmtBody(1, channels, rate, bits));
    appendChunk(chunks, "data", pcmData(interleaved, bits / 8));
    return riffWave(chunks);
}

// Three stereo frames that include both 16-bit extremes; the bad-file and truncation tests start
// from these 56 bytes.
Bytes stereoPcm16File()
{
    return canonicalPcmFile(2, 44100, 16, {0, 1, -1, 32767, -32768, 12345});
}

// A folder of its own under the system temp folder, removed with everything the test put there.
class CTempFolderTest : public ::testing::Test
{
protected:
    // Each test gets a folder named after the process, the tick count and the test, so parallel or
    // repeated runs do not share files.
    void SetUp() override
    {
        // GetTempPathA returns the folder with its trailing backslash, so the name is appended
        // directly.
        char base[MAX_PATH + 1] = {};
        ASSERT_GT(GetTempPathA(sizeof(base), base), 0u);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::string(base) + "voltura-tools-" + std::to_string(GetCurrentProcessId()) + "-" +
                   std::to_string(GetTickCount()) + "-" + info->name();
        // Parameterised gtest names look like "Name/0"; the slash is replaced only after the temp
        // folder's own characters, which stay as they are.
        std::replace(m_folder.begin() + static_cast<std::ptrdiff_t>(std::strlen(base)), m_folder.end(), '/', '_');
        // An assertion in SetUp stops the test before it uses a folder that does not exist.
        ASSERT_TRUE(CreateDirectoryA(m_folder.c_str(), nullptr)) << m_folder;
    }

    void TearDown() override
    {
        // Only files handed out through path() are deleted, and the folder can be removed only
        // once nothing else is left in it.
        for (const std::string& path : m_files)
            DeleteFileA(path.c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    // Registers each full path once, so writing "case.wav" in a loop still gives a single entry to
    // delete.
    std::string path(const std::string& name)
    {
        const std::string full = m_folder + "\\" + name;
        if (std::find(m_files.begin(), m_files.end(), full) == m_files.end())
            m_files.push_back(full);
        return full;
    }

    // Truncates any earlier file of the same name, so a shorter bad file never keeps the tail of
    // an earlier good one.
    std::string writeFile(const std::string& name, const Bytes& bytes)
    {
        const std::string full = path(name);
        std::ofstream file(full, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Uses EXPECT, not ASSERT, so the path is still returned and the read that follows reports
        // its own failure.
        EXPECT_TRUE(file.good()) << full;
        return full;
    }

    // Returns an empty buffer when the file cannot be opened, so comparisons fail instead of
    // throwing.
    static Bytes readFile(const std::string& full)
    {
        std::ifstream file(full, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    // Absolute folder path created in SetUp; every path() result lies inside it.
    std::string m_folder;
    // Files to delete in TearDown, without duplicates.
    std::vector<std::string> m_files;
};

// ---------------------------------------------------------------------------------------------- CWavFile

class CWavFileRoundTripTest
    : public CTempFolderTest,
      public ::testing::WithParamInterface<std::tuple<CWavFile::ESampleFormat, int>>
{
};

// Values each format stores exactly, so what comes back must equal what went in.
Channels exactSamples(CWavFile::ESampleFormat format, int channelCount)
{
    // A zero scale marks the float format; for the integer formats every value is a whole number
    // of steps of 1/scale and so survives the trip exactly.
    const double scale = format == CWavFile::ESampleFormat::Pcm16   ? 32768.0
                         : format == CWavFile::ESampleFormat::Pcm24 ? 8388608.0
                                                                    : 0.0;
    // One vector per requested channel; the values differ between channels so that swapped or
    // merged channels would not compare equal.
    Channels channels(static_cast<size_t>(channelCount));
    for (int channel = 0; channel < channelCount; ++channel)
    {
        // Float files hold values beyond ±1, tiny ones such as 1e-20 and large ones such as 3e5
        // unchanged, which the integer formats could not.
        if (scale == 0.0)
            channels[channel] = {0.0f, 1.0f, -1.0f, 1.5f, -2.25f, 1e-20f, -0.333333f, 0.7071f * channel, 3.0e5f};
        else
            channels[channel] = {0.0f,
                                 static_cast<float>(1.0 / scale),
                                 static_cast<float>(-1.0 / scale),
                                 -1.0f,
                                 static_cast<float>((scale - 1.0) / scale),
                                 static_cast<float>((1234.0 + channel) / scale),
                                 static_cast<float>(-(scale / 3.0 - std::fmod(scale / 3.0, 1.0)) / scale)};
    }
    // For Pcm16 the last value is -floor(32768 / 3) / 32768 = -10922 / 32768, and (32768 - 1) /
    // 32768 is the largest positive sample.
    return channels;
}

// Runs once for each format and channel count combination given at the instantiation below.
TEST_P(CWavFileRoundTripTest, WriteThenReadGivesTheSameSamplesRateAndFormat)
{
    const CWavFile::ESampleFormat format = std::get<0>(GetParam());
    const int channelCount = std::get<1>(GetParam());
    const CWavFile written(48000, format, exactSamples(format, channelCount));
    std::string error;
    const std::string file = path("roundtrip.wav");
    ASSERT_TRUE(written.write(file, error)) << error;
    // All values are exact and in range, so the writer must report no loss at all.
    EXPECT_EQ("", written.writingLosses());

    CWavFile read;
    ASSERT_TRUE(read.read(file, error)) << error;
    EXPECT_EQ(read.sampleRate(), 48000u);
    EXPECT_EQ(read.sampleFormat(), format);
    EXPECT_EQ(read.channelCount(), static_cast<size_t>(channelCount));
    EXPECT_EQ(read.frameCount(), written.frameCount());
    // Exact float equality is intended here, since the chosen samples need no rounding.
    EXPECT_EQ(read.channels(), written.channels());
    // The RIFF size covers exactly the rest of the file, and the file length is even.
    const Bytes bytes = readFile(file);
    ASSERT_GE(bytes.size(), 12u);
    // The top byte is widened to uint32_t before the 24-bit shift, so a byte of 128 or more does
    // not overflow a signed int.
    EXPECT_EQ(uint32_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24), bytes.size() - 8);
    // An odd total would mean a missing pad byte after an odd-sized chunk.
    EXPECT_EQ(bytes.size() % 2, 0u);
}

// Three formats times one or two channels give six test instances.
INSTANTIATE_TEST_SUITE_P(AllFormats, CWavFileRoundTripTest,
                         ::testing::Combine(::testing::Values(CWavFile::ESampleFormat::Pcm16,
                                                              CWavFile::ESampleFormat::Pcm24,
                                                              CWavFile::ESampleFormat::Float32),
                                            ::testing::Values(1, 2)));

// Plain fixture for the non-parameterised CWavFile tests, sharing the temp folder helpers.
class CWavFileTest : public CTempFolderTest
{
};

// Reading and writing back must reproduce every byte, header and pad included, so the writer's
// layout matches canonicalPcmFile.
TEST_F(CWavFileTest, IntegerFilesReadAndWrittenAgainAreBitExact)
{
    // The odd-length 24-bit mono data also checks the pad byte after it.
    const Bytes files[] = {
        canonicalPcmFile(2, 44100, 16, {0, 1, -1, 32767, -32768, 12345, -23456, 256}),
        canonicalPcmFile(1, 22050, 16, {-32768, 32767, 7, -7, 0}),
        canonicalPcmFile(2, 96000, 24, {0, 1, -1, 8388607, -8388608, 0x123456, -0x123456, 0x800}),
        canonicalPcmFile(1, 48000, 24, {8388607, -8388608, 1, -1, 42}),
    };
    // The same two file names are reused in each pass, which writeFile's truncation allows.
    for (const Bytes& original : files)
    {
        std::string error;
        CWavFile wav;
        ASSERT_TRUE(wav.read(writeFile("original.wav", original), error)) << error;
        ASSERT_TRUE(wav.write(path("copy.wav"), error)) << error;
        // Byte-for-byte equality, so a changed header field, size or pad byte fails as surely as a
        // changed sample.
        EXPECT_EQ(readFile(path("copy.wav")), original);
    }
}

// Integer samples are divided by 2^(bits-1): 16384 / 32768 = 0.5 and -32768 / 32768 = -1.
TEST_F(CWavFileTest, IntegerSamplesAreScaledToFullScaleOne)
{
    std::string error;
    CWavFile wav;
    // A mono 16-bit file of three samples; the second is the most negative 16-bit value.
    ASSERT_TRUE(wav.read(writeFile("16.wav", canonicalPcmFile(1, 44100, 16, {16384, -32768, -16384})), error));
    EXPECT_EQ(wav.channels()[0], (std::vector<float>{0.5f, -1.0f, -0.5f}));
    ASSERT_TRUE(wav.read(writeFile("24.wav", canonicalPcmFile(1, 44100, 24, {0x400000, -0x800000, -1})), error));
    // With 24 bits, -1 gives -1/8388608, the smallest step below zero.
    EXPECT_EQ(wav.channels()[0], (std::vector<float>{0.5f, -1.0f, -1.0f / 8388608.0f}));
}

// Each case writes the same six samples at its own bit depth and expects the clamped, rounded
// integers listed in expected.
TEST_F(CWavFileTest, WritingRoundsToTheNearestStepAndClampsToTheIntegerRangeSayingWhatItLost)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase
    {
        CWavFile::ESampleFormat format;
        double scale;
        int bits;
        std::vector<int32_t> expected;
    } cases[] = {{CWavFile::ESampleFormat::Pcm16, 32768.0, 16, {32767, -32768, 100, 101, -101, 0}},
                 {CWavFile::ESampleFormat::Pcm24, 8388608.0, 24, {8388607, -8388608, 100, 101, -101, 0}}};
    for (const SCase& test : cases)
    {
        // With scale 32768: 1.5 clamps to 32767, -1.5 to -32768, 100.4 steps round to 100, 100.6
        // to 101, -100.6 to -101 and NaN becomes 0.
        const std::vector<float> samples = {1.5f,
                                            -1.5f,
                                            static_cast<float>(100.4 / test.scale),
                                            static_cast<float>(100.6 / test.scale),
                                            static_cast<float>(-100.6 / test.scale),
                                            nan};
        std::string error;
        // The braces make a single channel holding these six samples.
        CWavFile wav(44100, test.format, {samples});
        ASSERT_TRUE(wav.write(path("clamped.wav"), error)) << error;
        // The whole file is compared, so the rounding and clamping of each sample is checked at
        // its exact byte position.
        EXPECT_EQ(readFile(path("clamped.wav")), canonicalPcmFile(1, 44100, static_cast<uint16_t>(test.bits),
                                                                   test.expected));
        // Only the two ±1.5 samples count as clipped; the NaN is counted separately.
        EXPECT_EQ("2 samples clipped at full scale and 1 sample that is not a number, written as silence",
                  wav.writingLosses());
        // Full scale itself is one step past the largest integer; the float format holds everything.
        wav.channels() = {{1.0f, -1.0f}};
        // 1.0 would be 32768 (or 8388608), one past the largest integer, so it clips; -1.0 is
        // exactly the most negative integer and does not.
        EXPECT_EQ("1 sample clipped at full scale", wav.writingLosses());
        // Changing the format alone is enough for writingLosses to report nothing.
        wav.setSampleFormat(CWavFile::ESampleFormat::Float32);
        EXPECT_EQ("", wav.writingLosses());
    }
}

// Each file below must read with the stated format, and the left channel must hold the stated
// values.
TEST_F(CWavFileTest, ReadsExtensibleFormatsAndSkipsUnknownChunks)
{
    struct SCase
    {
        const char* name;
        Bytes file;
        CWavFile::ESampleFormat format;
        std::vector<float> left;
    };
    // Four floats, interleaved as two stereo frames: left 0.25 and 1.25, right -0.5 and 0.0.
    Bytes floatData;
    for (float value : {0.25f, -0.5f, 1.25f, 0.0f})
    {
        uint32_t bits = 0;
        // Copies the float's bits into an integer, so the value is stored exactly as the file's
        // 32-bit float samples.
        std::memcpy(&bits, &value, sizeof(bits));
        appendLe32(floatData, bits);
    }
    // A three-byte body, so appendChunk adds a pad byte that the reader must step over.
    Bytes oddChunk = {'a', 'b', 'c'};

    // Unknown chunks before fmt, between fmt and data, and after data, some odd-sized, must all be
    // skipped.
    Bytes extensiblePcm;
    appendChunk(extensiblePcm, "LIST", oddChunk);
    appendChunk(extensiblePcm, "fmt ", extensibleFmtBody(1, 2, 44100, 24));
    appendChunk(extensiblePcm, "junk", Bytes(5, 0xEE));
    // Stereo 24-bit: the left samples 0x400000 and -0x400000 read as 0.5 and -0.5; the right ones
    // are 1 and 2 steps.
    appendChunk(extensiblePcm, "data", pcmData({0x400000, 1, -0x400000, 2}, 3));
    appendChunk(extensiblePcm, "cue ", Bytes(7, 0x11));

    Bytes extensibleFloat;
    appendChunk(extensibleFloat, "fmt ", extensibleFmtBody(3, 2, 48000, 32));
    // A fact chunk between fmt and data must not stop the reader.
    appendChunk(extensibleFloat, "fact", {2, 0, 0, 0});
    appendChunk(extensibleFloat, "data", floatData);

    // Data before fmt, and a trailing odd chunk whose pad byte is missing at the end of the file.
    Bytes dataFirst;
    appendChunk(dataFirst, "data", pcmData({16384, -16384}, 2));
    appendChunk(dataFirst, "fmt ", fmtBody(1, 1, 8000, 16));
    appendChunk(dataFirst, "note", oddChunk);
    // Drops the pad byte appendChunk added, so the file ends one byte early at an odd chunk, and
    // that must still be accepted.
    dataFirst.pop_back();

    // fmt with a zero-length extension, as float files usually have.
    Bytes plainFloat;
    // An 18-byte fmt body: the plain 16 bytes plus an extension size of 0.
    Bytes floatFmt = fmtBody(3, 2, 44100, 32);
    appendLe16(floatFmt, 0);
    appendChunk(plainFloat, "fmt ", floatFmt);
    appendChunk(plainFloat, "data", floatData);

    // The first two cases use the extensible fmt, the last two put data before fmt or use a
    // zero-length extension.
    const SCase cases[] = {
        {"extensible pcm", riffWave(extensiblePcm), CWavFile::ESampleFormat::Pcm24, {0.5f, -0.5f}},
        {"extensible float", riffWave(extensibleFloat), CWavFile::ESampleFormat::Float32, {0.25f, 1.25f}},
        {"data first", riffWave(dataFirst), CWavFile::ESampleFormat::Pcm16, {0.5f, -0.5f}},
        {"plain float", riffWave(plainFloat), CWavFile::ESampleFormat::Float32, {0.25f, 1.25f}},
    };
    // Each file is written under the same name, and a new CWavFile reads it.
    for (const SCase& test : cases)
    {
        std::string error;
        CWavFile wav;
        ASSERT_TRUE(wav.read(writeFile("case.wav", test.file), error)) << test.name << ": " << error;
        EXPECT_EQ(wav.sampleFormat(), test.format) << test.name;
        EXPECT_EQ(wav.channels()[0], test.left) << test.name;
    }
}

// A loaded file is read over with each bad one; a failed read must leave its rate, format and
// samples untouched.
TEST_F(CWavFileTest, BadFilesGiveAnErrorAndLeaveTheContentsUnchanged)
{
    struct SCase
    {
        const char* name;
        Bytes file;
        const char* errorPart;
    };
    // Builds a file from a given fmt body and data, in that order.
    auto withFmt = [](const Bytes& fmt, const Bytes& data) {
        Bytes chunks;
        appendChunk(chunks, "fmt ", fmt);
        appendChunk(chunks, "data", data);
        return riffWave(chunks);
    };
    // Builds a file from any chunk list, which lets fmt or data be left out.
    auto withChunks = [](std::initializer_list<std::pair<const char*, Bytes>> list) {
        Bytes chunks;
        for (const auto& chunk : list)
            appendChunk(chunks, chunk.first, chunk.second);
        return riffWave(chunks);
    };
    // Two stereo 16-bit frames, 8 bytes, consistent with the default fmt body so only the chosen
    // fault differs.
    const Bytes twoFrames = pcmData({1, 2, 3, 4}, 2);
    // Every header-level fault is made by changing a copy of this 56-byte file.
    const Bytes good = stereoPcm16File();

    Bytes notRiff = good;
    std::memcpy(notRiff.data(), "RIFX", 4);
    Bytes notWave = good;
    // Offset 8 holds "WAVE"; offset 0 holds "RIFF".
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes dataTooLong = good;
    // Cutting two bytes leaves 10 of the 12 data bytes the header claims.
    dataTooLong.resize(dataTooLong.size() - 2);
    Bytes dataHuge = good;
    // Offset 40 is the data chunk's size field in the 56-byte file; 0xFFFFFFFF must not wrap when
    // added to the position.
    putLe32(dataHuge, 40, 0xFFFFFFFFu);
    Bytes chunkHuge = good;
    // Inserts a bare chunk header of size 0xFFFFFFF0 right after "WAVE", with no body and the RIFF
    // size left as it was.
    chunkHuge.insert(chunkHuge.begin() + 12, {'j', 'u', 'n', 'k', 0xF0, 0xFF, 0xFF, 0xFF});
    Bytes blockAlignWrong = fmtBody(1, 2, 44100, 16);
    // Offset 12 of the fmt body is block align; 6 contradicts the 4 bytes per frame of stereo
    // 16-bit.
    putLe16(blockAlignWrong, 12, 6);
    Bytes unknownSubFormat = extensibleFmtBody(1, 2, 44100, 16);
    // Offset 30 of the extensible body lies inside the fixed sub-format bytes after the two-byte
    // tag.
    unknownSubFormat[30] = 0x11;
    Bytes shortExtensible = fmtBody(0xFFFE, 2, 44100, 16);
    // Extensible tag with an extension size of 0 instead of 22.
    appendLe16(shortExtensible, 0);

    // Each case expects its errorPart somewhere in the message; "header only" has 11 bytes, one
    // short of the 12-byte RIFF header.
    const SCase cases[] = {
        {"empty", {}, "too short"},
        {"header only", Bytes(good.begin(), good.begin() + 11), "too short"},
        {"not RIFF", notRiff, "not a RIFF WAVE"},
        {"not WAVE", notWave, "not a RIFF WAVE"},
        {"no fmt", withChunks({{"data", twoFrames}}), "no fmt"},
        {"no data", withChunks({{"fmt ", fmtBody(1, 2, 44100, 16)}}), "no data"},
        {"fmt too small", withChunks({{"fmt ", Bytes(14, 1)}, {"data", twoFrames}}), "fmt chunk too small"},
        {"ADPCM", withFmt(fmtBody(2, 2, 44100, 16), twoFrames), "unsupported sample format"},
        {"8-bit", withFmt(fmtBody(1, 2, 44100, 8), twoFrames), "unsupported sample format"},
        {"64-bit float", withFmt(fmtBody(3, 1, 44100, 64), Bytes(16, 0)), "unsupported sample format"},
        {"no channels", withFmt(fmtBody(1, 0, 44100, 16), twoFrames), "channel count 0"},
        {"three channels", withFmt(fmtBody(1, 3, 44100, 16), Bytes(12, 0)), "channel count 3"},
        {"rate zero", withFmt(fmtBody(1, 2, 0, 16), twoFrames), "sample rate"},
        {"block align", withFmt(blockAlignWrong, twoFrames), "block align"},
        {"unknown sub-format", withFmt(unknownSubFormat, twoFrames), "sub-format"},
        {"short extensible", withFmt(shortExtensible, twoFrames), "extensible fmt chunk too small"},
        {"data longer than file", dataTooLong, "data chunk is longer than the file"},
        {"absurd data size", dataHuge, "data chunk is longer than the file"},
        {"absurd chunk size", chunkHuge, "'junk' is longer than the file"},
    };

    // Shared across cases but cleared each time, so an earlier message cannot satisfy a later
    // find.
    std::string error;
    // Values no bad file contains, so any partial load would show in the checks after the loop.
    CWavFile wav(12345, CWavFile::ESampleFormat::Pcm24, {{0.5f}});
    for (const SCase& test : cases)
    {
        error.clear();
        EXPECT_FALSE(wav.read(writeFile("bad.wav", test.file), error)) << test.name;
        EXPECT_NE(error.find(test.errorPart), std::string::npos) << test.name << ": " << error;
    }
    EXPECT_FALSE(wav.read(path("missing.wav"), error));
    // The whole message is fixed: the quoted path followed by the cause.
    EXPECT_EQ("cannot open '" + path("missing.wav") + "': there is no such file", error);

    // After twenty failed reads the object still holds exactly what it was constructed with.
    EXPECT_EQ(wav.sampleRate(), 12345u);
    EXPECT_EQ(wav.sampleFormat(), CWavFile::ESampleFormat::Pcm24);
    EXPECT_EQ(wav.channels(), (Channels{{0.5f}}));
}

// Every prefix from 0 to 55 bytes of the stereo file must fail with a message; none may read as a
// shorter valid file.
TEST_F(CWavFileTest, EveryTruncationOfAFileIsRejected)
{
    const Bytes whole = stereoPcm16File();
    for (size_t length = 0; length < whole.size(); ++length)
    {
        std::string error;
        CWavFile wav;
        EXPECT_FALSE(wav.read(writeFile("cut.wav", Bytes(whole.begin(), whole.begin() + length)), error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

// The constructor accepts these contents; only write refuses them, each with a message.
TEST_F(CWavFileTest, WritingFailsWithAnErrorForUnwritablePathsAndUnusableContents)
{
    struct SCase
    {
        // Case label, the contents to write and the target path.
        const char* name;
        CWavFile wav;
        std::string target;
    } cases[] = {
        {"missing folder", CWavFile(44100, CWavFile::ESampleFormat::Pcm16, {{0.0f}}), path("no-such-folder\\x.wav")},
        {"no channels", CWavFile(44100, CWavFile::ESampleFormat::Pcm16, {}), path("x.wav")},
        {"three channels", CWavFile(44100, CWavFile::ESampleFormat::Pcm16, {{0.0f}, {0.0f}, {0.0f}}), path("x.wav")},
        {"ragged channels", CWavFile(44100, CWavFile::ESampleFormat::Float32, {{0.0f, 1.0f}, {0.0f}}),
         path("x.wav")},
        {"rate zero", CWavFile(0, CWavFile::ESampleFormat::Float32, {{0.0f}}), path("x.wav")},
    };
    // write is called on const objects here, so it must not need to change them.
    for (const SCase& test : cases)
    {
        std::string error;
        EXPECT_FALSE(test.wav.write(test.target, error)) << test.name;
        EXPECT_FALSE(error.empty()) << test.name;
    }
    // The missing-folder case again, now checking the full message, which names the folder that
    // does not exist.
    std::string error;
    EXPECT_FALSE(cases[0].wav.write(cases[0].target, error));
    EXPECT_EQ("cannot create '" + cases[0].target + "': there is no folder '" + path("no-such-folder") + "'", error);
}

// ---------------------------------------------------------------------------------------------- CPeImage

// A minimal DLL image: headers in the first 0x200 bytes, one section at RVA 0x1000 stored at file
// offset 0x200 with the export directory, two exported names, two import descriptors and their names.
// The last import name ends the file, so any truncation breaks it.
struct SPeLayout
{
    // The PE header starts at 0x80, the COFF header follows the four signature bytes, and the
    // optional header follows the COFF header's 20 bytes.
    static constexpr size_t kPeOffset = 0x80;
    static constexpr size_t kCoff = kPeOffset + 4;
    static constexpr size_t kOptional = kCoff + 20;
    // The single section maps RVAs from 0x1000 onward to file offsets from 0x200 onward.
    static constexpr uint32_t kSectionRva = 0x1000;
    static constexpr size_t kSectionFile = 0x200;
    static constexpr uint32_t kExportRva = 0x1000;
    // The export name pointers, the import descriptors and the two import names each sit at their
    // own RVA inside that section.
    static constexpr uint32_t kNameTableRva = 0x1040;
    static constexpr uint32_t kImportRva = 0x1080;
    static constexpr uint32_t kFirstImportNameRva = 0x10C0;
    static constexpr uint32_t kSecondImportNameRva = 0x10D0;

    // The data directory array starts 96 bytes into a 32-bit optional header and 112 bytes into a
    // 64-bit one.
    static size_t directories(bool is64) { return kOptional + (is64 ? 112 : 96); }
    // Those offsets plus 16 directories of 8 bytes each give 224 and 240.
    static size_t optionalSize(bool is64) { return is64 ? 240 : 224; }
    static size_t sectionTable(bool is64) { return kOptional + optionalSize(is64); }
    // Valid only for RVAs in the one section: 0x1080 maps to 0x280.
    static size_t fileOffset(uint32_t rva) { return rva - kSectionRva + kSectionFile; }
};

// Builds the PE32 or PE32+ image for the chosen width, with the same section contents in both.
Bytes buildPeImage(bool is64)
{
    typedef SPeLayout L;
    // Starts as a zeroed buffer up to the second import name, so every field not set below is 0.
    Bytes image(L::fileOffset(L::kSecondImportNameRva), 0);
    image[0] = 'M';
    image[1] = 'Z';
    // Offset 0x3C holds the offset of the PE signature.
    putLe32(image, 0x3C, L::kPeOffset);
    std::memcpy(image.data() + L::kPeOffset, "PE\0\0", 4);
    // The two machine values are AMD64 and i386, the same ones ReadsItsOwnExecutable expects for
    // 64- and 32-bit builds.
    putLe16(image, L::kCoff, is64 ? 0x8664 : 0x14C);
    putLe16(image, L::kCoff + 2, 1);
    putLe16(image, L::kCoff + 16, static_cast<uint16_t>(L::optionalSize(is64)));
    putLe16(image, L::kCoff + 18, 0x2102);
    // 0x10B marks a PE32 optional header and 0x20B a PE32+ one; the corruption test writes 0x30B.
    putLe16(image, L::kOptional, is64 ? 0x20B : 0x10B);
    // Offset 60 of the optional header is the headers' size in both variants, the field
    // ReadsItsOwnExecutable also reads.
    putLe32(image, L::kOptional + 60, static_cast<uint32_t>(L::kSectionFile));
    // The four bytes just before the directories give their count, 16.
    putLe32(image, L::directories(is64) - 4, 16);
    putLe32(image, L::directories(is64), L::kExportRva);
    // Export directory of 40 bytes; the import directory after it is 60 bytes, three 20-byte
    // descriptors, the last left zero.
    putLe32(image, L::directories(is64) + 4, 40);
    putLe32(image, L::directories(is64) + 8, L::kImportRva);
    putLe32(image, L::directories(is64) + 12, 60);

    const char* imports[] = {"KERNEL32.dll", "USER32.dll"};
    // The file ends with "USER32.dll" and its terminator: 0x2D0 + 11 = 0x2DB bytes.
    const size_t imageSize = L::fileOffset(L::kSecondImportNameRva) + std::strlen(imports[1]) + 1;
    image.resize(imageSize, 0);
    const size_t section = L::sectionTable(is64);
    std::memcpy(image.data() + section, ".rdata", 6);
    // The section's virtual size, RVA, raw size and raw offset all describe the same 0xDB bytes
    // from 0x200 onward.
    putLe32(image, section + 8, static_cast<uint32_t>(imageSize - L::kSectionFile));
    putLe32(image, section + 12, L::kSectionRva);
    putLe32(image, section + 16, static_cast<uint32_t>(imageSize - L::kSectionFile));
    putLe32(image, section + 20, static_cast<uint32_t>(L::kSectionFile));

    // Offset 24 of the export directory is the name count and offset 32 the RVA of the name
    // pointer table.
    putLe32(image, L::fileOffset(L::kExportRva) + 24, 2);
    putLe32(image, L::fileOffset(L::kExportRva) + 32, L::kNameTableRva);
    // The two pointers lead to "main" at 0x1050 and "other" at 0x1058, both inside the zeroed
    // section.
    putLe32(image, L::fileOffset(L::kNameTableRva), L::kNameTableRva + 0x10);
    putLe32(image, L::fileOffset(L::kNameTableRva) + 4, L::kNameTableRva + 0x18);
    std::memcpy(image.data() + L::fileOffset(L::kNameTableRva + 0x10), "main", 5);
    std::memcpy(image.data() + L::fileOffset(L::kNameTableRva + 0x18), "other", 6);

    const uint32_t nameRvas[] = {L::kFirstImportNameRva, L::kSecondImportNameRva};
    for (size_t i = 0; i < 2; ++i)
    {
        // Descriptors are 20 bytes apart; offset 12 holds the name's RVA, offsets 0 and 16 hold
        // 0x1100.
        const size_t descriptor = L::fileOffset(L::kImportRva) + 20 * i;
        putLe32(image, descriptor, 0x1100);
        putLe32(image, descriptor + 12, nameRvas[i]);
        putLe32(image, descriptor + 16, 0x1100);
        std::memcpy(image.data() + L::fileOffset(nameRvas[i]), imports[i], std::strlen(imports[i]) + 1);
    }
    return image;
}

// Compares lengths first, then characters after lowering, converted to unsigned char so that bytes
// above 127 do not reach tolower as negative values.
bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Fixture for the PE tests, sharing the temp folder helpers.
class CPeImageTest : public CTempFolderTest
{
};

// The test program itself is a real image of the host's own width, with no exports and KERNEL32
// among its imports.
TEST_F(CPeImageTest, ReadsItsOwnExecutable)
{
    char self[MAX_PATH + 1] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof(self)), 0u);
    CPeImage image;
    std::string error;
    ASSERT_TRUE(image.read(self, error)) << error;
    EXPECT_EQ(image.is64Bit(), sizeof(void*) == 8);
    EXPECT_EQ(image.machine(), sizeof(void*) == 8 ? 0x8664 : 0x14C);
    EXPECT_TRUE(image.exports().empty());
    EXPECT_TRUE(std::any_of(image.imports().begin(), image.imports().end(),
                            [](const std::string& name) { return equalsIgnoringCase(name, "KERNEL32.dll"); }));

    // The headers alone (their size is in the optional header) do not hold the import directory.
    const Bytes whole = readFile(self);
    ASSERT_GT(whole.size(), 0x40u);
    // Reads the PE offset from three of its bytes, then adds 24 (4 for the signature and 20 for
    // the COFF header) to reach the optional header.
    const size_t optional = (whole[0x3C] | whole[0x3D] << 8 | whole[0x3E] << 16) + 24u;
    ASSERT_LT(optional + 64, whole.size());
    // The headers' size from offset 60 of the optional header; the first that many bytes are kept.
    const size_t headerSize = whole[optional + 60] | whole[optional + 61] << 8 | whole[optional + 62] << 16;
    ASSERT_LT(headerSize, whole.size());
    EXPECT_FALSE(image.read(writeFile("headers.dll", Bytes(whole.begin(), whole.begin() + headerSize)), error));
    // The import directory lies past the cut, and the message must say so.
    EXPECT_NE(error.find("import"), std::string::npos) << error;
}

// Both synthetic images must list exports and imports in table order, with names exactly as
// stored.
TEST_F(CPeImageTest, ListsExportsAndImportsOfBothImageKinds)
{
    for (bool is64 : {false, true})
    {
        CPeImage image;
        std::string error;
        ASSERT_TRUE(image.read(writeFile("image.dll", buildPeImage(is64)), error)) << error;
        EXPECT_EQ(image.is64Bit(), is64);
        EXPECT_EQ(image.machine(), is64 ? 0x8664 : 0x14C);
        EXPECT_EQ(image.exports(), (std::vector<std::string>{"main", "other"}));
        EXPECT_EQ(image.imports(), (std::vector<std::string>{"KERNEL32.dll", "USER32.dll"}));
    }
}

// Each corruption changes one field of an otherwise good image, in both widths; the field's width
// decides how many bytes are overwritten.
TEST_F(CPeImageTest, MalformedImagesGiveAnErrorAndEmptyLists)
{
    typedef SPeLayout L;
    struct SCase
    {
        const char* name;
        size_t offset;
        uint32_t value;
        int width;
    };
    for (bool is64 : {false, true})
    {
        const size_t directories = L::directories(is64);
        const size_t section = L::sectionTable(is64);
        const SCase corruptions[] = {
            {"DOS magic", 0, 'X', 1},
            {"PE offset past the end", 0x3C, 0x10000, 4},
            {"PE offset overflowing", 0x3C, 0xFFFFFFF0u, 4},
            {"PE signature", L::kPeOffset, 'X', 1},
            {"optional magic", L::kOptional, 0x30B, 2},
            {"optional header past the end", L::kCoff + 16, 0xFFFF, 2},
            {"optional header too small", L::kCoff + 16, 16, 2},
            {"section table past the end", L::kCoff + 2, 0xFFFF, 2},
            {"section raw data past the end", section + 20, 0x7FFFFFF0, 4},
            {"export directory outside", directories, 0x900000, 4},
            {"export name count", L::fileOffset(L::kExportRva) + 24, 0x40000000, 4},
            {"export name table outside", L::fileOffset(L::kExportRva) + 32, 0xFFFFFFFCu, 4},
            {"export name outside", L::fileOffset(L::kNameTableRva), 0x1FFFFF, 4},
            {"import directory outside", directories + 8, 0x7FFFFF00, 4},
            {"import name missing", L::fileOffset(L::kImportRva) + 12, 0, 4},
            {"import name outside", L::fileOffset(L::kImportRva) + 12, 0xFFFFFFFFu, 4},
            // The first descriptor then starts just before the file's end and cannot be complete.
            {"import directory at the end", directories + 8, L::kSecondImportNameRva + 4, 4},
        };
        // A fresh image for each corruption, so one case never carries another's change.
        for (const SCase& test : corruptions)
        {
            Bytes bytes = buildPeImage(is64);
            if (test.width == 1)
                bytes[test.offset] = static_cast<uint8_t>(test.value);
            else if (test.width == 2)
                putLe16(bytes, test.offset, static_cast<uint16_t>(test.value));
            else
                putLe32(bytes, test.offset, test.value);

            // Parsed after a good image, so stale results would show.
            CPeImage image;
            std::string error;
            ASSERT_TRUE(image.read(writeFile("good.dll", buildPeImage(is64)), error)) << error;
            // The failed read must clear the lists the good read had filled, and must say why.
            EXPECT_FALSE(image.read(writeFile("bad.dll", bytes), error)) << test.name << (is64 ? " (64)" : " (32)");
            EXPECT_FALSE(error.empty()) << test.name;
            EXPECT_TRUE(image.exports().empty()) << test.name;
            EXPECT_TRUE(image.imports().empty()) << test.name;
        }

        // An export name running into the end of the file has no terminator.
        Bytes unterminated = buildPeImage(is64);
        // Points the first export name at the file's third-last byte: 0x2DB - 3 = 0x2D8, which is
        // RVA 0x10D8, where "ll" and the final terminator sit.
        putLe32(unterminated, L::fileOffset(L::kNameTableRva), static_cast<uint32_t>(unterminated.size() - 3 -
                                                                                     L::kSectionFile + L::kSectionRva));
        // Overwrites that terminator, so the name runs to the end of the file without one.
        unterminated.back() = 'x';
        CPeImage image;
        std::string error;
        EXPECT_FALSE(image.read(writeFile("unterminated.dll", unterminated), error));
        EXPECT_NE(error.find("export name"), std::string::npos) << error;
    }
}

// The last import name's terminator is the final byte, so even a cut of one byte must fail.
TEST_F(CPeImageTest, EveryTruncationAndMissingFilesAreRejected)
{
    const Bytes whole = buildPeImage(true);
    for (size_t length = 0; length < whole.size(); ++length)
    {
        CPeImage image;
        std::string error;
        EXPECT_FALSE(image.read(writeFile("cut.dll", Bytes(whole.begin(), whole.begin() + length)), error))
            << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    CPeImage image;
    std::string error;
    // A missing file must also fail, with its name in the message.
    EXPECT_FALSE(image.read(path("missing.dll"), error));
    EXPECT_NE(error.find("missing.dll"), std::string::npos) << error;
}
// ---------------------------------------------------------------------------------------------- CTestHost

using CTestHostTest = CTempFolderTest;

// Each case first loads the probe, then tries a bad library; the failure must leave no library
// loaded and name the cause.
TEST_F(CTestHostTest, ALibraryThatDoesNotLoadIsNamedWithWhatTheFileShowsOfTheCause)
{
    char self[MAX_PATH + 1] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof(self)), 0u);
    const std::string beside = std::string(self).substr(0, std::string(self).rfind('\\') + 1);
    // The probe with one import renamed to a library that exists nowhere, its name as long as the one it replaces.
    Bytes needy = readFile(beside + "editor_probe.dll");
    const std::string user32 = "USER32.dll";
    // The first occurrence of the name is taken as the import name.
    const auto name = std::search(needy.begin(), needy.end(), user32.begin(), user32.end());
    ASSERT_NE(name, needy.end());
    // Both names are 10 bytes, so no offset or size in the image changes.
    std::memcpy(&*name, "NOSUCH.dll", user32.size());
    // The "other" case builds an image of the width this host cannot load.
    const bool host64 = sizeof(void*) == 8;
    const std::pair<std::string, std::string> cases[] = {
        {path("missing.dll"), "there is no such file"},
        {beside.substr(0, beside.size() - 1), "it is a folder"},
        {writeFile("text.dll", Bytes(100, 'x')), "it is not a Windows library (no DOS header)"},
        {writeFile("other.dll", buildPeImage(!host64)),
         host64 ? "it is a 32-bit plug-in, which a 64-bit host cannot load (the tools in build/win32 can)"
                : "it is a 64-bit plug-in, which a 32-bit host cannot load (the tools in build/win64 can)"},
        {writeFile("needy.dll", needy), "it needs NOSUCH.dll, which cannot be loaded"},
    };
    CTestHost host;
    for (const auto& test : cases)
    {
        std::string error;
        // Loading the probe first means the refused load must also drop the library that was
        // loaded before it.
        ASSERT_TRUE(host.load(beside + "editor_probe.dll", error)) << error;
        EXPECT_FALSE(host.load(test.first, error));
        // The whole message is fixed: the path in quotes, then the reason.
        EXPECT_EQ("cannot load '" + test.first + "': " + test.second, error);
        EXPECT_FALSE(host.isLibraryLoaded()) << test.first;
    }
}

// VOLTURA_PRO must offer programs 0 to 9; numbers just past either end are refused.
TEST(CTestHostProgramTest, AProgramThePluginLacksIsRefusedNamingTheNumbersItHas)
{
    CTestHost host;
    std::string error;
    ASSERT_TRUE(host.load(VOLTURA_PRO, error)) << error;
    host.start(44100.0f, 512);
    // 9 is the last program and becomes the current one.
    EXPECT_TRUE(host.selectProgram(9, error)) << error;
    for (long program : {10L, -1L})
    {
        EXPECT_FALSE(host.selectProgram(program, error));
        // The refusal gives the valid range in the message.
        EXPECT_EQ("the plug-in has no program " + std::to_string(program) + ": its programs are 0 to 9", error);
        // A refused program leaves the current one at 9, as the plug-in itself reports.
        EXPECT_EQ(9, host.dispatch(effGetProgram));
    }
    // Stops processing before the host is destroyed.
    host.stop();
}
} // namespace
