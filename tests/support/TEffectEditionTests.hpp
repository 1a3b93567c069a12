// What both editions' effects do alike in-process, as typed tests over an edition descriptor: construction, the
// editor updates, the meter's empty call, the caller's control word, missing outputs, accumulating and no heap
// allocation on the audio path. Each edition's test program instantiates them (the two effects share class
// names, so they never share a program):
//
//   struct CProEffectEdition { using Effect = ...; using Model = ...; static constexpr VstInt32 kInputs, kParameters,
//       kPrograms; static constexpr long kMeter, kEditorHeight; static constexpr char kIdentity;
//       static constexpr int kBusyProgram; static double programValue(int program, int index); };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Pro, TEffectEditionTest, CProEffectEdition);
#pragma once

#include "tests/compressor/TestSignals.hpp"
#include "tests/support/CAllocationCounter.hpp"
#include "tests/support/CCountingHost.hpp"
#include "tests/support/CEventBlock.hpp"
#include "tests/support/TInProcessEffectTest.hpp"
#include "tests/support/TTwoThreadRounds.hpp"
#include "tests/gui/core/CImportPatch.hpp"

#include "editor/CEditorPanel.hpp"
#include "vst/CVstParam.hpp"
#include "gui/controls/CTextLabel.hpp"
#include "gui/core/CActionEvent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace VolturaTests
{
template <class Edition>
class TEffectEditionTest : public TInProcessEffectTest<typename Edition::Effect, typename Edition::Model>
{
protected:
    using Effect = typename Edition::Effect;
    using Channels = std::vector<std::vector<float>>;
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    // Noise on every input the edition has.
    static Channels noiseChannels(uint32_t seed, size_t frames, float amplitude)
    {
        TestSignals::CNoise noise(seed);
        Channels channels(static_cast<size_t>(Edition::kInputs));
        for (auto& channel : channels)
            channel = noise.block(frames, amplitude);
        return channels;
    }

    static std::vector<float*> pointers(Channels& channels, size_t offset = 0)
    {
        std::vector<float*> result;
        for (auto& channel : channels)
            result.push_back(channel.data() + offset);
        return result;
    }

    // A second effect on the busy program, and this one on it too, both at 44100 Hz.
    std::unique_ptr<Effect> busyPair()
    {
        auto reference = std::make_unique<Effect>(CCountingHost::callback);
        for (Effect* effect : {this->m_effect.get(), reference.get()})
        {
            effect->setSampleRate(44100.0f);
            effect->resume();
            effect->setProgram(Edition::kBusyProgram);
        }
        return reference;
    }
};

TYPED_TEST_SUITE_P(TEffectEditionTest);

// The programs are filled from the last down to 0; the editor reads program 0's values.
TYPED_TEST_P(TEffectEditionTest, endsOnTheDefaultProgramWithItsValuesApplied)
{
    auto& effect = *this->m_effect;
    EXPECT_EQ(0, effect.getProgram());
    for (VstInt32 index = 0; index < TypeParam::kParameters; ++index)
        EXPECT_EQ(static_cast<float>(TypeParam::programValue(0, index)), effect.getParameter(index))
            << "parameter " << index;
    EXPECT_EQ(44100.0f, effect.getSamplingRate());
    EXPECT_EQ(-1, effect.canDo(nullptr));

    char name[32];
    for (VstInt32 program = 0; program < TypeParam::kPrograms; ++program)
    {
        ASSERT_TRUE(effect.getProgramNameIndexed(0, program, name));
        EXPECT_STRNE("(empty)", name) << "program " << program;
    }
}

TYPED_TEST_P(TEffectEditionTest, recordCarriesPinsDelayIdentityFlagsAndEditorSize)
{
    AEffect* record = this->m_effect->getAeffect();
    EXPECT_EQ(effFlagsHasEditor | effFlagsCanReplacing, record->flags);
    EXPECT_EQ(TypeParam::kInputs, record->numInputs);
    EXPECT_EQ(2, record->numOutputs);
    EXPECT_EQ(TypeParam::kParameters, record->numParams);
    EXPECT_EQ(TypeParam::kPrograms, record->numPrograms);
    EXPECT_EQ(16, record->initialDelay);
    EXPECT_EQ(('S' << 24) | ('q' << 16) | ('a' << 8) | TypeParam::kIdentity, record->uniqueID);
    ERect* rect = nullptr;
    ASSERT_TRUE(this->editor().getRect(&rect));
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(500, rect->right - rect->left);
    EXPECT_EQ(TypeParam::kEditorHeight, rect->bottom - rect->top);
    EXPECT_STREQ("CHolvane", this->m_effect->getClass().getClassName());
    EXPECT_STREQ("CVstEffect", this->m_effect->getClass().getParentName());
}

TYPED_TEST_P(TEffectEditionTest, everyHostChangeReachesTheEditorWithTheHostsValue)
{
    auto& editor = this->editor();
    for (VstInt32 index = 0; index < TypeParam::kParameters; ++index)
    {
        const long before = editor.getUpdateCount(index);
        const float value = 0.125f + 0.75f * static_cast<float>(index) / (TypeParam::kParameters - 1);
        this->m_effect->setParameter(index, value);
        EXPECT_EQ(before + 1, editor.getUpdateCount(index)) << "parameter " << index;
        // Ratio too: the host's value, not the slope side the parameter holds.
        EXPECT_EQ(value, editor.getLastUpdate(index)) << "parameter " << index;
    }
    for (VstInt32 index : {3, 4})
    {
        const long before = editor.getUpdateCount(index);
        this->m_effect->setParameter(index, TestFixture::kNaN);
        EXPECT_EQ(before, editor.getUpdateCount(index)) << "NaN is no change";
    }
    this->m_effect->setParameter(1, 3.0f);
    EXPECT_EQ(1.0, editor.getLastUpdate(1)) << "the clamped value";
}

TYPED_TEST_P(TEffectEditionTest, noUpdateWhileTheEditorIsChangingTheEffect)
{
    auto& editor = this->editor();
    editor.setUpdatingEffect(true);
    const long before = editor.getUpdateCount(0);
    this->m_effect->setParameter(0, 0.9f);
    EXPECT_EQ(before, editor.getUpdateCount(0));
    EXPECT_EQ(0.9f, this->m_effect->getParameter(0)) << "the change itself is applied";

    editor.setUpdatingEffect(false);
    this->m_effect->setParameter(0, 0.1f);
    EXPECT_EQ(before + 1, editor.getUpdateCount(0));
    EXPECT_EQ(0.1f, editor.getLastUpdate(0));
}

TYPED_TEST_P(TEffectEditionTest, programChangesAndControllersReachTheEditor)
{
    auto& editor = this->editor();
    this->m_effect->setProgram(TypeParam::kBusyProgram);
    for (VstInt32 index = 0; index < TypeParam::kParameters; ++index)
        EXPECT_NEAR(TypeParam::programValue(TypeParam::kBusyProgram, index), editor.getLastUpdate(index), 1e-6)
            << index;

    const int last = TypeParam::kPrograms - 1;
    CEventBlock events;
    events.controlChange(static_cast<unsigned char>(last), 0);
    events.controlChange(74, 127);
    this->m_effect->processEvents(events.build());
    EXPECT_EQ(last, this->m_effect->getProgram());
    EXPECT_EQ(1.0, editor.getLastUpdate(0));
    EXPECT_NEAR(TypeParam::programValue(last, 1), editor.getLastUpdate(1), 1e-6);
}

TYPED_TEST_P(TEffectEditionTest, emptyCallReportsZeroAndAnUpdatingEditorHearsNothing)
{
    this->start(44100.0f);
    this->expectEmptyCallReportsZeroAndUpdatingEditorHearsNothing(TypeParam::kMeter,
                                                                  this->noiseChannels(64, 512, 0.9f));
}

TYPED_TEST_P(TEffectEditionTest, callersControlWordIsRestored)
{
    this->set(1, 0.5f);
    this->expectCallersControlWordRestored(this->noiseChannels(71, 1000, 0.9f));
}

TYPED_TEST_P(TEffectEditionTest, denormalsAreFlushedWhileProcessing)
{
    this->expectDenormalsFlushed(static_cast<size_t>(TypeParam::kInputs));
}

// Missing outputs are skipped, one at a time and both, and the ring moves on all the same.
TYPED_TEST_P(TEffectEditionTest, nullOutputsAreSkippedAndTheRingStillMoves)
{
    auto reference = this->busyPair();
    auto& effect = *this->m_effect;
    typename TestFixture::Channels signal = this->noiseChannels(82, 1000, 0.9f);
    const auto expected = this->processCall(*reference, signal, 0, 1000);

    std::vector<float> left(200, TestFixture::kNaN);
    float* leftOnly[2] = {left.data(), nullptr};
    effect.processReplacing(this->pointers(signal).data(), leftOnly, 200);
    EXPECT_TRUE(std::equal(left.begin(), left.end(), expected[0].begin()));

    std::vector<float> right(200, TestFixture::kNaN);
    float* rightOnly[2] = {nullptr, right.data()};
    effect.processReplacing(this->pointers(signal, 200).data(), rightOnly, 200);
    EXPECT_TRUE(std::equal(right.begin(), right.end(), expected[1].begin() + 200));

    float* none[2] = {nullptr, nullptr};
    effect.processReplacing(this->pointers(signal, 400).data(), none, 300);

    const auto rest = this->processCall(effect, signal, 700, 300);
    EXPECT_TRUE(std::equal(rest[0].begin(), rest[0].end(), expected[0].begin() + 700));
    EXPECT_TRUE(std::equal(rest[1].begin(), rest[1].end(), expected[1].begin() + 700));
}

// Accumulating, reached by no host call: the same output as replacing, added to what the buffers hold.
TYPED_TEST_P(TEffectEditionTest, accumulatingAddsToTheOutputs)
{
    auto reference = this->busyPair();
    typename TestFixture::Channels signal = this->noiseChannels(84, 700, 0.9f);
    const auto replaced = this->processCall(*reference, signal, 0, 700);
    typename TestFixture::Channels output(2, std::vector<float>(700));
    for (size_t i = 0; i < 700; ++i)
    {
        output[0][i] = 0.25f * static_cast<float>(i % 5);
        output[1][i] = -0.5f;
    }
    const auto held = output;
    this->m_effect->processAccumulating(this->pointers(signal).data(), this->pointers(output).data(), 700);
    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t i = 0; i < 700; ++i)
            ASSERT_EQ(held[channel][i] + replaced[channel][i], output[channel][i]) << "frame " << i;
}

