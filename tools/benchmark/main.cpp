// Times a plug-in's processReplacing on stereo noise, program by program, beside a plain copy of the same audio.
#include "tools/testhost/CTestHost.hpp"

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr VstInt32 kBlockFrames = 512;
constexpr float kSampleRate = 44100.0f;

double seconds()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    // Counter ticks divided by ticks per second give seconds.
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Uniform noise of peak 0.5 from a fixed seed, so every run measures the same audio.
std::vector<float> makeNoise(size_t frames, uint32_t seed)
{
    std::vector<float> noise(frames);
    for (float& sample : noise)
    {
        seed = seed * 1664525u + 1013904223u;
        // seed >> 8 keeps the top 24 bits; dividing by 2^24 gives [0, 1), and subtracting 0.5
        // shifts it to [-0.5, 0.5).
        sample = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return noise;
}

struct CSignal
{
    std::vector<float> left;
    std::vector<float> right;
    size_t frames() const { return left.size(); }
};

// Runs the whole signal through `process` in host-sized blocks; answers nanoseconds per stereo frame.
template <typename Process>
double timeBlocks(const CSignal& signal, std::vector<std::vector<float>>& outputs, Process process)
{
    const size_t frames = signal.frames();
    const double start = seconds();
    // Only whole blocks run. For 60 s, 2646000 frames make 5167 blocks, and the last 496 frames
    // are skipped.
    for (size_t done = 0; done + kBlockFrames <= frames; done += kBlockFrames)
        process(done);
    const double elapsed = seconds() - start;
    (void)outputs;
    // The divisor counts only the frames processed, 2645504 in that example. The 1 s minimum keeps
    // it above zero.
    return elapsed * 1e9 / static_cast<double>(frames - frames % kBlockFrames);
}

void printRow(const std::string& name, double nanoseconds)
{
    // One frame lasts 1e9 / 44100 ≈ 22676 ns, so 22.68 ns per frame prints as 1000x real time.
    const double realTime = 1e9 / static_cast<double>(kSampleRate) / nanoseconds;
    std::printf("  %-20s %10.2f %14.0fx\n", name.c_str(), nanoseconds, realTime);
}

bool parseSeconds(const char* text, long& value)
{
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // Rejects overflow, text with no digits, trailing characters and values outside 1..3600.
    if (errno != 0 || end == text || *end != '\0' || parsed < 1 || parsed > 3600)
        return false;
    value = parsed;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    long duration = 60;
    // --seconds is recognised only as the second argument, with its value third.
    const bool secondsGiven = argc >= 3 && std::strcmp(argv[2], "--seconds") == 0;
    std::string problem;
    if (argc < 2)
        problem = "no plug-in given";
    else if (argc >= 3 && !secondsGiven)
        problem = std::string("unexpected argument '") + argv[2] + "'";
    else if (secondsGiven && argc == 3)
        problem = "--seconds needs a value";
    else if (secondsGiven && !parseSeconds(argv[3], duration))
        problem = std::string("--seconds must be a whole number from 1 to 3600, not '") + argv[3] + "'";
    else if (argc > 4)
        problem = std::string("unexpected argument '") + argv[4] + "'";
    // The checks run in order and only the first problem found is reported.
    if (!problem.empty())
    {
        std::fprintf(stderr, "vstbench: %s\n"
                             "usage: vstbench <plugin.dll> [--seconds <1..3600>]\n"
                             "  Times processReplacing over stereo noise (default 60 s at 44100 Hz, blocks of 512)\n"
                             "  for every program, beside a plain copy of the same audio.\n",
                     problem.c_str());
        return 1;
    }

    CTestHost host;
    std::string error;
    if (!host.load(argv[1], error))
    {
        std::fprintf(stderr, "vstbench: %s\n", error.c_str());
        return 2;
    }
    AEffect* effect = host.effect();
    // The timing writes a stereo pair through processReplacing.
    if (effect->processReplacing == nullptr || effect->numOutputs < 2)
    {
        std::fprintf(stderr, "vstbench: the plug-in cannot be timed: %s\n",
                     effect->processReplacing == nullptr
                         ? "it has no processReplacing"
                         : ("it has " + std::to_string(effect->numOutputs) + " outputs, not a stereo pair").c_str());
        return 2;
    }
    host.start(kSampleRate, kBlockFrames);

    // At the 3600 s maximum this is 158760000 frames per channel, about 635 MB for each of the two
    // noise vectors.
    const size_t frames = static_cast<size_t>(duration) * static_cast<size_t>(kSampleRate);
    const CSignal signal = {makeNoise(frames, 1u), makeNoise(frames, 2u)};
    // One block-sized buffer per plug-in output is reused for every block; the plain copy fills
    // only the first two.
    std::vector<std::vector<float>> outputs(static_cast<size_t>(effect->numOutputs),
                                            std::vector<float>(kBlockFrames));
    std::vector<float*> outputPointers;
    for (std::vector<float>& output : outputs)
        outputPointers.push_back(output.data());
    // The input pointers are reset to the current block inside each timed call.
    std::vector<float*> inputPointers(static_cast<size_t>(effect->numInputs));

    std::printf("%s: %ld s of stereo noise at %.0f Hz in blocks of %d\n\n", argv[1], duration,
                static_cast<double>(kSampleRate), kBlockFrames);
    std::printf("  %-20s %10s %15s\n", "program", "ns/frame", "real-time");

    // The floor: what moving the same audio through the same buffers costs.
    const double copy = timeBlocks(signal, outputs, [&](size_t done) {
        std::memcpy(outputPointers[0], signal.left.data() + done, sizeof(float) * kBlockFrames);
        std::memcpy(outputPointers[1], signal.right.data() + done, sizeof(float) * kBlockFrames);
    });
    printRow("(plain copy)", copy);

    for (VstInt32 program = 0; program < effect->numPrograms; ++program)
    {
        // The program is selected before its name is queried and before it is timed.
        host.dispatch(effSetProgram, 0, program);
        const std::string name = host.queryString(effGetProgramName).text;
        const double nanoseconds = timeBlocks(signal, outputs, [&](size_t done) {
            // A side-chain pair, where there is one, hears the main pair.
            for (size_t channel = 0; channel < inputPointers.size(); ++channel)
                inputPointers[channel] = const_cast<float*>((channel % 2 == 0 ? signal.left : signal.right).data() + done);
            effect->processReplacing(effect, inputPointers.data(), outputPointers.data(), kBlockFrames);
        });
        printRow(std::to_string(program) + " " + name, nanoseconds);
    }
    // Called once, after every program has been timed.
    host.stop();
    return 0;
}
