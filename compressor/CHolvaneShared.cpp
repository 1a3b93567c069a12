/*
 * Holds the helpers both editions' effects share, plus two records that several threads use
 * without locks. canDo, the pin helpers and the vendor hooks answer the host's queries.
 * applyControlChanges turns MIDI control changes into program selections or parameter sets on the
 * effect. CProgramSelection numbers selections and applied programs, and lets one thread at a time
 * hold the turn to apply, by storing its system thread id. CProgramName is a versioned name: a
 * writer makes the version odd while it stores, and a reader copies until it sees the same even
 * version before and after.
 */
#include "compressor/CHolvaneShared.hpp"

#include "compressor/CParameterDescription.hpp"

#include "vst/AudioEffect.hpp"
#include "vst/CHostText.hpp"
#include "vst/CMidiEventList.hpp"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Brivant
{
namespace Holvane
{
namespace
{
constexpr float kDefaultSampleRate = 44100.0f;
constexpr float kLowestSampleRate = 11025.0f;
// 1/127 as hosts' MIDI controllers scale.
constexpr float kControllerScale = 0.007874016f;

enum ESharedParameter
{
    kMaster = 0,
    kThreshold = 1,
    kRatio = 2,
    kAttack = 3,
    kRelease = 4
};

// `value` is the parameter index the host passes, so it is checked before it indexes any table.
bool isParameter(VstIntPtr value, int parameters)
{
    return value >= 0 && value < parameters;
}
} // namespace

VstInt32 CHolvaneShared::canDo(const char* text)
{
    if (text == nullptr)
        return -1;
    // Each listed capability answers 1; the Cockos query answers its own value, and anything else
    // or null answers -1.
    for (const char* yes : {"plugAsChannelInsert", "plugAsSend", "2in2out", "receiveVstMidiEvent"})
        if (std::strcmp(text, yes) == 0)
            return 1;
    if (std::strcmp(text, "hasCockosExtensions") == 0)
        return kCockosExtensions;
    return -1;
}

void CHolvaneShared::writePin(VstPinProperties* properties, const char* label, const char* shortLabel)
{
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    CHostText::copyCut(properties->label, label, kVstMaxLabelLen - 1);
    CHostText::copyCut(properties->shortLabel, shortLabel, kVstMaxShortLabelLen - 1);
}

bool CHolvaneShared::mainPinProperties(VstInt32 index, bool input, VstPinProperties* properties)
{
    static const char* const kInputs[][2] = {{"Left input", "L in"}, {"Right input", "R in"}};
    static const char* const kOutputs[][2] = {{"Left output", "L out"}, {"Right output", "R out"}};
    // Only the main pair's pins 0 and 1 are answered; any other index or a null pointer writes
    // nothing.
    if (index < 0 || index > 1 || properties == nullptr)
        return false;
    const char* const* labels = input ? kInputs[index] : kOutputs[index];
    writePin(properties, labels[0], labels[1]);
    return true;
}

float CHolvaneShared::usableSampleRate(float rate)
{
    // The comparison is strict, so a rate of exactly 11025 also falls back to 44100.
    return std::isfinite(rate) && rate > kLowestSampleRate ? rate : kDefaultSampleRate;
}

void CHolvaneShared::ratioDisplay(AudioEffect& effect, float slope, char* text)
{
    // The parameter holds the slope, so a slope of 0.05 shows as 20 and a slope of 1 as 1.
    effect.float2string(1.0f / slope, text, 4);
}

bool CHolvaneShared::vendorRange(VstInt32 index, VstIntPtr value, void* ptr, const CParameterDescription* table,
                                 int parameters)
{
    if (index != kVendorRangeQuery || ptr == nullptr || !isParameter(value, parameters))
        return false;
    const CParameterRange reported = reportedRange(table[value]);
    double* range = static_cast<double*>(ptr);
    range[0] = reported.minimum;
    range[1] = reported.maximum;
    return true;
}

bool CHolvaneShared::vendorValueText(VstInt32 index, VstIntPtr value, void* ptr, float opt, int parameters)
{
    if (index != effGetParamDisplay || ptr == nullptr || !isParameter(value, parameters))
        return false;
    // The host's buffer is a parameter text field. A value whose "%1f" text does not fit it is written in the
    // fewest digits that read back as the same float, rather than cut into another number.
    char* text = static_cast<char*>(ptr);
    // snprintf returns the length the full text would need, so a result under the buffer size
    // means nothing was cut.
    if (std::snprintf(text, kVstMaxParamStrLen, "%1f", static_cast<double>(opt)) < kVstMaxParamStrLen)
        return true;
    // Nine significant digits always read back as the same float.
    for (int digits = 1; digits <= 9; ++digits)
    {
        // The loop stops at the first digit count that reads back exactly; 0.5, for example, stops
        // at one digit as "0.5".
        std::snprintf(text, kVstMaxParamStrLen, "%.*g", digits, static_cast<double>(opt));
        if (std::strtof(text, nullptr) == opt)
            break;
    }
    return true;
}

void CHolvaneShared::applyControlChanges(AudioEffect& effect, Midi::CMidiEventList& events, long first,
                                         long programs, void (*selectProgram)(AudioEffect&, VstInt32))
{
    // The count is read again on each pass, and a negative `first` starts from event 0.
    for (long i = std::max(0L, first); i < events.getNumberOfEvents(); ++i)
    {
        const Midi::CMidiEvent* event = events.getEvent(i);
        // Null when a host that breaks the threading rule empties the list from another thread meanwhile.
        if (event == nullptr || event->getStatus() != Midi::CMidiEvent::kControlChange)
            continue;
        long controller = event->getValue();
        // The step is 1/127, so 127 gives about 1; setParameter clamps anything just over.
        float value = static_cast<float>(event->getSubValue()) * kControllerScale;
        // Program selection is checked first, so a controller from 70 to 74 selects a program
        // whenever `programs` exceeds it.
        if (controller < programs)
            selectProgram(effect, static_cast<VstInt32>(controller));
        else if (controller == 70)
            effect.setParameter(kRatio, value);
        else if (controller == 71)
            effect.setParameter(kThreshold, value);
        else if (controller == 72)
            effect.setParameter(kAttack, value);
        else if (controller == 73)
            effect.setParameter(kRelease, value);
        else if (controller == 74)
            effect.setParameter(kMaster, value);
    }
}

CProgramSelection::CProgramSelection() : m_selected(0), m_applied(0), m_holder(0) {}

// The new number is the one after the old count, so the first selection is 1.
unsigned CProgramSelection::select() { return m_selected.fetch_add(1) + 1; }

bool CProgramSelection::isApplied(unsigned number) const
{
    // Wraps around: what counts is how far the applied number is past this one.
    return static_cast<int>(m_applied.load() - number) >= 0;
}

bool CProgramSelection::isPending() const { return m_applied.load() != m_selected.load(); }

bool CProgramSelection::isHeldHere() const { return m_holder.load() == GetCurrentThreadId(); }

void CProgramSelection::yield()
{
    // The runtime's yield calls Sleep, and its sleep waits on a timer and allocates on a thread it did not start.
    if (!SwitchToThread())
        YieldProcessor();
}

CProgramSelection::CTurn::CTurn(CProgramSelection& selection) : m_selection(selection), m_taken(false), m_latest(0)
{
    unsigned long nobody = 0;
    // The exchange from 0 succeeds for one thread only, and the latest number is read only after
    // the turn is taken.
    m_taken = m_selection.m_holder.compare_exchange_strong(nobody, GetCurrentThreadId());
    if (m_taken)
        m_latest = m_selection.m_selected.load();
}

CProgramSelection::CTurn::~CTurn()
{
    if (m_taken)
        m_selection.m_holder.store(0);
}

// The number stored is the one read at the take, so any selection made later stays pending.
void CProgramSelection::CTurn::applied() { m_selection.m_applied.store(m_latest); }

CProgramName::CProgramName() : m_version(0)
{
    write("(empty)");
}

void CProgramName::write(const char* text)
{
    // The compare-exchange from an even version to the odd one after it keeps other writers out
    // until the closing increment.
    for (unsigned version = m_version.load();
         (version & 1) != 0 || !m_version.compare_exchange_weak(version, version + 1); version = m_version.load())
        CProgramSelection::yield();
    // The stores below are seen only with the odd version before them.
    std::atomic_thread_fence(std::memory_order_release);
    bool ended = false;
    for (int i = 0; i < kSize; ++i)
    {
        // Once the end is reached every later slot is stored as 0, and the last slot always is, so
        // the text is cut to kSize - 1 characters and terminated.
        ended = ended || i == kSize - 1 || text[i] == 0;
        m_text[i].store(ended ? 0 : text[i], std::memory_order_relaxed);
    }
    m_version.fetch_add(1, std::memory_order_release);
}

void CProgramName::read(char* text) const
{
    char copy[kSize];
    for (;;)
    {
        const unsigned version = m_version.load(std::memory_order_acquire);
        for (int i = 0; i < kSize; ++i)
            copy[i] = m_text[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // A copy counts only if the version was even and did not change while it was taken;
        // otherwise a write overlapped it and the loop copies again.
        if ((version & 1) == 0 && m_version.load(std::memory_order_relaxed) == version)
            break;
        CProgramSelection::yield();
    }
    CHostText::copyCut(text, copy, kSize - 1);
}

bool CHolvaneShared::clampHostValue(float& value)
{
    // Infinities are clamped to 0 or 1 like any other value outside the range.
    if (std::isnan(value))
        return false;
    value = std::min(1.0f, std::max(0.0f, value));
    return true;
}
} // namespace Holvane
} // namespace Brivant