TYPED_TEST_P(TEffectEditionTest, counterSeesAnAllocationMadeOnPurpose)
{
    CAllocationCounter::arm();
    std::unique_ptr<int> allocated(new int(3));
    std::vector<float> grown(100);
    EXPECT_EQ(2, CAllocationCounter::disarm());
}

// The audio thread's work: events (program selection and the five controllers), parameter and program changes,
// and blocks of every size.
TYPED_TEST_P(TEffectEditionTest, theAudioPathAllocatesNothing)
{
    auto& effect = *this->m_effect;
    this->start(48000.0f);
    const size_t kSizes[] = {1, 7, 16, 17, 150, 512, 1024, 4096, 15, 33, 64, 0, 2, 100};
    typename TestFixture::Channels signal = this->noiseChannels(91, 4096, 0.9f);
    std::vector<float*> inputs = this->pointers(signal);
    typename TestFixture::Channels output(2, std::vector<float>(4096));
    float* outputs[2] = {output[0].data(), output[1].data()};
    std::vector<CEventBlock> events(std::size(kSizes));
    for (size_t i = 0; i < events.size(); ++i)
    {
        events[i].controlChange(static_cast<unsigned char>(i), 0);
        for (unsigned char controller = 70; controller <= 74; ++controller)
            events[i].controlChange(controller, static_cast<unsigned char>(9 * i));
    }
    std::vector<VstEvents*> blocks;
    for (CEventBlock& block : events)
        blocks.push_back(block.build());
    CCountingHost::clear();

    CAllocationCounter::arm();
    for (int round = 0; round < 3; ++round)
    {
        for (size_t i = 0; i < events.size(); ++i)
        {
            effect.processEvents(blocks[i]);
            for (VstInt32 index = 0; index < TypeParam::kParameters; ++index)
                effect.setParameter(index, static_cast<float>((index + i + round) % 7) / 6.0f);
            effect.processReplacing(inputs.data(), outputs, static_cast<VstInt32>(kSizes[i]));
        }
        effect.setProgram(round);
        effect.processReplacing(inputs.data(), outputs, 0);
        effect.setProgram(round + 5);
    }
    const long allocations = CAllocationCounter::disarm();
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(0u, CCountingHost::count()) << "nothing on the audio path calls the host";
    for (const auto& channel : output)
        for (float sample : channel)
            ASSERT_TRUE(std::isfinite(sample));
}

