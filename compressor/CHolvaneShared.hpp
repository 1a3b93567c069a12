// What both editions' effects answer alike: program records, can-do, output pins, ranges and MIDI control.
#pragma once

#include "vst/VstProtocol.hpp"

#include <atomic>

class AudioEffect;

namespace Brivant
{
namespace Midi
{
class CMidiEventList;
}

namespace Holvane
{
// A program's name, which the host may rename on one thread while it reads it on another: a reading copies it
// again until no rename fell within the copy, so it never takes half of each. Renames take their turns; only the
// host's calls name programs, never the audio thread.
class CProgramName
{
public:
    static constexpr int kSize = 24;

    CProgramName();
    // Cut to kSize - 1 characters.
    void write(const char* text);
    // Terminated, at most kSize - 1 characters.
    void read(char* text) const;

private:
    // Odd while a rename writes.
    std::atomic<unsigned> m_version;
    std::atomic<char> m_text[kSize];
};

// The program selections made and applied, and whose turn it is to apply one. A selection is numbered once its
// program is current; a turn's holder reads the latest number before it reads the current program, so the number
// it marks applied once that program is in force is never ahead of what it applied.
class CProgramSelection
{
public:
    CProgramSelection();
    // Numbers a selection whose program is current already.
    unsigned select();
    // Whether selection `number`, or one made after it, is applied.
    bool isApplied(unsigned number) const;
    // Whether some selection is not applied yet.
    bool isPending() const;
    // Whether the calling thread holds the turn.
    bool isHeldHere() const;
    // Lets another thread run, the turn's holder perhaps, while this one waits: no timer and no allocation, on any
    // thread.
    static void yield();

    // The turn to apply the current program, taken only when no thread holds it, and given back however the
    // application ends.
    class CTurn
    {
    public:
        explicit CTurn(CProgramSelection& selection);
        ~CTurn();
        CTurn(const CTurn&) = delete;
        CTurn& operator=(const CTurn&) = delete;

        bool isTaken() const { return m_taken; }
        // The selections made up to the take are in force.
        void applied();

    private:
        CProgramSelection& m_selection;
        bool m_taken;
        unsigned m_latest;
    };

private:
    std::atomic<unsigned> m_selected;
    std::atomic<unsigned> m_applied;
    // The holder's thread id, 0 while the turn is free. The system's id: the runtime's own may allocate on a
    // host's thread the first time it is asked, and the audio thread asks for it.
    std::atomic<unsigned long> m_holder;
};

// One stored program: the host's normalised value of every parameter and its name.
template <int Parameters>
struct THolvaneProgram
{
    // Written by whichever thread sets a parameter, MIDI on the audio thread included.
    std::atomic<float> values[Parameters] = {};
    CProgramName name;
};

struct CParameterDescription;

class CHolvaneShared
{
public:
    static constexpr VstInt32 kVendorRangeQuery = static_cast<VstInt32>(0xdeadbef0u);
    static constexpr VstIntPtr kVendorAnswer = 0xbeef;
    static constexpr VstInt32 kCockosExtensions = static_cast<VstInt32>(0xbeef0000u);
    static constexpr int kRingSize = 16;

    CHolvaneShared() = delete;

    static VstInt32 canDo(const char* text);
    // Pins 0 and 1 of the main stereo pair, for inputs and outputs alike.
    static bool mainPinProperties(VstInt32 index, bool input, VstPinProperties* properties);
    static void writePin(VstPinProperties* properties, const char* label, const char* shortLabel);
    // A rate that is not finite, or 11025 or less, means the host does not know it: 44100.
    static float usableSampleRate(float rate);
    // The ratio as the host shows it: 1 / slope in four characters ("1.00" .. "20.0").
    static void ratioDisplay(AudioEffect& effect, float slope, char* text);
    // The host extension's range query and value text; false where the call is not ours.
    static bool vendorRange(VstInt32 index, VstIntPtr value, void* ptr, const CParameterDescription* table,
                            int parameters);
    static bool vendorValueText(VstInt32 index, VstIntPtr value, void* ptr, float opt, int parameters);
    // Applies the control changes from event `first` on: a controller below `programs` selects that program
    // through `selectProgram`, 70..74 set Ratio, Threshold, Attack, Release and Master to value / 127.
    static void applyControlChanges(AudioEffect& effect, Midi::CMidiEventList& events, long first, long programs,
                                    void (*selectProgram)(AudioEffect&, VstInt32));
    // Clamps a host value into 0..1; false for NaN, which is no value.
    static bool clampHostValue(float& value);
};
} // namespace Holvane
} // namespace Brivant