// A Mix ramp ends exactly on its target: after Mix 1 -> 0.3 -> 1 the output is again exactly that of an effect whose
// Mix never moved.
TYPED_TEST_P(TEffectEditionTest, aMixRampEndsExactlyOnItsTarget)
{
    auto reference = this->busyPair();
    auto& effect = *this->m_effect;
    const typename TestFixture::Channels signal = this->noiseChannels(86, 512, 0.9f);
    for (size_t frames : {37, 100, 150, 333, 512})
    {
        for (float mix : {0.3f, 1.0f})
        {
            effect.setParameter(5, mix);
            this->processCall(effect, signal, 0, frames);
            this->processCall(*reference, signal, 0, frames);
        }
        EXPECT_TRUE(this->processCall(*reference, signal, 0, frames) == this->processCall(effect, signal, 0, frames))
            << frames << " frames";
    }
}

// A compressor left out at 0 dB comes back as a new one would, judging the signal now playing, not the level it
// heard before it was left out: on a quiet signal it then works exactly like one that was never left out.
TYPED_TEST_P(TEffectEditionTest, aCompressorBackFromZeroDecibelsStartsAfresh)
{
    using Effect = typename TypeParam::Effect;
    auto reference = std::make_unique<Effect>(CCountingHost::callback);
    auto& effect = *this->m_effect;
    for (Effect* each : {&effect, reference.get()})
    {
        each->setSampleRate(44100.0f);
        each->resume();
        // -50 dB, 20:1, the fastest attack and the slowest release.
        for (VstInt32 index : {1, 2, 3, 4})
            each->setParameter(index, index == 1 || index == 3 ? 0.0f : 1.0f);
    }
    const typename TestFixture::Channels loud = this->noiseChannels(87, 22050, 0.9f);
    const typename TestFixture::Channels quiet = this->noiseChannels(88, 22050, 0.01f);
    this->processCall(effect, loud, 0, 22050);
    effect.setParameter(1, 1.0f);
    reference->setParameter(1, 0.98f);
    this->processCall(effect, quiet, 0, 22050);
    this->processCall(*reference, quiet, 0, 22050);
    effect.setParameter(1, 0.98f);
    // The ring's last 16 samples left before the compressor was back.
    const auto expected = this->processCall(*reference, quiet, 0, 4410);
    const auto output = this->processCall(effect, quiet, 0, 4410);
    for (size_t channel = 0; channel < 2; ++channel)
        EXPECT_TRUE(std::equal(output[channel].begin() + 16, output[channel].end(), expected[channel].begin() + 16));
}

// A host that sends events on one thread while it processes on another breaks the threading rule; still, events
// emptied from the list while its controllers are applied are skipped, and the effect goes on.
TYPED_TEST_P(TEffectEditionTest, eventsEmptiedOnAnotherThreadAreSkipped)
{
    auto& effect = *this->m_effect;
    CEventBlock events;
    for (int i = 0; i < 100; ++i)
        events.controlChange(71, static_cast<unsigned char>(i));
    VstEvents* block = events.build();
    std::atomic<bool> running{false};
    std::atomic<bool> done{false};
    std::thread emptier([&] {
        running.store(true);
        while (!done.load())
            effect.processReplacing(nullptr, nullptr, 0);
    });
    while (!running.load())
    {
    }
    for (int round = 0; round < 100000; ++round)
        effect.processEvents(block);
    done.store(true);
    emptier.join();
    effect.processReplacing(nullptr, nullptr, 0);
    effect.processEvents(block);
    EXPECT_NEAR(99.0 / 127.0, effect.getParameter(1), 1e-6);
}

// Each parameter set on two threads at once, alone and with the next one, on the busy program: once both calls
// have returned, the parameters hold one of their calls' values, and their texts, the editor, the program's record
// (applied again) and the output of two calls (the second hears what the first's ring was given) are those of an
// effect given the held values on one thread.
TYPED_TEST_P(TEffectEditionTest, parametersSetOnTwoThreadsLeaveWhatTheirHeldValuesGive)
{
    using Effect = typename TypeParam::Effect;
    const typename TestFixture::Channels signal = this->noiseChannels(29, 32, 0.5f);
    auto text = [](Effect& each, VstInt32 index) {
        char display[kVstMaxParamStrLen + 1] = {};
        each.getParameterDisplay(index, display);
        return std::string(display);
    };
    for (VstInt32 one = 0; one < TypeParam::kParameters; ++one)
        for (VstInt32 other : {one, (one + 1) % TypeParam::kParameters})
        {
            Effect effect(CCountingHost::callback), reference(CCountingHost::callback);
            const CRecordingEditor& editor = CRecordingEditor::replaceEditor(effect);
            for (Effect* each : {&effect, &reference})
            {
                each->setSampleRate(44100.0f);
                each->resume();
                each->setProgram(TypeParam::kBusyProgram);
            }
            auto first = [](int round) { return round % 2 == 0 ? 0.25f : 0.75f; };
            auto second = [](int round) { return round / 2 % 2 == 0 ? 0.5f : 1.0f; };
            const int unsound = VolturaTests::unsoundRounds(
                10000, [&](int round) { effect.setParameter(one, first(round)); },
                [&](int round) { effect.setParameter(other, second(round)); },
                [&](int round) {
                    const VstInt32 indexes[] = {one, other};
                    const float held[] = {effect.getParameter(one), effect.getParameter(other)};
                    bool sound = other == one ? held[0] == first(round) || held[0] == second(round)
                                              : held[0] == first(round) && held[1] == second(round);
                    for (size_t i : {0, 1})
                    {
                        reference.setParameter(indexes[i], held[i]);
                        sound = sound && editor.getLastUpdate(indexes[i]) == held[i] &&
                                text(effect, indexes[i]) == text(reference, indexes[i]);
                    }
                    effect.setProgram(effect.getProgram());
                    sound = sound && effect.getParameter(one) == held[0] && effect.getParameter(other) == held[1];
                    for (size_t call = 0; call < 32; call += 16)
                        sound = this->processCall(effect, signal, call, 16) ==
                                    this->processCall(reference, signal, call, 16) &&
                                sound;
                    return sound;
                });
            EXPECT_EQ(0, unsound) << "parameters " << one << " and " << other;
        }
}

// The edition's effect, counting the passes one thread makes over the last parameter: one for each program it
// applies there while nothing else sets that parameter. No thread-local count: the runtime would allocate for it
// on the host's thread.
template <class Effect>
class TCountingEffect : public Effect
{
public:
    using Effect::Effect;
    std::atomic<DWORD> counted{0};
    std::atomic<long> passes{0};

protected:
    void parameterChanged(int index, const CVstParam::CValues& held) override
    {
        passes += index == Effect::kNumberOfParameters - 1 && GetCurrentThreadId() == counted ? 1 : 0;
        Effect::parameterChanged(index, held);
    }
};

// Counts one thread's calls of Sleep, of WaitForSingleObject (the runtime's timed sleep) and of the C library's
// allocators, which the effect, linked in statically, makes through the test program's imports.
struct CThreadCalls
{
    static inline std::atomic<DWORD> thread{0};
    static inline std::atomic<long> sleeps{0}, allocations{0};
    static inline void* real[5] = {};

    template <int Slot, class Result, class... Arguments>
    static Result WINAPI sleep(Arguments... arguments)
    {
        sleeps += GetCurrentThreadId() == thread ? 1 : 0;
        return reinterpret_cast<Result(WINAPI*)(Arguments...)>(real[Slot])(arguments...);
    }
    template <int Slot, class... Arguments>
    static void* allocate(Arguments... arguments)
    {
        allocations += GetCurrentThreadId() == thread ? 1 : 0;
        return reinterpret_cast<void* (*)(Arguments...)>(real[Slot])(arguments...);
    }
    static std::vector<std::unique_ptr<CImportPatch>> patch()
    {
        const std::tuple<const char*, const char*, void*> all[] = {
            {"kernel32.dll", "Sleep", reinterpret_cast<void*>(&sleep<0, void, DWORD>)},
            {"kernel32.dll", "WaitForSingleObject", reinterpret_cast<void*>(&sleep<1, DWORD, HANDLE, DWORD>)},
            {"msvcrt.dll", "malloc", reinterpret_cast<void*>(&allocate<2, size_t>)},
            {"msvcrt.dll", "calloc", reinterpret_cast<void*>(&allocate<3, size_t, size_t>)},
            {"msvcrt.dll", "realloc", reinterpret_cast<void*>(&allocate<4, void*, size_t>)}};
        std::vector<std::unique_ptr<CImportPatch>> patches;
        for (const auto& [library, name, standIn] : all)
        {
            real[patches.size()] = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(library), name));
            patches.push_back(std::make_unique<CImportPatch>(library, name, standIn));
            EXPECT_TRUE(patches.back()->isActive()) << name;
        }
        return patches;
    }
};

// Host and MIDI program changes, automation, editor drags, a host's selection then its own set or read, a flood of
// host selections, a host's selection on its audio thread beside the editor's open window, and a host polling the
// program while MIDI selects one, two kinds at a time, the first on the editor's thread. Once both have returned,
// the program, Release's value and records and what the host read are those of some order of the calls, each whole
// (each thread's in its own order); every other parameter holds its program's value; applying the program again
// moves nothing the editor shows after one idle; a MIDI call applies at most its own program; the host's audio
// thread neither sleeps nor allocates; and the poller, once it reads MIDI's program, reads that program's values.
TYPED_TEST_P(TEffectEditionTest, programAndParameterChangesOnTwoThreadsLeaveOneState)
{
    enum EKind { kHost, kMidi, kAutomation, kDrag, kHostThenSet, kHostThenRead, kHostFlood, kAudioHost, kPoll };
    const EKind rows[][2] = {{kHost, kMidi},        {kHost, kAutomation},   {kMidi, kAutomation},
                             {kDrag, kAutomation},  {kDrag, kHost},         {kDrag, kMidi},
                             {kHostThenSet, kMidi}, {kHostThenRead, kMidi}, {kAutomation, kHost},
                             {kHostFlood, kMidi},   {kHost, kAudioHost},    {kPoll, kMidi}};
    constexpr VstInt32 kChanged = 4; // Release, late in a program's order
    constexpr int kSet = -1, kRead = -2;
    // Programs 0 to 4 hold eighths; the changes are 4096ths, new every round, which all read back exactly.
    auto known = [](int program, VstInt32 index) { return static_cast<float>((program + index) % 7 + 1) / 8.0f; };
    auto changed = [](int kind, int round) { return (4 * (round % 1000) + kind + 1) / 4096.0f; };
    // A kind's calls in a round, in order: a program to select, kSet or kRead.
    auto calls = [&](int kind, int round) {
        const int program = kind == kMidi || kind == kAudioHost ? 3 + round % 2 : 1 + round % 2;
        std::vector<int> list{kind == kAutomation || kind == kDrag ? kSet : kind == kPoll ? kRead : program};
        if (kind == kHostThenSet || kind == kHostThenRead)
            list.push_back(kind == kHostThenSet ? kSet : kRead);
        for (int each = 1; kind == kHostFlood && each < 20; ++each)
            list.push_back((round + each) % 5);
        return list;
    };
    // The program in force, Release's record in programs 0 to 4, and what the host read.
    struct SState
    {
        int program;
        std::array<float, 5> records;
        float read;
        bool operator==(const SState& other) const
        {
            return std::tie(program, records, read) == std::tie(other.program, other.records, other.read);
        }
    };
    // What each order of the two kinds' calls gives, each kind's kept in its own order.
    auto outcomes = [&](const SState& start, const EKind (&row)[2], int round) {
        const std::vector<int> lists[] = {calls(row[0], round), calls(row[1], round)};
        std::vector<int> sides(lists[0].size(), 0);
        sides.resize(lists[0].size() + lists[1].size(), 1);
        std::vector<SState> all;
        do
        {
            SState state = start;
            size_t next[2] = {0, 0};
            for (int side : sides)
            {
                const int call = lists[side][next[side]++];
                if (call >= 0)
                    state.program = call;
                else if (call == kRead)
                    state.read = state.records[state.program];
                else
                    state.records[state.program] = changed(row[side], round);
            }
            all.push_back(state);
        } while (std::next_permutation(sides.begin(), sides.end()));
        return all;
    };
    for (const auto& row : rows)
    {
        TCountingEffect<typename TypeParam::Effect> effect(CCountingHost::callback);
        auto& editor = dynamic_cast<Brivant::Vst::CEditorPanel&>(*effect.getEditor());
        SState model{0, {}, 0.0f};
        for (int each : {4, 3, 2, 1, 0})
        {
            effect.setProgram(each);
            for (VstInt32 index = 0; index < TypeParam::kParameters; ++index)
                effect.setParameter(index, known(each, index));
            model.records[each] = known(each, kChanged);
        }
        CEventBlock midi[2];
        for (int round : {0, 1})
            midi[round].controlChange(static_cast<unsigned char>(calls(kMidi, round)[0]), 0);
        float read = 0.0f;
        long midiPasses = 0;
        std::atomic<bool> midiReturned{false};
        int polledAstray = 0;
        static const HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                                 nullptr, nullptr, nullptr);
        const bool open = row[1] == kAudioHost;
        const auto patches = open ? CThreadCalls::patch() : decltype(CThreadCalls::patch()){};
        ASSERT_TRUE(!open || effect.dispatcher(effEditOpen, 0, 0, host, 0.0f) == 1);
        auto act = [&](EKind kind, int round) {
            for (int call : calls(kind, round))
                if (kind == kMidi)
                {
                    effect.counted = GetCurrentThreadId();
                    effect.passes = 0;
                    effect.processEvents(midi[round % 2].build());
                    midiPasses = effect.passes;
                    midiReturned = true;
                }
                else if (call >= 0)
                {
                    if (kind == kAudioHost)
                        CThreadCalls::thread = GetCurrentThreadId();
                    effect.dispatcher(effSetProgram, 0, call, nullptr, 0.0f);
                    if (kind == kAudioHost)
                        CThreadCalls::thread = 0;
                }
                else if (call == kRead)
                {
                    // A value of MIDI's program read first: the program answered next is MIDI's.
                    const bool early = kind == kPoll && effect.getParameter(0) == known(calls(kMidi, round)[0], 0);
                    polledAstray += early && effect.getProgram() != calls(kMidi, round)[0];
                    // The poller waits for MIDI's program (or MIDI's return), then finds its values: none is set.
                    for (bool last = false; kind == kPoll && !last && effect.getProgram() != calls(kMidi, round)[0];)
                        last = midiReturned;
                    for (VstInt32 index = 0; kind == kPoll && index < TypeParam::kParameters; ++index)
                        polledAstray += effect.getParameter(index) != known(calls(kMidi, round)[0], index);
                    read = effect.getParameter(kChanged);
                }
                else if (kind != kDrag)
                    effect.setParameter(kChanged, changed(kind, round));
                else
                {
                    editor.getParameterControl(kChanged)->setValue(changed(kind, round));
                    editor.handleActionEvent(Brivant::GUI::Events::CActionEvent(editor.getParameterControl(kChanged)));
                }
        };
        // What the effect holds and the editor shows of each parameter.
        auto states = [&] {
            std::vector<std::tuple<float, double, std::string>> all;
            for (VstInt32 index = 0; index < TypeParam::kParameters; ++index)
                all.emplace_back(effect.getParameter(index), editor.getParameterControl(index)->getValue(),
                                 editor.getValueLabel(index)->getText().getString());
            return all;
        };
        // Rounds with the editor open take longer: fewer of them.
        const int unsound = VolturaTests::unsoundRounds(
            open ? 1000 : 5000, [&](int round) { act(row[0], round); }, [&](int round) { act(row[1], round); },
            [&](int round) {
                const std::vector<SState> possible = outcomes(model, row, round);
                // The block that ends the MIDI events, then the editor's idle.
                effect.processReplacing(nullptr, nullptr, 0);
                editor.idle();
                const auto shown = states();
                SState seen{effect.getProgram(), model.records, read};
                bool sound = midiPasses <= 1 && seen.program >= 0 && seen.program < 5;
                for (VstInt32 index = 0; sound && index < TypeParam::kParameters; ++index)
                    sound = index == kChanged || std::get<0>(shown[index]) == known(seen.program, index);
                // Each record the round may have changed, read by applying its program.
                for (int program = 0; sound && program < 5; ++program)
                    if (program == model.program || std::any_of(possible.begin(), possible.end(), [&](auto& each) {
                            return each.program == program || each.records[program] != model.records[program];
                        }))
                    {
                        effect.setProgram(program);
                        seen.records[program] = effect.getParameter(kChanged);
                    }
                if (sound)
                    effect.setProgram(seen.program);
                midiReturned = false;
                sound = std::exchange(polledAstray, 0) == 0 && sound &&
                        seen.records[seen.program] == std::get<0>(shown[kChanged]) &&
                        std::find(possible.begin(), possible.end(), seen) != possible.end();
                model = seen;
                // The record applied again, and shown at once on the editor's thread, changes nothing.
                return sound && states() == shown;
            });
        if (open)
            effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(0, unsound) << "kinds " << row[0] << " and " << row[1] << " (host, MIDI, automation, drag, host "
                              << "then set, host then read, host flood, host on its audio thread, poller)";
        EXPECT_EQ(0, CThreadCalls::sleeps.exchange(0)) << "sleeps and waits on the host's audio thread";
        EXPECT_EQ(0, CThreadCalls::allocations.exchange(0)) << "allocations on the host's audio thread";
    }
}

// A program renamed on one thread while another reads its name: each reading is one of the names given, whole. The
// program bears one of them before the race, so a read before the first rename reads a name given too.
TYPED_TEST_P(TEffectEditionTest, aProgramNameIsReadWholeWhileItIsRenamed)
{
    char names[2][kVstMaxProgNameLen] = {"aaaaaaaaaaaaaaaaaaaaaaa", "BBBBBBBBBBBBBBBBBBBBBBB"};
    char read[kVstMaxProgNameLen] = {};
    this->m_effect->setProgramName(names[1]);
    EXPECT_EQ(0, VolturaTests::unsoundRounds(
                     20000, [&](int round) { this->m_effect->setProgramName(names[round % 2]); },
                     [&](int) { this->m_effect->getProgramNameIndexed(0, 0, read); },
                     [&](int) { return std::strcmp(read, names[0]) == 0 || std::strcmp(read, names[1]) == 0; }));
}

REGISTER_TYPED_TEST_SUITE_P(TEffectEditionTest, endsOnTheDefaultProgramWithItsValuesApplied,
                            recordCarriesPinsDelayIdentityFlagsAndEditorSize,
                            everyHostChangeReachesTheEditorWithTheHostsValue,
                            noUpdateWhileTheEditorIsChangingTheEffect, programChangesAndControllersReachTheEditor,
                            emptyCallReportsZeroAndAnUpdatingEditorHearsNothing, callersControlWordIsRestored,
                            denormalsAreFlushedWhileProcessing, nullOutputsAreSkippedAndTheRingStillMoves,
                            accumulatingAddsToTheOutputs, counterSeesAnAllocationMadeOnPurpose,
                            theAudioPathAllocatesNothing, aMixRampEndsExactlyOnItsTarget,
                            aCompressorBackFromZeroDecibelsStartsAfresh, eventsEmptiedOnAnotherThreadAreSkipped,
                            parametersSetOnTwoThreadsLeaveWhatTheirHeldValuesGive,
                            programAndParameterChangesOnTwoThreadsLeaveOneState,
                            aProgramNameIsReadWholeWhileItIsRenamed);
} // namespace VolturaTests
